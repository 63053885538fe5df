/*
 * The tests build a small world, set a tilt on a joystick by script, run frames of a fixed length
 * and compare where the player stands, faces and moves with sums done by hand. The tilt goes from
 * the stick to the motor, which turns it by the camera's ground yaw, moves or reports, and feeds
 * the animator's parameters. Both fixtures share this chain, the second adding animation on top of
 * the first. Each test or case builds its own scene, so no held tilt or pose leaks into the next
 * one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/character_controller.h"
#include "engine/core/world.h"
#include "engine/input/camera_relative.h"
#include "engine/input/character_animator.h"
#include "engine/input/character_motor.h"

namespace qs {
namespace {

// Sixty such frames make one second, so a distance covered in 60 frames equals the speed in units
// per second.
constexpr double kDt = 1.0 / 60;

// A player with a motor, a joystick and a camera placed as the level start puts it:
// above and behind, looking down at the player.
struct Scene {
    // Declared first because the references below are initialised from it, in declaration order.
    World world;
    Joystick& stick = world.create_object("ui").add_component<Joystick>();
    GameObject& camera = world.create_object("camera");
    GameObject& player = world.create_object("player");
    CharacterMotor& motor = player.add_component<CharacterMotor>();

    Scene() {
        motor.camera = camera;
        motor.forward_speed = 3;
        // Zero means the player faces its direction at once, not that it never turns; the facing
        // checks after a short run depend on this.
        motor.turn_speed = 0;
    }
    void top_down_camera() {
        // The horizontal part of the offset is (16, -17), so the view along the ground is (-16,
        // 17), the vector the top-down cases expect.
        camera.set_position(player.position() + Vec3{16, 13, -17});
        camera.look_at(player.position());
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.frame(kDt);
    }
};

void expect_near(Vec3 a, Vec3 b, float tol, const char* what) {
    EXPECT_NEAR(a.x, b.x, tol) << what;
    EXPECT_NEAR(a.y, b.y, tol) << what;
    EXPECT_NEAR(a.z, b.z, tol) << what;
}

TEST(CharacterMotor, MovesRelativeToTheCameraYawAtTheForwardSpeed) {
    // The camera's offset negated, with its height dropped. Screen right is this vector turned a
    // quarter, (z, 0, -x): a view of (0, 0, 1) would give (1, 0, 0), the same as the case without
    // a camera.
    const Vec3 view = Vec3{-16, 0, 17}.normalized();
    struct Case {
        const char* name;
        int camera;  // 0 none, 1 yawed 90 and pitched down, 2 top-down behind the player
        JoystickValue input;
        Vec3 direction;  // on the ground, per unit of tilt
    } cases[] = {
        {"no camera: up is +Z", 0, {0, 1}, {0, 0, 1}},
        {"no camera: right is +X", 0, {1, 0}, {1, 0, 0}},
        {"yaw 90: up is +X", 1, {0, 1}, {1, 0, 0}},
        {"yaw 90: right is -Z", 1, {1, 0}, {0, 0, -1}},
        {"yaw 90: light tilt down", 1, {0, -0.5f}, {-0.5f, 0, 0}},
        {"top-down: up is the view on the ground", 2, {0, 1}, view},
        {"top-down: right", 2, {1, 0}, Vec3{view.z, 0, -view.x}},
    };
    for (const Case& c : cases) {
        Scene s;
        s.player.set_position({1, 0.5f, 2});
        // Without a camera the tilt is taken along the world axes.
        if (c.camera == 0) s.motor.camera = nullptr;
        if (c.camera == 1) s.camera.set_euler_angles({60, 90, 0});
        if (c.camera == 2) s.top_down_camera();
        s.stick.set_script_value(c.input.x, c.input.z);
        s.run(60);
        // One second at speed 3 covers 3 units at full tilt and 1.5 at half tilt, since direction
        // carries the tilt. The start height of 0.5 must come through unchanged.
        expect_near(s.player.position(), Vec3{1, 0.5f, 2} + c.direction * 3.0f, 2e-3f, c.name);
        // Facing ignores how far the stick is tilted, hence the normalized direction; the speed
        // below does scale with it.
        expect_near(s.player.forward(), c.direction.normalized(), 1e-3f, c.name);
        EXPECT_NEAR(s.motor.speed(), 3 * c.direction.length(), 1e-4) << c.name;
    }
}

TEST(CharacterMotor, DisabledItNeitherMovesNorReportsMovement) {
    Scene s;
    s.stick.set_script_value(0, 1);
    s.run(10);
    ASSERT_GT(s.motor.input_magnitude(), 0.99f);
    s.motor.set_enabled(false);
    Vec3 at = s.player.position();
    s.run(30);
    EXPECT_EQ(s.player.position(), at);
    // The stick still holds its script value here, so the zero comes from the motor being off, not
    // from a lack of input.
    EXPECT_EQ(s.motor.input_magnitude(), 0);
    EXPECT_EQ(s.motor.local_move_direction(), (Vec3{0, 0, 0}));
    s.motor.set_enabled(true);
    s.run(30);
    // The held tilt takes effect again without being set anew: 30 frames at speed 3 add 1.5 units.
    EXPECT_NEAR(s.player.position().z, at.z + 1.5f, 1e-3);
}

TEST(CharacterMotor, AVelocitySinkTakesTheMotionInsteadOfThePosition) {
    Scene s;
    s.motor.camera = nullptr;
    // A value the motor would not send, so a sink that is never called fails the checks.
    Vec3 got{9, 9, 9};
    s.motor.velocity_sink = [&](Vec3 v) { got = v; };
    s.stick.set_script_value(0.5f, 0);
    s.run(20);
    EXPECT_EQ(s.player.position(), (Vec3{0, 0, 0}));
    expect_near(got, {1.5f, 0, 0}, 1e-5f, "half tilt to the right");
    expect_near(s.player.forward(), {1, 0, 0}, 1e-4f, "it still turns");
    s.motor.set_enabled(false);
    // No frame runs after the switch, so the zero velocity has to be sent by disabling itself;
    // otherwise a body would keep its last velocity.
    EXPECT_EQ(got, (Vec3{0, 0, 0})) << "stopping tells the body";
}

TEST(CharacterMotor, TurnsAtItsTurnSpeedAndReportsTheLocalDirection) {
    Scene s;
    s.motor.camera = nullptr;
    s.motor.turn_speed = 90;
    s.stick.set_script_value(1, 0);  // to the right of a player facing +Z
    s.run(30);                        // half a second: 45 degrees round
    EXPECT_NEAR(s.player.euler_angles().y, 45, 0.1);
    Vec3 local = s.motor.local_move_direction();
    // The player has turned 45 degrees from +Z toward +X while it moves along +X, so the movement
    // lies equally ahead and to its right: sin 45 = cos 45 = sqrt(0.5).
    EXPECT_NEAR(local.x, std::sqrt(0.5f), 1e-3);
    EXPECT_NEAR(local.z, std::sqrt(0.5f), 1e-3);
    // Another second would allow 90 degrees more, but only 45 are left; the turn has to stop at
    // the target and not swing past it.
    s.run(60);
    local = s.motor.local_move_direction();
    EXPECT_NEAR(local.x, 0, 1e-3);
    EXPECT_NEAR(local.z, 1, 1e-3) << "facing where it goes, the movement is straight ahead";
}

TEST(CameraRelative, WorldToJoystickUndoesJoystickToWorld) {
    for (float yaw : {0.0f, 37.0f, -43.3f, 90.0f, 180.0f, 271.0f}) {
        for (JoystickValue v : {JoystickValue{0, 1}, JoystickValue{0.3f, -0.4f}, JoystickValue{-1, 0}}) {
            JoystickValue back = world_to_joystick(joystick_to_world(v, yaw), yaw);
            EXPECT_NEAR(back.x, v.x, 1e-5) << yaw;
            EXPECT_NEAR(back.z, v.z, 1e-5) << yaw;
        }
    }
    World world;
    GameObject& straight_down = world.create_object("cam");
    straight_down.set_euler_angles({90, 30, 0});
    // At a pitch of 90 the forward axis has no part along the ground to take a yaw from, while the
    // camera's up axis lies flat and points along 30 degrees.
    EXPECT_NEAR(ground_yaw(straight_down), 30, 1e-3) << "looking straight down, the top of the screen leads";
}

// What game code adds on top: a hook after the parameters are written.
class ExtendedAnimator : public CharacterAnimator {
    QS_COMPONENT(ExtendedAnimator)
public:
    // No case has a negative speed, so -1 shows that the hook has not run.
    float seen_speed = -1;
    int frames = 0;

protected:
    // Called by the base class; the counter lets a test tell a skipped frame from one that wrote
    // the same values again.
    void animate(float speed, Vec3) override {
        seen_speed = speed;
        ++frames;
    }
};

struct Animated : Scene {
    // The base Scene is complete before these members are initialised, so the player already has
    // its motor when they are added.
    Animator& animator = player.add_component<Animator>();
    ExtendedAnimator& anim = player.add_component<ExtendedAnimator>();
    Animated() {
        motor.camera = nullptr;
        build_character_controller(animator);
    }
};

TEST(CharacterAnimator, WritesSpeedVerticalAndHorizontalFromTheMotor) {
    struct Case {
        float turn_speed;
        JoystickValue input;
        float speed, vertical, horizontal;
        const char* state;
    } cases[] = {
        {0, {0, 0}, 0, 0, 0, "Idle"},
        {0, {0, 0.5f}, 0.5f, 0.5f, 0, "Walk"},
        {0, {-1, 0}, 1, 1, 0, "Run"},          // faces left at once: all ahead
        {0.01f, {0.5f, 0}, 0.5f, 0, 0.5f, "Walk"},  // barely turns: the move is to its right
        {0.01f, {0, -1}, 1, -1, 0, "Run"},     // backwards
    };
    for (const Case& c : cases) {
        Animated a;
        // At 0.01 degrees per second, three frames turn the player by 0.0005 degrees, so it keeps
        // facing +Z and the move shows up as sideways or backwards. Zero would turn it at once and
        // give straight ahead.
        a.motor.turn_speed = c.turn_speed;
        a.stick.set_script_value(c.input.x, c.input.z);
        a.run(3);
        EXPECT_NEAR(a.animator.get_float("Speed"), c.speed, 1e-3) << c.input.x << "," << c.input.z;
        EXPECT_NEAR(a.animator.get_float("Vertical"), c.vertical, 1e-3) << c.input.x << "," << c.input.z;
        EXPECT_NEAR(a.animator.get_float("Horizontal"), c.horizontal, 1e-3) << c.input.x << "," << c.input.z;
        EXPECT_EQ(a.animator.current_state(), c.state) << c.input.x << "," << c.input.z;
        EXPECT_NEAR(a.anim.seen_speed, c.speed, 1e-3);
    }
}

TEST(CharacterAnimator, FindsItsPartsSkipsEmptyNamesAndWaitsWhenAPartIsMissing) {
    Animated a;
    // No frame has run and the test assigned nothing, so the component finds both links on its own
    // object by itself.
    EXPECT_EQ(a.anim.motor.get(), &a.motor);
    EXPECT_EQ(a.anim.animator.get(), &a.animator);
    a.anim.horizontal_parameter.clear();
    // Moving straight ahead would write 0 here, so a 7 that survives proves the parameter was left
    // alone, while Speed is still written.
    a.animator.set_float("Horizontal", 7);
    a.stick.set_script_value(0, 1);
    a.run(2);
    EXPECT_FLOAT_EQ(a.animator.get_float("Horizontal"), 7);
    EXPECT_NEAR(a.animator.get_float("Speed"), 1, 1e-4);

    int frames = a.anim.frames;
    // The motor component is still on the player; the cleared link is not looked up again in these
    // frames.
    a.anim.motor = nullptr;
    a.run(2);
    EXPECT_EQ(a.anim.frames, frames) << "without a motor the frame's work is skipped";
}

}  // namespace
}  // namespace qs
