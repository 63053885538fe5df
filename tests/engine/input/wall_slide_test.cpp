#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/character_motor.h"
#include "engine/physics/physics_components.h"

namespace qs {
namespace {

constexpr double kDt = 1.0 / 60;

// A floor, a long wall along x whose face is at z = 1, and a player body against it,
// moved as the game moves the player: the motor hands its velocity to the rigid body.
struct WallRoom {
    World world;
    Joystick& stick = world.create_object("ui").add_component<Joystick>();
    GameObject* player = nullptr;
    CharacterMotor* motor = nullptr;
    Rigidbody* body = nullptr;

    // Colliders take their size when they wake, so each is sized before it is placed.
    void solid(const char* name, Vec3 at, float yaw, Vec3 size) {
        auto o = world.create_detached(name);
        o->set_position(at);
        o->set_euler_angles({0, yaw, 0});
        o->add_component<BoxCollider>().size = size;
        world.place(std::move(o), nullptr);
    }

    explicit WallRoom(Vec3 wall_axis = {1, 0, 0}) {
        solid("floor", {0, -0.5f, 0}, 0, {40, 1, 40});
        // The wall's face toward the player lies 1 m from the origin, across wall_axis.
        Vec3 across{-wall_axis.z, 0, wall_axis.x};
        solid("wall", across * 1.2f + Vec3{0, 1, 0}, std::atan2(wall_axis.x, wall_axis.z) * kRadToDeg - 90, {40, 2, 0.4f});

        auto p = world.create_detached("player");
        p->set_position(across * 0.65f);
        auto& rb = p->add_component<Rigidbody>();
        rb.mass = 60;
        rb.freezeRotationX = rb.freezeRotationY = rb.freezeRotationZ = true;
        auto& box = p->add_component<BoxCollider>();
        box.center = {0, 0.9f, 0};
        box.size = {0.6f, 1.8f, 0.6f};
        body = &rb;
        motor = &p->add_component<CharacterMotor>();
        motor->forward_speed = 4;
        motor->turn_speed = 0;
        Ref<Rigidbody> r = rb;
        motor->velocity_sink = [r](Vec3 v) {
            if (Rigidbody* b = r.get()) b->set_velocity({v.x, b->velocity().y, v.z});
        };
        player = &world.place(std::move(p), nullptr);
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.frame(kDt);
    }
};

// Pushed into a wall at an angle, the player slides along it at the stick's speed
// (what the stick asks for, turned along the wall), not at the share of it that the
// wall's friction and the angle leave. Straight into the wall, it stands.
TEST(WallSlide, PushingAlongAWallSlidesAtTheSticksSpeed) {
    struct Case {
        const char* what;
        Vec3 wall_axis;
        float angle;      // between the stick and the wall, degrees (90: straight in)
        float tilt;
        float along;      // expected speed along the wall, m/s
    } cases[] = {
        {"45 degrees, full tilt", {1, 0, 0}, 45, 1, 4},
        {"30 degrees, full tilt", {1, 0, 0}, 30, 1, 4},
        {"45 degrees, light tilt", {1, 0, 0}, 45, 0.5f, 2},
        {"a turned wall", {0.8f, 0, 0.6f}, 45, 1, 4},
        {"straight in", {1, 0, 0}, 90, 1, 0},
    };
    for (const Case& c : cases) {
        WallRoom room(c.wall_axis);
        Vec3 axis = c.wall_axis.normalized();
        Vec3 into{-axis.z, 0, axis.x};
        float a = c.angle * kDegToRad;
        Vec3 push = (axis * std::cos(a) + into * std::sin(a)) * c.tilt;
        room.stick.set_script_value(push.x, push.z);
        room.run(30);
        Vec3 from = room.player->position();
        room.run(30);
        Vec3 moved = room.player->position() - from;
        float along = dot(moved, axis) / 0.5f;
        EXPECT_NEAR(along, c.along, 0.25f) << c.what;
        EXPECT_LT(std::fabs(dot(moved, into)), 0.05f) << c.what << ": it stays against the wall";
    }
}

// Into a corner the second wall stops what the first turned along it: it stands there.
TEST(WallSlide, IntoACornerItStops) {
    WallRoom room;
    room.solid("end", {1.5f, 1, 0}, 0, {0.4f, 2, 4});  // its face at x = 1.3
    room.stick.set_script_value(0.7071f, 0.7071f);
    room.run(90);
    Vec3 from = room.player->position();
    room.run(10);
    EXPECT_LT((room.player->position() - from).length(), 0.02f) << "no jitter in the corner";
    // Facing into the corner, its box reaches a half diagonal toward each wall.
    const float reach = 0.3f * std::sqrt(2.0f);
    EXPECT_NEAR(room.player->position().x, 1.3f - reach, 0.06f);
    EXPECT_NEAR(room.player->position().z, 1.0f - reach, 0.06f);
}

// Nothing in the way, the motor's velocity is what the stick asks.
TEST(WallSlide, InTheOpenItMovesAsTheStickSays) {
    WallRoom room;
    room.stick.set_script_value(-0.6f, -0.8f);  // away from the wall
    room.run(30);
    Vec3 from = room.player->position();
    room.run(30);
    Vec3 moved = room.player->position() - from;
    EXPECT_NEAR(moved.x / 0.5f, -2.4f, 0.1f);
    EXPECT_NEAR(moved.z / 0.5f, -3.2f, 0.1f);
}

}  // namespace
}  // namespace qs
