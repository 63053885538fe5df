#pragma once
// A bomb lesson's marked spot. While it is on, no bomb in the scene arms at the
// player's touch (both bombs' tutorial flags are set), and it may show the lesson's bomb
// button. Reaching it lifts the hold and sets off the lesson's bomb once: the scene's
// first simple bomb when this object is named "SimpleBombTutorial", the first C4 bomb
// when it is named "c4BombTutorial". The bomb is looked up before its first frame, so it
// must already stand in the level.
//
// The flags are process-wide: leaving the level before the spot is reached would keep
// every later bomb from arming, so they are cleared when this object goes with its scene,
// and when the spot is reached with no bomb to set off.
//
// A player already standing on the spot when it comes on (the lesson's bomb dropped right
// there) has not reached it: the bomb would go off at their feet. They step off and back.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace qs::game {

class BombController;
class SpecialBombController;

class BombPlacingTutorial : public Component {
    QS_COMPONENT(BombPlacingTutorial)
public:
    static constexpr const char* kSimple = "SimpleBombTutorial";
    static constexpr const char* kC4 = "c4BombTutorial";

    bool EnableFollowingButton = false;
    Ref<GameObject> BombButton;
    Ref<BombController> BombControllerScript;
    Ref<SpecialBombController> SpecialBombControllerScript;

    void fields(Fields& f) override;
    void needs(Needs& n) const override;
    void check(std::vector<std::string>& problems) const override;
    void on_enable() override;
    void start() override;
    void on_destroy() override;
    void on_trigger_enter(Collider& other) override;
    void messages(Messages& m) override;

    // The lesson's own bomb button: drops this lesson's kind of bomb at the player's
    // feet without taking one from the count. A level file cannot reach the player, so
    // its button calls this and the lesson finds the player's bomb placer.
    void DropLessonBomb();

private:
    static void hold_bombs(bool on);
    bool find_bomb();
    bool found_bomb_ = false;   ///< its kind of bomb was there before its first frame
    bool told_no_bomb_ = false;
    std::uint64_t enabled_at_step_ = 0;  ///< the physics step count when it came on
};

}  // namespace qs::game
