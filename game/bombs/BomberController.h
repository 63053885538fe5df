#pragma once
// The C4 bomb's beams: for 1.3 s after the fuse it fires four beams along the bomb's
// forward, backward, left and right axes, redrawn every frame; a guard, a dragon or the
// player in a beam dies. Then the beams and the bomb are removed.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/gfx/gfx.h"
#include "engine/physics/layers.h"
#include "game/level/GameOverController.h"

namespace qs::game {

class BomberController : public Component {
    QS_COMPONENT(BomberController)
public:
    std::uint32_t layerMask = physics::kDefaultRaycastMask;
    // Four templates each, by direction: 0 forward, 1 backward, 2 left, 3 right.
    std::vector<Prefab> beamLineRendererPrefab;
    std::vector<Prefab> beamStartPrefab;
    std::vector<Prefab> beamEndPrefab;
    Ref<GameObject> beamStartF, beamEndF, beamF;
    Ref<LineRenderer> lineF;
    Ref<GameObject> beamStartB, beamEndB, beamB;
    Ref<LineRenderer> lineB;
    Ref<GameObject> beamStartL, beamEndL, beamL;
    Ref<LineRenderer> lineL;
    Ref<GameObject> beamStartR, beamEndR, beamR;
    Ref<LineRenderer> lineR;
    float beamEndOffset = 1.0f;       ///< how far the drawn beam stops short of the hit [Unit: m]
    float textureScrollSpeed = 8.0f;  ///< [Unit: texture widths per second]
    float textureLengthScale = 3.0f;  ///< world length of one texture repeat [Unit: m]
    Ref<GameOverController> GameOverFunctionScript;

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void check(std::vector<std::string>& problems) const override;
    void on_enable() override;
    void start() override;
    void update() override;

    void ShootBeamInForwardDir(GameObject& start, Vec3 dir);
    void ShootBeamInBackwardDir(GameObject& start, Vec3 dir);
    void ShootBeamInLeftDir(GameObject& start, Vec3 dir);
    void ShootBeamInRightDir(GameObject& start, Vec3 dir);
    // Kill routines belong to their victim, not to the bomb: a guard hit in the last
    // moments of firing still dies after the bomb is gone.
    static Routine EnemiesDestroying(Ref<GameObject> Obj);
    static Routine DragonDestroying(Ref<GameObject> Obj);
    void PlayerDeadCalling();
    Routine DestroyBombParticles();
    void DestroyFireParticles();

private:
    struct Beam {
        Ref<GameObject>* start;
        Ref<GameObject>* end;
        Ref<GameObject>* line_object;
        Ref<LineRenderer>* line;
    };
    Beam beam(int direction);
    void shoot(int direction, GameObject& start, Vec3 dir);
    void act_on(GameObject& hit);
    bool player_back_along(Vec3 bomb, Vec3 met);
};

}  // namespace qs::game
