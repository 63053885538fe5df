#pragma once
// A hurdle: a solid machine part that ends the player on contact. What it does is
// chosen by the name of its own object ("FanHurdle", "HammerHurdle", ...), so a level
// must keep those names.

#include <string_view>

#include "engine/core/component.h"
#include "game/level/GameOverController.h"

namespace qs::game {

// The hurdle kinds, by object name; nullptr when the name is none of them.
struct HurdleKind {
    const char* name;
    const char* sound;  ///< handed to HurdleControllerSetting; null for the cube
    bool once;          ///< kills at most once per hurdle (cube and fan)
};
const HurdleKind* hurdle_kind(std::string_view object_name);

class HurdlesController : public Component {
    QS_COMPONENT(HurdlesController)
public:
    Ref<GameOverController> GameOverControllerScript;
    bool isCubeHurdle = false;
    bool isFanHurdle = false;

    void fields(Fields& f) override;
    void check(std::vector<std::string>& problems) const override;
    void start() override;
    void on_collision_enter(Collider& other) override;
    void on_collision_exit(Collider& other) override;
};

}  // namespace qs::game
