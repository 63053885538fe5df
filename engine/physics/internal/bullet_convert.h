/*
 * Maps vectors, quaternions and poses in both directions, the pose overloads being built from the
 * other two.
 */
#pragma once
// Conversions between our plain types and Bullet's.

#include <btBulletDynamicsCommon.h>

#include "engine/physics/physics_types.h"

namespace qs::physics {

inline btVector3 to_bt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion to_bt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform to_bt(const Pose& p) { return btTransform(to_bt(p.rotation), to_bt(p.position)); }

inline Vec3 from_bt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat from_bt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
// Bullet keeps rotation as a matrix, so the quaternion is derived and may return with its sign
// flipped.
inline Pose from_bt(const btTransform& t) { return {from_bt(t.getOrigin()), from_bt(t.getRotation())}; }

}  // namespace qs::physics
