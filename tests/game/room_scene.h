#pragma once
// A bare room for tests of the game's components: a floor with a navigation mesh, the shipped player and
// guard templates, and whatever else a test adds in scene text. Frames run at the
// fixed 1/60 s frame time, so times are frames / 60.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "engine/physics/physics_components.h"
#include "game/hazards/EnemyAI.h"
#include "game/register.h"
#include "platform/memory_settings_store.h"

namespace qs::game::testing {

constexpr double kFrame = 1.0 / 60.0;

// The floor runs from -15 to 15 on both axes; a test places the rest.
inline std::string room_scene(const std::string& extra) {
    return R"(
object Level {
    NavMeshBuilder { }
    object Floor {
        position = (0, -0.5, 0)
        BoxCollider { size = (30, 1, 30) }
        NavMeshSource { kind = "walkable" }
    }
}
)" + extra;
}

class Room {
public:
    explicit Room(const std::string& extra, std::uint64_t seed = 1,
                  const std::string& content = std::string(QS_TEST_SOURCE_DIR) + "/content")
        : world_(seed) {
        Log::set_echo(false);
        set_content_root(content);
        register_game_components();
        world_.set_service<platform::SettingsStore>(&settings_);
        const std::string text = room_scene(extra);
        world_.add_scene({"Room", 0, "", [text, this](World& w, Scene& s) {
                              return load_scene_text(w, s, text, "room.scene", &errors);
                          }});
        ok_ = world_.open_scene_now("Room");
    }
    bool ok() const { return ok_; }
    World& world() { return world_; }
    GameObject& at(const std::string& path) {
        GameObject* o = world_.find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    template <class T>
    T& get(const std::string& path) {
        T* c = at(path).get_component<T>();
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }
    EnemyAI& guard(const std::string& path = "Guard") { return get<EnemyAI>(path); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world_.frame(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Runs frames until pred holds (at most max_seconds); the frames it took, or -1.
    template <class P>
    int until(P pred, double max_seconds = 30) {
        for (int i = 0; i < static_cast<int>(max_seconds * 60); ++i) {
            if (pred()) return i;
            world_.frame(kFrame);
        }
        return pred() ? static_cast<int>(max_seconds * 60) : -1;
    }
    // Moves the player as a teleport (its body follows the object).
    void put_player(Vec3 p) { at("Player").set_position(p); }

    LoadErrors errors;

private:
    platform::MemorySettingsStore settings_;
    World world_;
    bool ok_ = false;
};

}  // namespace qs::game::testing
