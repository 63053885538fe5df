#pragma once
// A gate's sliding leaf that never drags or squeezes the player into a wall.
//
// The jaws on the leaf's faces make a notch that holds whoever leans on the shut gate.
// Were they solid while the leaf slides, a player pressing into the notch would be carried
// along into the wall the leaf slides into; so they are solid only while the leaf stands
// (or barely creeps, at the ends of its travel), and come back only where the player is not.
// A player standing in the leaf's way as it slides is pushed out sideways, to the open
// passage on the side they stand, faster than anyone runs, before the leaf can press them
// against the wall across the doorway.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/physics/physics_components.h"

namespace qs::game {

class GateLeaf : public Component {
    QS_COMPONENT(GateLeaf)
public:
    std::vector<Ref<BoxCollider>> Jaws;  ///< the notch's jaws: solid only while the leaf stands
    float PushSpeed = 6;    ///< how fast a player in the leaf's way is pushed aside [Unit: m/s]
    float LookAhead = 0.4f; ///< a player this much of the leaf's travel ahead of it is in its way [Unit: s]
    float StandSpeed = 0.05f;  ///< slower than this the leaf counts as standing [Unit: m/s]

    void fields(Fields& f) override;
    void check(std::vector<std::string>& problems) const override;
    void start() override;
    void update() override;

    bool jaws_solid() const { return jaws_solid_; }

private:
    void keep_jaws(bool standing, const GameObject* player);
    void push_aside(Vec3 moved, float dt, GameObject& player);

    Ref<GameObject> player_;
    float player_half_ = 0.3f;  // half the player's box across, read at the start
    Vec3 last_;
    bool has_last_ = false;
    bool jaws_solid_ = true;
    int side_ = 0;       // the side a push goes to (+1 or -1 along the leaf's crosswise axis), 0: none
    float pushed_to_ = 0;  // where the last push left the player across the leaf
};

}  // namespace qs::game
