/*
 * Text commands are parsed into a steering order, which is then carried out by tilting the
 * joystick that moves the player. Each frame needs the steering update first and the world frame
 * after it, so that the motor moves by the tilt just chosen. A goto lets go of the stick on
 * arrival, whereas a stick command holds its tilt until another command replaces it. Malformed
 * lines are refused with an exact message.
 */
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/input/character_motor.h"
#include "engine/input/script_steer.h"

namespace qs {
namespace {

struct Level {
    World world;
    Joystick& stick = world.create_object("ui").add_component<Joystick>();
    GameObject& camera = world.create_object("camera");
    GameObject& player = world.create_object("player");
    CharacterMotor& motor = player.add_component<CharacterMotor>();
    ScriptSteer steer;

    Level() {
        // The steering update receives only the motor, so the stick and camera it works with are
        // linked there.
        motor.joystick = stick;
        motor.camera = camera;
        player.set_position({1, 0, 1});
        // The camera looks diagonally across the ground, so a goto has to turn its world direction
        // into a camera-relative tilt to head for the point.
        camera.set_position({17, 13, -16});
        camera.look_at({1, 0, 1});
    }
    // Frames until the goto lets go; the largest tilt it asked for along the way.
    int drive(int max_frames, float& max_tilt) {
        max_tilt = 0;
        int n = 0;
        while (n < max_frames) {
            // Arrival is noticed inside this call, so the check follows it directly; a goto that
            // is already at its point ends with 0 frames and a largest tilt of 0.
            steer.update(motor);
            if (!steer.steering()) break;
            max_tilt = std::max(max_tilt, stick.value().magnitude());
            world.frame(1.0 / 60);
            ++n;
        }
        // Equals max_frames when the goto never let go, which callers treat as failure.
        return n;
    }
};

// Height is ignored, as a goto names only X and Z.
float ground_distance(Vec3 a, float x, float z) { return std::hypot(a.x - x, a.z - z); }

TEST(ScriptSteer, GotoReachesThePointAtThePaceAskedAndLetsGo) {
    struct Case {
        const char* line;
        float speed;
        float x, z, tilt;
    } cases[] = {
        {"goto 4.5 -3 crouch", 2, 4.5f, -3, 0.5f},
        {"goto -6 8 run", 4, -6, 8, 1},
        {"goto 1.2 1.1 run", 4, 1.2f, 1.1f, 0},  // already there: nothing to do
        {"goto -2 -2 run", 6, -2, -2, 1},
    };
    for (const Case& c : cases) {
        Level l;
        l.motor.forward_speed = c.speed;
        ASSERT_TRUE(l.steer.command(c.line)) << c.line;
        float tilt = 0;
        int frames = l.drive(3000, tilt);
        EXPECT_LT(frames, 3000) << c.line;
        EXPECT_TRUE(l.steer.arrived()) << c.line;
        // At 6 units per second a frame covers 0.1, well within this tolerance. The point (1.2,
        // 1.1) is about 0.22 from the start at (1, 1), so it counts as reached without moving.
        EXPECT_LE(ground_distance(l.player.position(), c.x, c.z), 0.3f) << c.line;
        EXPECT_NEAR(tilt, c.tilt, 1e-4) << c.line;
        EXPECT_EQ(l.stick.value(), (JoystickValue{0, 0})) << c.line << ": released";
        Vec3 at = l.player.position();
        // Runs without a steering update, so a tilt left on the stick would still move the player.
        l.world.frame(1.0 / 60);
        EXPECT_EQ(l.player.position(), at) << c.line << ": stands once released";
    }
}

TEST(ScriptSteer, StickHoldsAndANewCommandReplacesAGoto) {
    Level l;
    ASSERT_TRUE(l.steer.command("goto 10 10 run"));
    l.steer.update(l.motor);
    ASSERT_TRUE(l.steer.steering());
    ASSERT_TRUE(l.steer.command("stick 0 -1"));
    // The command drops the goto at once, before the next update.
    EXPECT_FALSE(l.steer.steering());
    for (int i = 0; i < 5; ++i) {
        l.steer.update(l.motor);
        l.world.frame(1.0 / 60);
    }
    EXPECT_EQ(l.stick.value(), (JoystickValue{0, -1}));
    ASSERT_TRUE(l.steer.command("stick 0 0"));
    l.steer.update(l.motor);
    // A zero tilt is not held as a script value; it gives the stick back to the devices.
    EXPECT_FALSE(l.stick.script_held());
}

TEST(ScriptSteer, BadCommandsAreRefusedWithAReason) {
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"", "empty command"},
        {"stick 0", "expected: stick X Z"},
        {"stick 0 up", "expected: stick X Z"},
        {"stick 0 1.5", "stick values must lie in -1..1"},
        {"goto 1 2", "expected: goto X Z crouch|run"},
        {"goto 1 2 sprint", "goto pace must be crouch or run, not 'sprint'"},
        {"jump 1 2", "unknown steering command 'jump'"},
    };
    for (const Case& c : cases) {
        ScriptSteer s;
        std::string error;
        // A missing number and an unreadable one share a message, while a readable number out of
        // range has its own.
        EXPECT_FALSE(s.command(c.line, &error)) << c.line;
        EXPECT_EQ(error, c.error) << c.line;
    }
    ScriptSteer s;
    // Runs of blanks and tabs, a trailing space and a leading plus are accepted, and the error
    // pointer may be omitted.
    EXPECT_TRUE(s.command("  stick  -0.5\t+1 "));
}

}  // namespace
}  // namespace qs
