#pragma once
// NavMeshSource: marks a piece of the level as floor agents walk on, or as something
// they walk round. Put one beside the BoxCollider of each floor and wall:
//
//   object Wall { position = (0, 1, 0)  BoxCollider { size = (0.4, 2, 6) }
//                 NavMeshSource { kind = "obstacle" } }
//
// The box is the collider's (its centre and size, scaled and turned with the object,
// tilt included, so a pitched floor box is a ramp). Without a BoxCollider, give size
// (and centre) here; a size set here wins over the collider's. Trigger volumes are
// never read: a source is only what the designer marked.

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/nav/nav_mesh_input.h"

namespace qs {

class NavMeshSource : public Component {
    QS_COMPONENT(NavMeshSource)
public:
    enum class Kind { walkable, obstacle };
    Kind kind = Kind::walkable;
    Vec3 size;    ///< Box size in the object's frame; (0, 0, 0): the BoxCollider's. [Unit: m]
    Vec3 center;  ///< Box centre in the object's frame, used with size. [Unit: m]

    void fields(Fields& f) override;

    /// Adds its box in world space; false when it has no box to give.
    bool add_to(nav::NavMeshInput& input) const;
};

}  // namespace qs
