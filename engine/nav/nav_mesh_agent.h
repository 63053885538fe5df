#pragma once
// NavMeshAgent: walks its object over the level's navigation mesh.
//
//   agent->SetDestination(waypoint->position());
//   if (agent->remainingDistance() <= agent->stoppingDistance) ...   // arrived
//   agent->isStopped = true;   // halts at once, keeps the path; false walks on
//
// While enabled the agent owns the object's position: a Rigidbody on the same object
// turns kinematic (and gets back its own setting when the agent is disabled), and the
// NavSystem writes the agent's position and facing to the object each frame after the
// frame updates, moving the body with it. Teleport through Warp(), not by setting the
// object's position, which the next frame would overwrite.
//
// The settings are plain fields; a change is taken up at the next step, so game code
// may set them at any time. Paths are planned at once: remainingDistance() and
// hasPath() are right as soon as SetDestination returns.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/nav/nav_agent_def.h"

namespace qs {

class NavSystem;
class Rigidbody;

class NavMeshAgent : public Component {
    QS_COMPONENT(NavMeshAgent)
public:
    float speed = 3.5f;              ///< Top speed. [Unit: m/s] [Limit: >= 0]
    float angularSpeed = 120;        ///< Turning of its facing. [Unit: deg/s] [Limit: >= 0]
    float acceleration = 8;          ///< [Unit: m/s²] [Limit: > 0]
    /// Halts this far short of the destination along the path; 0 and values below 0.05
    /// land on the stopping point itself. [Unit: m] [Limit: >= 0]
    float stoppingDistance = 0;
    bool autoBraking = true;         ///< Slows down to stop at the destination.
    bool updateRotation = true;      ///< Turns its object to face where it walks.
    float radius = 0.3f;             ///< [Unit: m] For tools; the mesh keeps the build's radius from walls.
    float height = 2;                ///< [Unit: m]
    /// State: a stopped agent keeps its path but does not move until this is false again.
    bool isStopped = false;

    void fields(Fields& f) override;
    void on_enable() override;
    void on_disable() override;

    /// Plans a path from where it stands. False, keeping any old path, when the point is
    /// not near the mesh or the agent is not on one (no mesh built yet).
    bool SetDestination(Vec3 target);
    /// The destination of the path it follows (its own position without one).
    Vec3 destination() const;
    /// Forgets the path; the agent stands still.
    void ResetPath();
    bool hasPath() const;
    /// Length of the path left to walk. [Unit: m] 0 without a path.
    float remainingDistance() const;
    Vec3 velocity() const;  ///< [Unit: m/s]
    /// Moves it at once to the mesh point nearest to `position`, keeping its destination.
    bool Warp(Vec3 position);
    /// Placed on a mesh (false before any mesh is built, or when it stands far from it).
    bool isOnNavMesh() const;

    // Bookkeeping of the NavSystem.
    nav::AgentId id() const { return id_; }
    void set_id(nav::AgentId id) { id_ = id; }
    nav::AgentParams params() const;
    // The last pose written to the object, so an agent standing still writes nothing.
    Vec3 written_position;
    float written_yaw = 0;
    bool written = false;
    // The rigid body on its object, found when the agent was switched on; the system
    // moves it with the agent each frame.
    Rigidbody* body() const;
    // A destination to take up again when a new mesh places the agent.
    Vec3 resume_destination;
    bool resume = false;

private:
    NavSystem* system() const;
    void take_body();
    void give_back_body();

    nav::AgentId id_{};
    Ref<Rigidbody> body_;
    bool holds_body_ = false;
    bool body_was_kinematic_ = false;
};

}  // namespace qs
