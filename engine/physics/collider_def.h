#pragma once
// How a collider is made: a shape, where its object sits, and how it meets others.

#include <cstdint>

#include "engine/physics/layers.h"
#include "engine/physics/physics_types.h"

namespace qs::physics {

enum class ShapeKind : std::uint8_t { box, sphere, capsule };
enum class Axis : std::uint8_t { x, y, z };

/// A shape in its object's frame. Sizes are world sizes: the runtime has already
/// multiplied them by the object's scale.
struct Shape {
    ShapeKind kind = ShapeKind::box;
    Vec3 centre;                ///< Offset of the shape from its object. [Unit: m]
    Vec3 size{1, 1, 1};         ///< Box edge lengths. [Unit: m] [Limit: > 0]
    float radius = 0.5f;        ///< Sphere or capsule radius. [Unit: m] [Limit: > 0]
    float height = 2.0f;        ///< Capsule height, caps included. [Unit: m] [Limit: >= 2 * radius]
    Axis axis = Axis::y;        ///< Capsule axis in the object's frame.

    constexpr bool operator==(const Shape&) const = default;

    static constexpr Shape box(Vec3 centre, Vec3 size) {
        Shape s;
        s.kind = ShapeKind::box;
        s.centre = centre;
        s.size = size;
        return s;
    }
    static constexpr Shape sphere(Vec3 centre, float radius) {
        Shape s;
        s.kind = ShapeKind::sphere;
        s.centre = centre;
        s.radius = radius;
        return s;
    }
    static constexpr Shape capsule(Vec3 centre, float radius, float height, Axis axis = Axis::y) {
        Shape s;
        s.kind = ShapeKind::capsule;
        s.centre = centre;
        s.radius = radius;
        s.height = height;
        s.axis = axis;
        return s;
    }
};

struct ColliderDef {
    Shape shape;
    /// Pose of the collider's object: in the world for a collider without a body, relative
    /// to the body's object for one on a body (identity when both are the same object).
    Pose pose;
    bool trigger = false;           ///< A volume that reports overlaps and pushes nothing.
    bool enabled = true;
    int layer = kDefaultLayer;      ///< [Limit: 0..31]
    float friction = 0.6f;          ///< Coulomb friction. [Limit: >= 0]
    float restitution = 0.0f;       ///< Bounciness. [Limit: 0..1]
    std::uint64_t user = 0;         ///< Opaque id of the owner, handed back in events and hits.
};

}  // namespace qs::physics
