/*
 * Ties a game object to an agent held by the world's NavSystem. Enabling makes the object's
 * Rigidbody kinematic and registers the component; disabling unregisters it and restores the body.
 * In between, calls are forwarded under id_, with vectors converted between the engine's and the
 * navigation types. SetDestination and Warp have the mesh built first if need be, while the
 * getters only read and fall back to a default when the system, its agents or the id is lacking.
 */
#include "engine/nav/nav_mesh_agent.h"

#include "engine/core/game_object.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/nav/nav_system.h"
#include "engine/physics/physics_components.h"

namespace qs {

namespace {
nav::Vec3 to_nav(Vec3 v) { return {v.x, v.y, v.z}; }
Vec3 from_nav(nav::Vec3 v) { return {v.x, v.y, v.z}; }
}  // namespace

void NavMeshAgent::fields(Fields& f) {
    QS_SETTING(f, speed, .min = 0, .unit = "m/s");
    QS_SETTING(f, angularSpeed, .min = 0, .unit = "deg/s");
    QS_SETTING(f, acceleration, .min = 0, .unit = "m/s²");
    QS_SETTING(f, stoppingDistance, .min = 0, .unit = "m");
    QS_SETTING(f, autoBraking);
    QS_SETTING(f, updateRotation);
    QS_SETTING(f, radius, .min = 0, .unit = "m");
    QS_SETTING(f, height, .min = 0, .unit = "m");
    QS_STATE(f, isStopped);
}

// Brings out-of-range settings into the limits AgentParams asks for. Height and acceleration must
// be above zero, so 0 becomes 0.01; with no acceleration at all the agent could never leave rest.
nav::AgentParams NavMeshAgent::params() const {
    nav::AgentParams p;
    p.radius = radius < 0 ? 0 : radius;
    p.height = height > 0 ? height : 0.01f;
    p.speed = speed < 0 ? 0 : speed;
    p.acceleration = acceleration > 0 ? acceleration : 0.01f;
    p.angular_speed = angularSpeed < 0 ? 0 : angularSpeed;
    p.stopping_distance = stoppingDistance < 0 ? 0 : stoppingDistance;
    p.auto_braking = autoBraking;
    p.update_rotation = updateRotation;
    return p;
}

NavSystem* NavMeshAgent::system() const { return world().service<NavSystem>(); }

Rigidbody* NavMeshAgent::body() const { return body_.get(); }

void NavMeshAgent::take_body() {
    // A second call would otherwise save the kinematic state set here as the body's own. Without a
    // Rigidbody the flag stays false, so a later call looks again.
    if (holds_body_) return;
    body_ = object().get_component<Rigidbody>();
    if (Rigidbody* rb = body_.get()) {
        body_was_kinematic_ = rb->isKinematic;
        rb->set_kinematic(true);
        holds_body_ = true;
    }
}

void NavMeshAgent::give_back_body() {
    if (!holds_body_) return;
    holds_body_ = false;
    // The body may be gone by now, so the handle is resolved again.
    if (Rigidbody* rb = body_.get()) rb->set_kinematic(body_was_kinematic_);
}

void NavMeshAgent::on_enable() {
    take_body();
    NavSystem::of(world()).add(*this);
}

void NavMeshAgent::on_disable() {
    if (NavSystem* sys = system()) sys->remove(*this);
    give_back_body();
}

bool NavMeshAgent::SetDestination(Vec3 target) {
    NavSystem* sys = system();
    // ensure_built() has to come before agents(), which is used without a null test after it.
    if (!sys || !sys->ensure_built() || !id_) return false;
    return sys->agents()->set_destination(id_, to_nav(target));
}

Vec3 NavMeshAgent::destination() const {
    const NavSystem* sys = system();
    // Without an agent this gives the object's own position; an agent that has no path gives the
    // zero vector instead.
    if (!sys || !sys->agents() || !id_) return object().position();
    return from_nav(sys->agents()->destination(id_));
}

void NavMeshAgent::ResetPath() {
    NavSystem* sys = system();
    if (sys && sys->agents() && id_) sys->agents()->reset_path(id_);
}

bool NavMeshAgent::hasPath() const {
    const NavSystem* sys = system();
    return sys && sys->agents() && id_ && sys->agents()->has_path(id_);
}

float NavMeshAgent::remainingDistance() const {
    const NavSystem* sys = system();
    return sys && sys->agents() && id_ ? sys->agents()->remaining_distance(id_) : 0.0f;
}

Vec3 NavMeshAgent::velocity() const {
    // A stop takes effect at the next step; until then it already reads as standing.
    const NavSystem* sys = system();
    if (isStopped || !sys || !sys->agents() || !id_) return {};
    return from_nav(sys->agents()->velocity(id_));
}

bool NavMeshAgent::isOnNavMesh() const {
    const NavSystem* sys = system();
    return sys && sys->agents() && id_ && sys->agents()->is_on_mesh(id_);
}

// Moves the object in either case: to the snapped mesh point when the agent was placed, otherwise
// to the exact position asked for. The result tells which of the two happened.
bool NavMeshAgent::Warp(Vec3 position) {
    NavSystem* sys = system();
    bool placed = sys && sys->ensure_built() && id_ && sys->agents()->warp(id_, to_nav(position));
    GameObject& o = object();
    // Without a mesh the object still moves, so the agent is placed there later.
    o.set_position(placed ? from_nav(sys->agents()->position(id_)) : position);
    written = placed;
    // Read back from the object after the move, so it records where the object really is.
    written_position = o.position();
    written_yaw = placed ? sys->agents()->yaw(id_) : written_yaw;
    if (Rigidbody* rb = o.get_component<Rigidbody>(); rb && rb->body()) {
        // A teleport: the body jumps instead of sweeping through the walls in between.
        if (auto* physics = world().service<PhysicsSystem>()) {
            const Vec3 p = o.position();
            const Quat q = o.rotation();
            physics->physics().set_body_pose(rb->body(), {{p.x, p.y, p.z}, {q.x, q.y, q.z, q.w}});
            // Taken after the object has moved, so it names the transform version whose pose the
            // body was just given.
            rb->synced_version = o.transform_version();
        }
    }
    return placed;
}

QS_REGISTER_COMPONENT(NavMeshAgent)

}  // namespace qs
