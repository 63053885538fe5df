#pragma once
// A puzzle element: something the player uses by walking into its trigger volume. Its
// kind decides what it is: a speed pad, a switch that cuts a CCTV laser or an electric
// field, sets off a bomb, sinks a door or rings the alarm, a water tube that carries
// the player elsewhere, or a hiding spot.
//
// Built the same way in every level: child 0 is the button (a hiding spot's child 0 is
// the cover shown while the player hides), child 1 the hint shown until the player has
// used an element of that kind once, in any level; a water tube colours its own mesh.
// The once-only switches fire a single time; the pad, the alarm switch and the hiding
// spot fire on every entry.
//
// A link the level forgot (no door, no bomb, no markers) is refused by the validator;
// at run time the element says so once in the log and does the rest of its work.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/input/follow_camera.h"

namespace qs::game {

enum class PuzZleType : std::int32_t {
    PowerSpeed = 0,
    CutCCTvLaser = 1,
    CutElectricCircuit = 2,
    DisposeOffBomb = 3,
    OpenDoors = 4,
    GoThroughCave = 5,
    HideHimselef = 6,
    RingTheAlram = 7,
    WoodVoice = 8,
};

class Power : public Component {
    QS_COMPONENT(Power)
public:
    game::PuzZleType PuzZleType = game::PuzZleType::PowerSpeed;
    Ref<GameObject> Player;                  ///< the last body tagged "Player" to walk in
    Ref<FollowCamera> FollowCameraScript;    ///< the main camera's, found on activation
    // A floor switch's green (#3fd46a) and pressed red (#b3261e), less than half as light,
    // for eyes that tell them apart by lightness only; pads and tubes set their own.
    Color ButtonEnabledColour{63 / 255.0f, 212 / 255.0f, 106 / 255.0f, 1};
    Color ButtonDisableColour{179 / 255.0f, 38 / 255.0f, 30 / 255.0f, 1};
    Prefab Particle;                         ///< copied where the element fires
    Ref<GameObject> DoorToOpen;
    Ref<GameObject> CommonGameObject;        ///< the laser, electric field, bomb or alarm
    bool PlayerInCave = false;
    Ref<GameObject> PlayerPositionDiveIntoWater;
    Ref<GameObject> PlayerPositionDiveOutFromWater;
    Ref<GameObject> BubbleParticleOfThisGameObject;
    Ref<GameObject> OtherSideGameObjectBubbleParticle;
    float SpeedOfButtonMoveUpDown = 0.2f;    ///< [Unit: s]
    bool OpenDoor = false;
    bool CutElectricCircuit = false;
    bool CutCCTvLaser = false;
    bool BombBlast = false;

    static constexpr float kButtonUp = 0.22f;     ///< the button's local height, usable [Unit: m]
    static constexpr float kButtonDown = 0.1f;    ///< pressed [Unit: m]
    static constexpr float kParticleHeight = 1.65f;
    static constexpr float kParticleLife = 2.5f;  ///< [Unit: s]
    static constexpr float kDoorSunk = -3.0f;     ///< the door's local height when open [Unit: m]
    static constexpr float kDoorSinkTime = 1.5f;  ///< [Unit: s]
    static constexpr float kDiveTime = 0.8f;      ///< from the dive to coming out [Unit: s]

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void check(std::vector<std::string>& problems) const override;
    void needs(Needs& n) const override;
    void on_enable() override;
    void on_trigger_enter(Collider& other) override;
    void on_trigger_stay(Collider& other) override;
    void on_trigger_exit(Collider& other) override;

    void PerformPowerFun();
    Routine PerformCutCCTVLaserFun();
    Routine PerformCutElectricCircuitFun();
    Routine PerformOpenDoorsFun();
    Routine PerformBombDisposeOffFun();
    Routine PerformRingTheAlramFun();
    void PerformGoThroughCaveFun();
    void DelayCall();
    void PerformHideHimselefFun();
    void ObjectMoveUp();
    void ObjectMoveDown();
    void ShowParticle();
    void WaterTubeEnableDisableColourHandler();
    Routine ChangeCameraTargetForSomeTime(Ref<GameObject> obj, float waittime);

    // The first-use flag of this element's kind (1 to 7), 0 for the kinds without one.
    int first_use_flag() const;

private:
    void first_use(int flag);
    void hide_hint_if_used(int flag);
    void colour_button(Color c);
    void show_spent(bool spent);
    void show_tube(bool ready);
    // The reference when it is set; otherwise says once what is missing and why it matters.
    GameObject* need(const Ref<GameObject>& ref, const char* what);
    void complain(const std::string& what);
    std::vector<std::string> complained_;
};

}  // namespace qs::game
