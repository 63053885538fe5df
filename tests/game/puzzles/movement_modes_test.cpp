// The player's movement modes: the tilt sets the motor, the detection sphere, the camera
// and the signs, on the fixed frame time.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/input/character_motor.h"
#include "engine/input/joystick.h"
#include "engine/input/ortho_camera.h"
#include "game/puzzles/PlayerCharacterAnimator.h"
#include "tests/game/room_scene.h"

namespace qs::game {
namespace {

using testing::Room;

// Both signs start inactive, so one that shows was switched on during the run. The camera starts
// at 9, which is no mode's target (5, 10 or 15), so every mode has a distance to ease over.
const char* kPlayerRoom = R"(
object Joystick { Joystick { } }
object Cam { OrthoCamera { orthographic_size = 9 } }
object CrouchSign { active = false }
object RunSign { active = false }
instance "templates/Player.tpl" as Player {
    CharacterMotor { enabled = true }
    PlayerCharacterAnimator { MainCamera = @Cam:OrthoCamera CrouchModeIndicator = @CrouchSign RunModeIndicator = @RunSign }
}
)";

// PlayerInPowerMode is static and outlives the room. It is cleared on the way in and out so that
// no test inherits power mode from another, even when an assertion ends one early.
struct PlayerRoom : Room {
    PlayerRoom() : Room(kPlayerRoom) { PlayerCharacterAnimator::PlayerInPowerMode = false; }
    ~PlayerRoom() { PlayerCharacterAnimator::PlayerInPowerMode = false; }
    void tilt(float t) { get<Joystick>("Joystick").set_script_value(0, t); }
    float motor() { return get<CharacterMotor>("Player").forward_speed; }
    float radius() { return get<SphereCollider>("Player/DetectionSphere").radius; }
    float zoom() { return get<OrthoCamera>("Cam").orthographic_size; }
    bool crouch_sign() { return at("CrouchSign").active_self(); }
    bool run_sign() { return at("RunSign").active_self(); }
};

// One tilt and the state it should lead to. camera and radius are targets, not values after one
// frame; camera_ease is the share of the remaining distance the camera covers in a frame.
struct ModeCase {
    const char* name;
    float tilt;
    bool power;
    float motor;           // the template's 4 where the mode keeps it
    bool crouch_sign, run_sign;
    float camera, camera_ease;
    float radius;
};

class MovementMode : public ::testing::TestWithParam<ModeCase> {};

// One frame eases each value by its fraction exactly; a second of frames brings the
// sphere to its target.
TEST_P(MovementMode, SetsMotorSignsCameraAndSphere) {
    const ModeCase& c = GetParam();
    PlayerRoom room;
    ASSERT_TRUE(room.ok());
    // Lets the scene settle for a frame before the mode is set. The starting zoom and radius are
    // read after it, so the next frame's easing is measured from where this one left them.
    room.frames(1);
    PlayerCharacterAnimator::PlayerInPowerMode = c.power;
    room.tilt(c.tilt);
    const float zoom0 = room.zoom(), radius0 = room.radius();
    room.frames(1);
    auto& anim = room.get<PlayerCharacterAnimator>("Player");
    EXPECT_NEAR(anim.speed, c.tilt, 1e-5f);
    // Compared exactly, because the motor speed is set at once and not eased.
    EXPECT_EQ(room.motor(), c.motor);
    EXPECT_EQ(room.crouch_sign(), c.crouch_sign);
    EXPECT_EQ(room.run_sign(), c.run_sign);
    // From 9, a crouch would bring the camera to 9 + (5 - 9) * 0.07 = 8.72 in one frame. The
    // sphere goes half the way each frame: from 1.0 towards 0.8 it reaches 0.9.
    EXPECT_NEAR(room.zoom(), zoom0 + (c.camera - zoom0) * c.camera_ease, 1e-4f);
    EXPECT_NEAR(room.radius(), radius0 + (c.radius - radius0) * 0.5f, 1e-5f);
    room.seconds(1);
    EXPECT_NEAR(room.radius(), c.radius, 1e-4f);
    EXPECT_NEAR(anim.animator->get_float("Speed"), c.tilt, 1e-5f);
}

// 0.89 and 0.9 lie on either side of the step from crouching to running. Power changes only the
// run: motor 4 to 6, camera 5 to 10, sphere 1.5 to 2. At a tilt of 0.5 the row with power expects
// the same as the one without.
INSTANTIATE_TEST_SUITE_P(
    Modes, MovementMode,
    ::testing::Values(ModeCase{"Idle", 0, false, 4, false, false, 15, 0.003f, 1.0f},
                      ModeCase{"LightTiltCrouches", 0.5f, false, 2, true, false, 5, 0.07f, 0.8f},
                      ModeCase{"AlmostFullTiltStillCrouches", 0.89f, false, 2, true, false, 5, 0.07f, 0.8f},
                      ModeCase{"AtNineTenthsItRuns", 0.9f, false, 4, false, true, 5, 0.07f, 1.5f},
                      ModeCase{"FullTiltRuns", 1.0f, false, 4, false, true, 5, 0.07f, 1.5f},
                      ModeCase{"PowerRun", 1.0f, true, 6, false, true, 10, 0.07f, 2.0f},
                      ModeCase{"CrouchIgnoresPower", 0.5f, true, 2, true, false, 5, 0.07f, 0.8f}),
    [](const auto& info) { return std::string(info.param.name); });

// A designer's edit to the template's numbers takes effect from the first frame (the
// sphere starts at the idle radius), and the loader says where it leaves the rules.
TEST(MovementModes, ATemplatesOwnNumbersTakeEffectAndAreNoted) {
    std::ifstream in(std::string(QS_TEST_SOURCE_DIR) + "/content/templates/Player.tpl");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string anchor = "PlayerCharacterAnimator { ";
    const auto at = text.find(anchor);
    ASSERT_NE(at, std::string::npos);
    // Both numbers differ from the rules' 1 and 0.8, which is what makes the loader speak up. They
    // go in on the anchor's own line, so the line number worked out next holds for both warnings.
    text.insert(at + anchor.size(), "IdleDetectionRadius = 1.25 CrouchDetectionRadius = 0.6 ");
    const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    // A content folder of the shipped files, with the edited template beside them.
    namespace fs = std::filesystem;
    // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
    // pointer to a literal.
    char scratch[] = "/tmp/qs-edited-XXXXXX";
    const fs::path dir = mkdtemp(scratch);
    // Only the top-level entries are linked. "edited" is a real folder in the scratch directory,
    // so the changed template is written there and not through a link into the source tree.
    for (const auto& e : fs::directory_iterator(fs::path(QS_TEST_SOURCE_DIR) / "content")) fs::create_symlink(e.path(), dir / e.path().filename());
    fs::create_directories(dir / "edited");
    const std::string file = "edited/Player.tpl";
    std::ofstream(dir / file) << text;
    std::string room_text = kPlayerRoom;
    room_text.replace(room_text.find("templates/Player.tpl"), std::string("templates/Player.tpl").size(), file);

    // Opened before the room is built, since the warnings are logged while the template loads.
    LogCapture log;
    Room room(room_text, 1, dir.string());
    ASSERT_TRUE(room.ok());
    PlayerCharacterAnimator::PlayerInPowerMode = false;
    room.frames(1);
    // One frame is enough to tell: easing from the rules' 1 would have reached only 1.125 by now.
    EXPECT_FLOAT_EQ(room.get<SphereCollider>("Player/DetectionSphere").radius, 1.25f);
    room.get<Joystick>("Joystick").set_script_value(0, 0.5f);
    room.seconds(1);
    EXPECT_NEAR(room.get<SphereCollider>("Player/DetectionSphere").radius, 0.6f, 1e-4f);
    const std::string tail = " the game's rules give; it is used, but the levels are made for the rules' value";
    EXPECT_TRUE(log.contains(file + ":" + std::to_string(line) +
                                 ": 'IdleDetectionRadius' of PlayerCharacterAnimator is 1.25 here, not the 1" + tail,
                             LogLevel::warning));
    EXPECT_TRUE(log.contains(file + ":" + std::to_string(line) +
                                 ": 'CrouchDetectionRadius' of PlayerCharacterAnimator is 0.6 here, not the 0.8" + tail,
                             LogLevel::warning));
    // remove_all deletes the symlinks themselves and does not follow them, so the shipped content
    // stays.
    fs::remove_all(dir);
}

// Just above idle and below a crouch no mode applies: everything stays as it was.
TEST(MovementModes, ATiltBetweenIdleAndCrouchChangesNothing) {
    PlayerRoom room;
    ASSERT_TRUE(room.ok());
    room.tilt(1);
    room.seconds(0.5);
    room.tilt(0.0015f);
    // This frame takes in the new tilt, so the values saved next already belong to the state
    // between the modes.
    room.frames(1);
    const float zoom = room.zoom(), radius = room.radius();
    ASSERT_TRUE(room.run_sign());
    room.frames(30);
    // Half a second of running leaves the camera near 5 + 4 * 0.93^30 = 5.45, still short of its
    // target, so any easing that went on would show in this exact comparison.
    EXPECT_EQ(room.zoom(), zoom);
    EXPECT_EQ(room.radius(), radius);
    EXPECT_EQ(room.motor(), 4);
    EXPECT_TRUE(room.run_sign());
}

// Standing still after creeping keeps the creeping motor speed, and the view widens
// only slowly.
TEST(MovementModes, StandingStillKeepsTheMotorAndWidensTheViewSlowly) {
    PlayerRoom room;
    ASSERT_TRUE(room.ok());
    room.tilt(0.5f);
    room.seconds(1);
    room.tilt(0);
    room.frames(1);
    const float zoom0 = room.zoom();
    // After 60 crouching frames the camera is near 5 + 4 * 0.93^60 = 5.05, and one idle frame adds
    // about 0.03.
    ASSERT_LT(zoom0, 5.1f);
    room.seconds(1);
    EXPECT_EQ(room.motor(), 2);
    EXPECT_FALSE(room.crouch_sign());
    // Each idle frame leaves 0.997 of the gap to 15, and 60 of them about 0.835, so a view of 5.08
    // widens only to about 6.72.
    EXPECT_NEAR(room.zoom(), 15 + (zoom0 - 15) * std::pow(1 - 0.003f, 60), 1e-3f);
}

TEST(MovementModes, DeathHidesTheSignsAndClosesInQuicklyLeavingMotorAndSphere) {
    PlayerRoom room;
    ASSERT_TRUE(room.ok());
    room.tilt(1);
    room.seconds(1);
    ASSERT_TRUE(room.run_sign());
    const float radius = room.radius();
    room.get<Animator>("Player").set_bool("IsDead", true);
    const float zoom0 = room.zoom();
    room.frames(1);
    EXPECT_FALSE(room.run_sign());
    EXPECT_FALSE(room.crouch_sign());
    EXPECT_NEAR(room.zoom(), zoom0 + (5 - zoom0) * 0.7f, 1e-4f);
    // For a living player this tilt would set the motor to 2, draw the sphere in to 0.8 and show
    // the crouch sign. None of that may happen after death.
    room.tilt(0.5f);
    room.frames(10);
    EXPECT_EQ(room.motor(), 4);
    EXPECT_EQ(room.radius(), radius);
    EXPECT_FALSE(room.crouch_sign());
}

// The pace signs are for a player who moves: held still by the game, stopped under a
// panel or put away at the exit, the player shows none.
TEST(MovementModes, TheSignsGoWhenThePlayerIsHeldPausedOrPutAway) {
    // Each case pairs a way to stop the player with its undoing. The stick stays at full tilt
    // throughout, so the sign goes because of the hold alone and must come back without new input.
    struct Case {
        const char* what;
        std::function<void(PlayerRoom&)> hold, release;
    } cases[] = {
        {"held", [](PlayerRoom& r) { r.get<CharacterMotor>("Player").set_enabled(false); },
         [](PlayerRoom& r) { r.get<CharacterMotor>("Player").set_enabled(true); }},
        {"paused", [](PlayerRoom& r) { r.world().set_time_scale(0); }, [](PlayerRoom& r) { r.world().set_time_scale(1); }},
        {"put away", [](PlayerRoom& r) { r.at("Player").set_active(false); }, [](PlayerRoom& r) { r.at("Player").set_active(true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerRoom room;
        ASSERT_TRUE(room.ok());
        room.tilt(1);
        room.seconds(0.5);
        ASSERT_TRUE(room.run_sign());
        c.hold(room);
        room.frames(2);
        EXPECT_FALSE(room.run_sign());
        EXPECT_FALSE(room.crouch_sign());
        c.release(room);
        room.frames(2);
        EXPECT_TRUE(room.run_sign()) << "back as the player moves on";
    }
}

// The walking and running clips carry the footsteps: both feet sound while moving, and
// nothing while standing.
TEST(MovementModes, FootstepsSoundWhileWalkingAndRunning) {
    std::vector<std::string> trace;
    // Each line is copied into a string, as the view belongs to the caller.
    Trace::open_callback([&](std::string_view l) { trace.emplace_back(l); });
    Room room(std::string("instance \"templates/AudioManager.tpl\"\n") + kPlayerRoom);
    ASSERT_TRUE(room.ok());
    auto steps = [&] {
        int left = 0, right = 0;
        for (const auto& l : trace) {
            if (l.find("\"name\":\"LeftFootStepSound\"") != std::string::npos) ++left;
            if (l.find("\"name\":\"RightFootStepSound\"") != std::string::npos) ++right;
        }
        // Emptied after each count, so every call reports only the steps since the one before.
        trace.clear();
        return std::pair{left, right};
    };
    room.seconds(1);
    EXPECT_EQ(steps(), (std::pair{0, 0})) << "standing still";
    room.get<Joystick>("Joystick").set_script_value(0, 0.5f);
    // Slightly over two cycles, so that both steps of the second are in and none of a third.
    room.seconds(2.05);
    EXPECT_EQ(room.get<Animator>("Player").current_state(), "Walk");
    EXPECT_EQ(steps(), (std::pair{2, 2})) << "a one-second walking cycle, for two seconds";
    room.get<Joystick>("Joystick").set_script_value(0, 1);
    room.seconds(1.4);
    EXPECT_EQ(room.get<Animator>("Player").current_state(), "Run");
    auto [left, right] = steps();
    // Only a lower bound, since this stretch begins with the change from Walk to Run.
    EXPECT_GE(left, 2);
    EXPECT_GE(right, 2);
    // Ends the tracing while the vector that the callback writes to still exists.
    Trace::close();
}

}  // namespace
}  // namespace qs::game
