#pragma once
// The dragon rig the game's dragons are built on: an animation state machine on the
// dragon's object (pose booleans "Idle", "FlyingIdle", "Flying", fire booleans
// "IdleFire", "IdleFlyFire", "FlyingFire", and "Dead"), a model drawn from primitives
// (DragonFigure, on the rig's fifth child) and this fire component. While a fire boolean
// is on and the dragon is not dead, it breathes flame from its mouth and launches
// fireballs from there along the dragon's facing, one at once and then one every
// launch_interval seconds; it flies them in a straight line and removes each one when
// it meets a wall or has flown its range. What a fireball does on the way is the
// Fireball component's business, not the rig's.
//
//   DragonRig { Muzzle = @Dragon/Muzzle  Breath = @Dragon/Breath  FireballPrefab = "templates/Fireball.tpl" }

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/gfx/gfx.h"

namespace qs::game {

class DragonRig : public Component {
    QS_COMPONENT(DragonRig)
public:
    std::string type = "Mouse";      ///< The rig's build; death settles only a "Mouse" rig's model.
    Ref<GameObject> Muzzle;          ///< Where flame and fireballs leave the mouth.
    Ref<GameObject> Breath;          ///< The flame effect, shown while breathing.
    Ref<LineRenderer> Lane;          ///< Drawn on the floor where its fireballs fly, up to the first wall.
    Prefab FireballPrefab;           ///< Each launch copies it; it carries a Fireball.
    float fireball_speed = 6;        ///< [Unit: m/s] [Limit: > 0]
    float fireball_range = 12;       ///< Flown before it is removed. [Unit: m] [Limit: > 0]
    float launch_interval = 0.4f;    ///< Between launches while fire is on. [Unit: s] [Limit: > 0]
    // How high a flying pose lifts the model. Its fireballs leave the raised mouth and
    // sink to the muzzle's height, the lane where they meet a standing player.
    float hover_height = 0.6f;       ///< [Unit: m]
    bool breathing = false;          ///< A fire boolean is on (state)
    int launched = 0;                ///< Fireballs launched so far (state)

    void fields(Fields& f) override;
    void check(std::vector<std::string>& problems) const override;
    void awake() override;
    void update() override;
    void on_disable() override;

    // True while a fire boolean is on and "Dead" is not.
    bool fire_on() const;
    bool dead() const;
    // In one of the flying poses.
    bool flying() const;
    // Where a fireball launched now would end: at the first wall, or its range.
    float reach() const;
    // The fireballs in flight.
    std::size_t in_flight() const { return flying_.size(); }

private:
    struct Flight {
        Ref<GameObject> ball;
        Vec3 direction;
        float lane = 0;  ///< the height it sinks to [Unit: m]
        float flown = 0;
    };
    void launch();
    void fly(float dt);
    void measure_lane();
    // Its facing on the floor's plane; false when it looks straight up or down.
    bool facing(Vec3& forward) const;
    void show_breath(bool on);

    Ref<Animator> anim_;
    Vec3 breath_at_;  ///< the flame's place when standing
    std::vector<Flight> flying_;
    double since_launch_ = 0;
    bool lane_measured_ = false;
};

// The dragon drawn from primitives: body, neck, horned head, wings, legs and tail, posed
// by the rig's animator (standing, hovering, flying, breathing, dying) and, while the rig
// breathes, a cone of flame from the jaws. It sits on the rig's fifth child, so that
// the rig's death behaviour can settle it.
class DragonFigure : public Drawable {
    QS_COMPONENT(DragonFigure)
public:
    Color body{0.62f, 0.14f, 0.12f, 1};
    Color belly{0.93f, 0.72f, 0.38f, 1};
    Color wing{0.36f, 0.08f, 0.10f, 1};
    Color horn{0.92f, 0.88f, 0.76f, 1};
    Color eye{1.0f, 0.86f, 0.2f, 1};
    Color flame{1.0f, 0.55f, 0.12f, 0.85f};
    float size = 1;  ///< Scale of the whole model; 1 is about 2.4 m nose to tail.

    void fields(Fields& f) override;
    void draw(render::DrawList& list) const override;
};

}  // namespace qs::game
