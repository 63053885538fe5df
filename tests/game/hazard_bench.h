#pragma once
// A test yard in the shipped gameplay scene: a floor far from the levels where a test
// drops hazards from their templates and puts the real player among them.

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "tests/game/game_fixture.h"

namespace qs::game::testing {

class HazardYard {
public:
    static constexpr Vec3 kOrigin{200, 0, 200};

    HazardYard() : run("GamePlay", 0) {
        run.frames(2);
        player_ = run.find("Player");
        GameObject& floor = run.world().create_object("YardFloor");
        floor.set_position({kOrigin.x, -0.5f, kOrigin.z});
        floor.add_component<BoxCollider>().set_size({40, 1, 40});
        put_player({0, 0, 0});
        run.frames(1);
    }

    // A copy of the template at yard coordinates (x, z from the yard's origin).
    GameObject& place(const std::string& tpl, Vec3 at, float heading = 0) {
        const GameObject* proto = load_template(run.world(), tpl);
        EXPECT_NE(proto, nullptr) << tpl;
        return run.world().instantiate(*proto, kOrigin + at, Quat::euler(0, heading, 0));
    }
    GameObject& player() { return *player_; }
    void put_player(Vec3 at) { player().set_position(kOrigin + at); }
    // How often a sound was played since the yard opened.
    int plays(const std::string& sound) const {
        int n = 0;
        std::string needle = "\"name\":\"" + sound + "\"";
        for (const auto& l : run.trace)
            if (l.find("\"kind\":\"audio\"") != std::string::npos && l.find("\"op\":\"play\"") != std::string::npos &&
                l.find(needle) != std::string::npos)
                ++n;
        return n;
    }

    // The frames of the trace lines holding every one of the needles, in order.
    std::vector<long> frames_of(std::initializer_list<std::string> needles) const {
        std::vector<long> out;
        for (const auto& l : run.trace) {
            bool all = true;
            for (const auto& n : needles) all = all && l.find(n) != std::string::npos;
            auto at = l.find("\"frame\":");
            if (all && at != std::string::npos) out.push_back(std::stol(l.substr(at + 8)));
        }
        return out;
    }
    std::vector<long> sound_frames(const std::string& name) const {
        return frames_of({"\"kind\":\"audio\"", "\"op\":\"play\"", "\"name\":\"" + name + "\""});
    }
    long frame() { return static_cast<long>(run.world().frame_count()); }

    GameRun run;

private:
    GameObject* player_ = nullptr;
};

}  // namespace qs::game::testing
