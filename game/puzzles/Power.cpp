/*
 * Runs one puzzle element, its kind chosen by PuzZleType, from the player's moves in and out of
 * its trigger. Entering stores the body in Player and dispatches to the method or routine for the
 * kind, which presses the button, plays a sound and acts on the referenced object, often after a
 * short wait. Laser, circuit, door and bomb each have a flag that makes them work once; the speed
 * pad, alarm, tube and hiding place answer again. Uses of the kinds with a task number are stored,
 * which hides their hint. Empty references pass through need, which logs them and lets the rest go
 * on.
 */
#include "game/puzzles/Power.h"

#include <algorithm>

#include "engine/anim/tween_runner.h"
#include "engine/core/log.h"
#include "engine/core/needs.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/gfx/gfx.h"
#include "engine/input/character_motor.h"
#include "engine/physics/physics_components.h"
#include "game/bombs/BombController.h"
#include "game/core/AudioManager.h"
#include "game/core/GlobalStringsContainer.h"
#include "game/core/playerPreferenceManagerScript.h"
#include "game/level/GameManager.h"
#include "game/level/GameOverController.h"
#include "game/puzzles/PlayerTrailController.h"

namespace qs::game {

using G = GlobalStringsContainer;
using Kind = game::PuzZleType;

namespace {

// Indexed by the enum's numeric value, so the order has to follow the enum. The same names are
// listed again in fields, and the two lists have to be changed together.
constexpr const char* kKindNames[] = {"PowerSpeed",   "CutCCTvLaser",  "CutElectricCircuit",
                                      "DisposeOffBomb", "OpenDoors",   "GoThroughCave",
                                      "HideHimselef", "RingTheAlram",  "WoodVoice"};

// A value past the end of the table gives "?", so a message can still be built for it.
const char* kind_name(Kind k) {
    auto i = static_cast<std::size_t>(k);
    return i < std::size(kKindNames) ? kKindNames[i] : "?";
}

// The kinds whose child 0 is a floor button that rises and sinks.
bool has_button(Kind k) {
    return k != Kind::GoThroughCave && k != Kind::HideHimselef && k != Kind::WoodVoice;
}

// Maps the numbers from first_use_flag to the stored tasks. An unknown number reads as 0, which
// means not yet used.
int get_task(const playerPreferenceManagerScript& s, int flag) {
    switch (flag) {
        case 1: return s.GetTask1();
        case 2: return s.GetTask2();
        case 3: return s.GetTask3();
        case 4: return s.GetTask4();
        case 5: return s.GetTask5();
        case 6: return s.GetTask6();
        case 7: return s.GetTask7();
        default: return 0;
    }
}

// first_use calls this with 1, and just when the stored value reads 0. An unknown number writes
// nothing.
void set_task(playerPreferenceManagerScript& s, int flag, int by) {
    switch (flag) {
        case 1: s.SetTask1(by); break;
        case 2: s.SetTask2(by); break;
        case 3: s.SetTask3(by); break;
        case 4: s.SetTask4(by); break;
        case 5: s.SetTask5(by); break;
        case 6: s.SetTask6(by); break;
        case 7: s.SetTask7(by); break;
        default: break;
    }
}

}  // namespace

void Power::fields(Fields& f) {
    QS_ENUM(f, PuzZleType, {"PowerSpeed", "CutCCTvLaser", "CutElectricCircuit", "DisposeOffBomb", "OpenDoors",
                            "GoThroughCave", "HideHimselef", "RingTheAlram", "WoodVoice"});
    QS_STATE(f, Player);
    QS_STATE(f, FollowCameraScript);
    QS_SETTING(f, ButtonEnabledColour);
    QS_SETTING(f, ButtonDisableColour);
    QS_SETTING(f, Particle);
    QS_SETTING(f, DoorToOpen);
    QS_SETTING(f, CommonGameObject);
    QS_STATE(f, PlayerInCave);
    QS_SETTING(f, PlayerPositionDiveIntoWater);
    QS_SETTING(f, PlayerPositionDiveOutFromWater);
    QS_SETTING(f, BubbleParticleOfThisGameObject);
    QS_SETTING(f, OtherSideGameObjectBubbleParticle);
    QS_SETTING(f, SpeedOfButtonMoveUpDown, .min = 0, .unit = "s");
    QS_STATE(f, OpenDoor);
    QS_STATE(f, CutElectricCircuit);
    QS_STATE(f, CutCCTvLaser);
    QS_STATE(f, BombBlast);
}

// DelayCall has to keep this exact name, because PerformGoThroughCaveFun schedules it by string.
// ChangeCameraTargetForSomeTime takes arguments and is started directly by the bomb and alarm
// routines, so it is not listed.
void Power::messages(Messages& m) {
    m.method("PerformPowerFun", [this] { PerformPowerFun(); })
        .routine("PerformCutCCTVLaserFun", [this] { return PerformCutCCTVLaserFun(); })
        .routine("PerformCutElectricCircuitFun", [this] { return PerformCutElectricCircuitFun(); })
        .routine("PerformOpenDoorsFun", [this] { return PerformOpenDoorsFun(); })
        .routine("PerformBombDisposeOffFun", [this] { return PerformBombDisposeOffFun(); })
        .routine("PerformRingTheAlramFun", [this] { return PerformRingTheAlramFun(); })
        .method("PerformGoThroughCaveFun", [this] { PerformGoThroughCaveFun(); })
        .method("DelayCall", [this] { DelayCall(); })
        .method("PerformHideHimselefFun", [this] { PerformHideHimselefFun(); })
        .method("ObjectMoveUp", [this] { ObjectMoveUp(); })
        .method("ObjectMoveDown", [this] { ObjectMoveDown(); })
        .method("ShowParticle", [this] { ShowParticle(); })
        .method("WaterTubeEnableDisableColourHandler", [this] { WaterTubeEnableDisableColourHandler(); });
}

// Problems are collected and not stopped at the first, so one pass reports all that is wrong with
// an element. The kind's name leads each message.
void Power::check(std::vector<std::string>& problems) const {
    const Kind k = PuzZleType;
    const std::string kind = std::string("Power (") + kind_name(k) + "): ";
    auto missing = [&](const Ref<GameObject>& r, const char* what) {
        if (!r) problems.push_back(kind + "no " + what);
    };
    if (has_button(k) && object().child_count() < 1) problems.push_back(kind + "no button (child 0)");
    if (k == Kind::HideHimselef && object().child_count() < 1) problems.push_back(kind + "no cover (child 0)");
    // A nonzero flag means the kind has a hint to hide, and hide_hint_if_used expects it as child
    // 1, behind the button or other first child.
    if (first_use_flag() != 0 && object().child_count() < 2) problems.push_back(kind + "no first-use hint (child 1)");
    switch (k) {
        case Kind::CutCCTvLaser: missing(CommonGameObject, "laser (CommonGameObject)"); break;
        case Kind::CutElectricCircuit: missing(CommonGameObject, "electric field (CommonGameObject)"); break;
        case Kind::OpenDoors: missing(DoorToOpen, "door (DoorToOpen)"); break;
        case Kind::DisposeOffBomb:
            missing(CommonGameObject, "bomb (CommonGameObject)");
            // Tested just when the bomb is set, so an empty reference gives one message and not
            // two.
            if (CommonGameObject && !CommonGameObject->get_component<BombController>())
                problems.push_back(kind + "the bomb '" + CommonGameObject->name() + "' has no BombController");
            break;
        case Kind::RingTheAlram:
            missing(CommonGameObject, "alarm (CommonGameObject)");
            if (CommonGameObject && !CommonGameObject->get_component("AlramRinging"))
                problems.push_back(kind + "the alarm '" + CommonGameObject->name() + "' has no AlramRinging");
            break;
        case Kind::GoThroughCave:
            missing(PlayerPositionDiveIntoWater, "dive-in marker (PlayerPositionDiveIntoWater)");
            missing(PlayerPositionDiveOutFromWater, "dive-out marker (PlayerPositionDiveOutFromWater)");
            missing(BubbleParticleOfThisGameObject, "bubbles of this tube (BubbleParticleOfThisGameObject)");
            missing(OtherSideGameObjectBubbleParticle, "bubbles of the far tube (OtherSideGameObjectBubbleParticle)");
            if (!object().get_component<MeshRenderer>()) problems.push_back(kind + "the tube has no mesh to colour");
            break;
        default: break;
    }
}

void Power::needs(Needs& n) const { n.on_object<Collider>("a trigger collider", is_trigger); }

// The numbers are the task slots that get_task and set_task switch on. 0 stands for the kinds
// without a hint, HideHimselef and WoodVoice, and first_use and hide_hint_if_used return at once
// on it.
int Power::first_use_flag() const {
    switch (PuzZleType) {
        case Kind::PowerSpeed: return 1;
        case Kind::CutCCTvLaser: return 2;
        case Kind::CutElectricCircuit: return 3;
        case Kind::DisposeOffBomb: return 4;
        case Kind::OpenDoors: return 5;
        case Kind::GoThroughCave: return 6;
        case Kind::RingTheAlram: return 7;
        default: return 0;
    }
}

// Brings the element to its ready look each time it is enabled: a button is raised, a tube is
// coloured by PlayerInCave, and a hint already used in an earlier session or level goes away
// before the player sees it again.
void Power::on_enable() {
    if (has_button(PuzZleType)) ObjectMoveUp();
    else if (PuzZleType == Kind::GoThroughCave) WaterTubeEnableDisableColourHandler();
    hide_hint_if_used(first_use_flag());
    // Cleared first, so that when no tagged camera is found the reference is empty and the camera
    // switch is skipped, instead of using one from an earlier enabling.
    FollowCameraScript = nullptr;
    if (GameObject* camera = world().find_with_tag(tags::MainCamera)) FollowCameraScript = camera->get_component<FollowCamera>();
}

void Power::on_trigger_enter(Collider& other) {
    GameObject& body = other.object();
    if (!body.compare_tag(tags::Player)) return;
    // Stored before the dispatch, because the dive, the hiding place and the camera's return all
    // work on Player and not on the collider.
    Player = &body;
    switch (PuzZleType) {
        case Kind::PowerSpeed: PerformPowerFun(); break;
        case Kind::CutCCTvLaser: start_routine(PerformCutCCTVLaserFun()); break;
        case Kind::CutElectricCircuit: start_routine(PerformCutElectricCircuitFun()); break;
        case Kind::DisposeOffBomb: start_routine(PerformBombDisposeOffFun()); break;
        case Kind::OpenDoors: start_routine(PerformOpenDoorsFun()); break;
        case Kind::GoThroughCave: PerformGoThroughCaveFun(); break;
        case Kind::HideHimselef: PerformHideHimselefFun(); break;
        case Kind::RingTheAlram: start_routine(PerformRingTheAlramFun()); break;
        case Kind::WoodVoice: break;
    }
}

void Power::on_trigger_stay(Collider& other) {
    // Keeps the tube grey and crossed while the player stands in it; on_trigger_exit makes it
    // ready again.
    if (PuzZleType == Kind::GoThroughCave && other.object().compare_tag(tags::Player)) show_tube(false);
}

void Power::on_trigger_exit(Collider& other) {
    GameObject& body = other.object();
    if (body.compare_tag(tags::Player)) {
        // These two kinds have no one-time flag, so their button rises for another press. The
        // buttons of laser, circuit, door and bomb stay down, as their work is done.
        if (PuzZleType == Kind::PowerSpeed || PuzZleType == Kind::RingTheAlram) {
            ObjectMoveUp();
        } else if (PuzZleType == Kind::GoThroughCave) {
            // A dive sets PlayerInCave and removes the Player tag, so an exit made while the body
            // is Untagged matches neither branch and the flag stays true. When the player later
            // walks out of this tube under the Player tag, true becomes false and the next entry
            // dives again.
            PlayerInCave = !PlayerInCave;
            show_tube(true);
        }
    } else if (body.compare_tag(tags::PlayerUntagged)) {
        // The counterpart of PerformHideHimselefFun, which showed this cover and set the
        // PlayerUntagged tag that leads here.
        if (object().child_count() > 0) object().child(0).set_active(false);
        // An element the player never walked into as "Player" remembers nobody: the
        // hidden body that is leaving is the one to give its tag back.
        GameObject* hidden = Player ? Player.get() : &body;
        hidden->set_tag(tags::Player);
    }
}

// Has no one-time flag: each entry raises the controller's count and starts one more end routine,
// and that count is what lengthens power mode for a player who takes several pads.
void Power::PerformPowerFun() {
    ObjectMoveDown();
    ShowParticle();
    play_sound(G::PowerSpeedSound);
    auto* gm = GameManager::Instance.use();
    // The cast gives null both for an empty reference and for a component of another type, so one
    // test covers the two.
    auto* trails = gm ? dynamic_cast<PlayerTrailController*>(gm->PlayerTrailControllerScript.get()) : nullptr;
    if (trails) {
        trails->EnablePlayerPowerTrails();
        // On the controller, so that power mode ends even after this pad is gone.
        trails->start_routine(trails->StopRendringTrails());
    } else if (gm) {
        complain("no PlayerTrailController on the gameplay manager; the pad gives no power");
    }
    first_use(1);
}

Routine Power::PerformCutCCTVLaserFun() {
    if (CutCCTvLaser) co_return;
    // Set before the first wait, so a player who steps out and in again while the routine is
    // suspended gets an immediate return and not a second cut.
    CutCCTvLaser = true;
    ObjectMoveDown();
    co_await wait(0);
    play_sound(G::CutCCTvLaserSound);
    if (GameObject* laser = need(CommonGameObject, "laser to cut (CommonGameObject)")) laser->set_active(false);
    first_use(2);
}

Routine Power::PerformCutElectricCircuitFun() {
    if (CutElectricCircuit) co_return;
    ShowParticle();
    CutElectricCircuit = true;
    ObjectMoveDown();
    play_sound(G::CutElectricCircuitSound);
    co_await wait(0);
    if (GameObject* field = need(CommonGameObject, "electric field to cut (CommonGameObject)")) {
        if (auto* capsule = field->get_component<CapsuleCollider>()) capsule->set_enabled(false);
        field->set_active(false);
    }
    first_use(3);
}

Routine Power::PerformOpenDoorsFun() {
    if (OpenDoor) co_return;
    OpenDoor = true;
    ObjectMoveDown();
    co_await wait(0);
    play_sound(G::OPENDOORSound);
    // The tween carries on by itself after this call, so the first use is stored as the door
    // begins to sink, not when it is down.
    if (GameObject* door = need(DoorToOpen, "door to open (DoorToOpen)")) tween_local_y(*door, kDoorSunk, kDoorSinkTime);
    first_use(5);
}

// The camera routine runs beside this one. The bomb is made ready at 0.5 s and the camera turns
// back at 3 s, which leaves about 2.5 s to watch it.
Routine Power::PerformBombDisposeOffFun() {
    if (BombBlast) co_return;
    BombBlast = true;
    ObjectMoveDown();
    ShowParticle();
    GameObject* bomb = need(CommonGameObject, "bomb to set off (CommonGameObject)");
    if (bomb) start_routine(ChangeCameraTargetForSomeTime(bomb, 3));
    co_await wait(0.5);
    // The local pointer tells that a bomb was there before the wait; the reference is tested again
    // because the object may have gone in that half second, and the pointer would not show it.
    if (bomb && CommonGameObject) {
        if (auto* controller = CommonGameObject->get_component<BombController>()) controller->IsBombReady = true;
        else complain("bomb '" + CommonGameObject->name() + "' has no BombController; nothing goes off");
    }
    first_use(4);
}

Routine Power::PerformRingTheAlramFun() {
    GameObject* alarm = need(CommonGameObject, "alarm to ring (CommonGameObject)");
    // The view stays on the alarm for 4 s and the alarm is switched on at 0.5 s, so about 3.5 s of
    // it is seen. With no alarm the camera does not move, but the button still goes down.
    if (alarm) start_routine(ChangeCameraTargetForSomeTime(alarm, 4));
    co_await wait(0.5);
    ObjectMoveDown();
    if (alarm && CommonGameObject) CommonGameObject->set_active(true);
    first_use(7);
}

void Power::PerformGoThroughCaveFun() {
    // Stored ahead of the early returns, so touching the tube counts as its first use even when no
    // dive follows.
    first_use(6);
    auto* gm = GameManager::Instance.use();
    if (gm && gm->GameOverFunctionScript && gm->GameOverFunctionScript->playerDead) return;
    // The player is coming out through this tube: the sounds play and both bubble effects stop,
    // but the flag is left for on_trigger_exit to flip. Clearing it here would make that flip turn
    // it back to true.
    if (PlayerInCave) {
        stop_music(G::GamePlayMusic);
        play_sound(G::JumpOutFromWaterSound);
        if (BubbleParticleOfThisGameObject) BubbleParticleOfThisGameObject->set_active(false);
        if (OtherSideGameObjectBubbleParticle) OtherSideGameObjectBubbleParticle->set_active(false);
        play_music(G::GamePlayMusic);
        return;
    }
    // The method can also be called as a message, without an entry that would have set Player.
    if (!Player) return;
    stop_music(G::GamePlayMusic);
    play_sound(G::JumpIntoWaterSound);
    PlayerInCave = true;
    // OnStartUnFreezePositionOfPlayer pins the body's height between its releases, and that pin
    // would work against vertical movement during the dive.
    if (auto* body = Player->get_component<Rigidbody>()) body->release_constraints();
    if (GameObject* in = need(PlayerPositionDiveIntoWater, "dive-in marker (PlayerPositionDiveIntoWater)"))
        Player->set_position(in->position());
    ShowParticle();
    // For the length of the dive the box stops being solid, the motor takes no part, and code that
    // looks for the Player tag, such as a hurdle's contact test, passes the body over. DelayCall
    // puts the box and motor back, but not the tag.
    if (auto* box = Player->get_component<BoxCollider>()) box->set_trigger(true);
    if (auto* motor = Player->get_component<CharacterMotor>()) motor->set_enabled(false);
    Player->set_tag(tags::Untagged);
    invoke("DelayCall", kDiveTime);
}

// Second half of the dive, kDiveTime after the first. The body is switched off before it is moved
// to the exit marker, so the jump between the tubes is not seen. It ends inactive and still
// Untagged, waiting at the marker, with the manager's dive-out object switched on.
void Power::DelayCall() {
    if (!Player) return;
    Player->set_active(false);
    if (BubbleParticleOfThisGameObject) BubbleParticleOfThisGameObject->set_active(false);
    if (OtherSideGameObjectBubbleParticle) OtherSideGameObjectBubbleParticle->set_active(true);
    if (auto* box = Player->get_component<BoxCollider>()) box->set_trigger(false);
    if (auto* motor = Player->get_component<CharacterMotor>()) motor->set_enabled(true);
    GameObject* out = need(PlayerPositionDiveOutFromWater, "dive-out marker (PlayerPositionDiveOutFromWater)");
    if (out) Player->set_position(out->position());
    if (auto* gm = GameManager::Instance.use()) {
        // Without a marker the dive-out button would have nowhere to bring the player:
        // the manager's own point stays.
        if (out) gm->DiveOutFromWaterPositionObject = out;
        if (gm->DiveOutFromWater) gm->DiveOutFromWater->set_active(true);
    }
    play_music(G::GamePlayMusic);
}

// The new tag takes the player out of tests for Player, this element's own entry test included,
// and on_trigger_exit recognises the hidden body by it. The cover and the tag therefore have to be
// set and undone as a pair.
void Power::PerformHideHimselefFun() {
    play_sound(G::HideHimselfSound);
    if (object().child_count() > 0) object().child(0).set_active(true);
    else complain("no cover (child 0) to show");
    if (Player) Player->set_tag(tags::PlayerUntagged);
}

void Power::ObjectMoveUp() {
    if (object().child_count() == 0) return complain("no button (child 0) to raise");
    tween_local_y(object().child(0), kButtonUp, SpeedOfButtonMoveUpDown);
    colour_button(ButtonEnabledColour);
    show_spent(false);
}

// Height, colour and icon change together here and in ObjectMoveUp. The height takes
// SpeedOfButtonMoveUpDown seconds, so a larger value makes a slower button, while colour and icon
// switch at once.
void Power::ObjectMoveDown() {
    if (object().child_count() == 0) return complain("no button (child 0) to press");
    tween_local_y(object().child(0), kButtonDown, SpeedOfButtonMoveUpDown);
    colour_button(ButtonDisableColour);
    show_spent(true);
}

void Power::ShowParticle() {
    if (!Particle) return;
    // The burst takes its ground position from the element but its height from kParticleHeight. It
    // is a separate object with its own timed removal, so it lasts even if the element is switched
    // off meanwhile.
    Vec3 p = object().position();
    GameObject& burst = world().instantiate(*Particle.object, {p.x, kParticleHeight, p.z}, Quat{});
    world().destroy(burst, kParticleLife);
}

void Power::WaterTubeEnableDisableColourHandler() { show_tube(!PlayerInCave); }

// The target is taken as a Ref by value, so the suspended routine holds its own copy and does not
// depend on the caller's variable. Afterwards the camera goes to Player, whatever it followed
// before.
Routine Power::ChangeCameraTargetForSomeTime(Ref<GameObject> obj, float waittime) {
    if (FollowCameraScript) FollowCameraScript->set_target(obj.get());
    co_await wait(waittime);
    if (FollowCameraScript) FollowCameraScript->set_target(Player.get());
}

// Writes when the stored value is 0 and leaves any other value alone, so repeated uses do not
// write again. The hint is then judged by reading the store back.
void Power::first_use(int flag) {
    auto* store = playerPreferenceManagerScript::instance.use();
    if (!store || flag == 0) return;
    if (get_task(*store, flag) == 0) set_task(*store, flag, 1);
    hide_hint_if_used(flag);
}

void Power::hide_hint_if_used(int flag) {
    if (flag == 0 || object().child_count() < 2) return;
    auto* store = playerPreferenceManagerScript::instance.use();
    // Only exactly 1 means used: a flag stored as anything else keeps its hint.
    if (store && get_task(*store, flag) == 1) object().child(1).set_active(false);
}

void Power::colour_button(Color c) {
    // Returns without a complaint because ObjectMoveUp and ObjectMoveDown have already reported a
    // missing button.
    if (object().child_count() == 0) return;
    if (auto* mesh = object().child(0).get_component<MeshRenderer>()) mesh->set_color(c);
}

// A pressed button shows a cross in place of what it works: spent by its shape, not by
// its red alone, for players who cannot tell red from green.
void Power::show_spent(bool spent) {
    if (object().child_count() == 0) return;
    GameObject& button = object().child(0);
    // Both children are optional: a button lacking either one still moves and changes colour.
    if (GameObject* icon = button.find("Icon")) icon->set_active(!spent);
    if (GameObject* cross = button.find("Spent")) cross->set_active(spent);
}

// A tube that cannot be dived into now is grey and crossed, as a spent switch is: its
// state by a shape as well as by blue against grey, which are near in lightness.
void Power::show_tube(bool ready) {
    if (auto* mesh = object().get_component<MeshRenderer>()) mesh->set_color(ready ? ButtonEnabledColour : ButtonDisableColour);
    if (GameObject* cross = object().find("Spent")) cross->set_active(!ready);
}

// Gives the caller a pointer to test in the same statement that uses it, so an unset reference
// costs that one step and the button, sound and first use still happen.
GameObject* Power::need(const Ref<GameObject>& ref, const char* what) {
    if (ref) return ref.get();
    complain(std::string("no ") + what + "; that step is skipped");
    return nullptr;
}

// Each distinct text is logged once per component, so a pad that is entered again and again does
// not fill the log. The comparison is on the whole text, so two different missing references are
// both reported.
void Power::complain(const std::string& what) {
    if (std::find(complained_.begin(), complained_.end(), what) != complained_.end()) return;
    complained_.push_back(what);
    std::string where = origin().empty() ? object().path() : origin() + " (" + object().path() + ")";
    Log::error("Power " + where + ", " + kind_name(PuzZleType) + ": " + what);
}

QS_REGISTER_COMPONENT(Power)

}  // namespace qs::game
