/*
 * Sets a ring's radius each frame to the body's extent plus the player's sense radius. start finds
 * the sense and measures the body once, so the body must keep its place relative to the ring;
 * update then follows the sphere as it changes size.
 */
#include "game/hazards/DragonReach.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/core/GlobalStringsContainer.h"

namespace qs::game {

void DragonReach::fields(Fields& f) { QS_SETTING(f, Body); }

void DragonReach::check(std::vector<std::string>& problems) const {
    if (!Body) problems.push_back("DragonReach: Body (the dragon's BoxCollider) is empty");
    if (!object().get_component<RingRenderer>()) problems.push_back("DragonReach: the ring's object has no RingRenderer");
}

void DragonReach::start() {
    if (GameObject* p = world().find_with_tag(tags::PlayerDetection)) sense_ = p->get_component<SphereCollider>();
    corner_ = 0;
    if (const BoxCollider* box = Body.get()) {
        const GameObject& body = box->object();
        const Vec3 middle = object().position();
        const Vec3 half = box->size * 0.5f;
        for (float x : {-1.0f, 1.0f})
            for (float z : {-1.0f, 1.0f}) {
                const Vec3 corner = body.transform_point(box->center + Vec3{half.x * x, 0, half.z * z});
                // Seen from above, height left out: a centred, unscaled box 2 by 3 gives hypot(1,
                // 1.5), about 1.8.
                corner_ = std::max(corner_, std::hypot(corner.x - middle.x, corner.z - middle.z));
            }
    }
    update();
}

float DragonReach::radius() const {
    const SphereCollider* sense = sense_.get();
    if (!sense) return corner_;
    const Vec3 s = sense->object().lossy_scale();
    // The largest axis scale counts: radius 0.5 at scale (1, 2, 1) adds 1.
    return corner_ + sense->radius * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

void DragonReach::update() {
    if (auto* ring = object().get_component<RingRenderer>()) ring->radius = radius();
}

QS_REGISTER_COMPONENT(DragonReach)

}  // namespace qs::game
