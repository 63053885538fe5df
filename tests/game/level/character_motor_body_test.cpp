#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/world.h"
#include "engine/input/character_motor.h"
#include "engine/physics/physics_components.h"
#include "game/level/CharacterMotorBody.h"

namespace qs::game {
namespace {

constexpr double kDt = 1.0 / 60;

// A passage `width` wide along `way`, drawn as levels draw a passage across rows: a floor
// piece per cell and a wall either side. The player, built as the player template builds
// it, stands on its centre line 4 m before the middle.
struct Corridor {
    World world;
    Joystick& stick = world.create_object("ui").add_component<Joystick>();
    GameObject* player = nullptr;
    Rigidbody* body = nullptr;
    CharacterMotor* motor = nullptr;

    void solid(Vec3 at, float yaw, Vec3 size) {
        auto o = world.create_detached("solid");
        o->set_position(at);
        o->set_euler_angles({0, yaw, 0});
        o->add_component<BoxCollider>().size = size;  // sized before it wakes
        world.place(std::move(o), nullptr);
    }

    Corridor(Vec3 way, float width, float cell) {
        const Vec3 across{-way.z, 0, way.x};
        const float yaw = std::atan2(way.x, way.z) * kRadToDeg;
        const int cells = static_cast<int>(std::lround(12 / cell));
        for (int i = 0; i < cells; ++i)
            solid(way * ((static_cast<float>(i) + 0.5f) * cell - 6) + Vec3{0, -0.1f, 0}, yaw, {width, 0.2f, cell});
        for (float side : {-1.0f, 1.0f}) solid(across * (side * (width / 2 + 0.2f)) + Vec3{0, 1, 0}, yaw, {0.4f, 2, 12});

        auto p = world.create_detached("player");
        p->set_position(way * -4.0f);
        p->set_euler_angles({0, yaw, 0});
        body = &p->add_component<Rigidbody>();
        body->mass = 60;
        body->freezeRotationX = body->freezeRotationY = body->freezeRotationZ = true;
        auto& box = p->add_component<BoxCollider>();
        box.center = {0, 0.9f, 0};
        box.size = {0.6f, 1.8f, 0.6f};
        motor = &p->add_component<CharacterMotor>();
        p->add_component<CharacterMotorBody>();
        player = &world.place(std::move(p), nullptr);
    }
    // As the gameplay scene pins the player's height: where it rests, a little into the
    // floor, its other freezes let go.
    void pin_sunk() {
        body->set_constraints(physics::Constraints::freeze_position_y);
        player->set_position(player->position() - Vec3{0, 0.001f, 0});
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i) world.frame(kDt);
    }
};

// Along a passage's centre line, as keys steer it, the player passes at the stick's
// speed: the walls beside it run parallel to its way and neither stop nor turn it, and
// the seams between floor pieces do not catch its box, pinned in height or not.
TEST(CharacterMotorBody, AlongAPassagesCentreLineThePlayerPasses) {
    struct Pace {
        const char* what;
        float speed, tilt;
    } paces[] = {{"crouching", 2, 0.5f}, {"walking", 2, 0.85f}, {"running", 4, 1}};
    const Vec3 ways[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {-1, 0, 0}};
    struct Shape {
        float width, cell;
    } shapes[] = {{2, 2}, {1, 1}, {0.6f, 1}};  // level cells of 2 m and 1 m; one as wide as the box
    for (bool pinned : {false, true})
        for (Shape shape : shapes)
            for (const Pace& pace : paces)
                for (Vec3 way : ways) {
                    Corridor c(way, shape.width, shape.cell);
                    c.motor->forward_speed = pace.speed;
                    c.run(5);
                    if (pinned) c.pin_sunk();
                    const Vec3 from = c.player->position();
                    c.stick.set_script_value(way.x * pace.tilt, way.z * pace.tilt);
                    c.run(120);
                    const Vec3 moved = c.player->position() - from;
                    const std::string what = std::string(pace.what) + (pinned ? ", pinned," : "") + " toward (" +
                                             std::to_string(way.x) + ", " + std::to_string(way.z) + ") along " +
                                             std::to_string(shape.width) + " m";
                    // Two seconds at the stick's speed, less what the floor's friction takes
                    // in each physics step before the motor sets the speed again.
                    EXPECT_GT(dot(moved, way), 0.9f * 2 * pace.speed * pace.tilt) << what;
                    EXPECT_LT(std::fabs(dot(moved, Vec3{-way.z, 0, way.x})), 0.02f) << what << ": it keeps to the line";
                }
}

}  // namespace
}  // namespace qs::game
