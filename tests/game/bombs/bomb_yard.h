#pragma once
// The hazard yard with bombs: the player drops them through the real buttons, and guards
// stand where a test puts them (they never see the player: its detection sphere is off).

#include "engine/anim/animator.h"
#include "game/bombs/BombController.h"
#include "game/bombs/BomberController.h"
#include "game/bombs/SpecialBombController.h"
#include "game/hazards/EnemyAI.h"
#include "tests/game/hazard_bench.h"

namespace qs::game::testing {

class BombYard : public HazardYard {
public:
    BombYard() {
        player().find("DetectionSphere")->get_component<SphereCollider>()->set_enabled(false);
        post_ = &run.world().create_object("Post");
        post_->set_position(kOrigin + Vec3{0, 0, -12});
    }

    // Drops a bomb through its button and runs the frame in which it arms.
    template <class C>
    C* drop(const char* button) {
        EXPECT_TRUE(run.click(button)) << button;
        std::vector<C*> all;
        run.world().find_components<C>(all);
        C* bomb = all.empty() ? nullptr : all.back();
        run.frames(1);
        return bomb;
    }
    BombController* drop_simple() { return drop<BombController>("SimpleBomb"); }
    SpecialBombController* drop_c4() { return drop<SpecialBombController>("C4Bomb"); }

    // A standing guard (start mode IDLE) at yard coordinates.
    GameObject& guard(Vec3 at) {
        GameObject& g = place("templates/Guard.tpl", at);
        g.get_component<EnemyAI>()->Waypoints = {Ref<GameObject>(post_)};
        return g;
    }
    static bool dead(GameObject& g) { return g.get_component<Animator>()->get_bool("IsDead"); }
    GameOverController& over() { return *player().get_component<GameOverController>(); }

    // Runs frames until the condition holds; the frames it took, or -1 past max_frames.
    template <class P>
    int until(P pred, int max_frames = 600) {
        for (int i = 0; i <= max_frames; ++i) {
            if (pred()) return i;
            run.frames(1);
        }
        return -1;
    }

private:
    GameObject* post_ = nullptr;
};

}  // namespace qs::game::testing
