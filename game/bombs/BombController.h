#pragma once
// The simple bomb: armed by the player's touch, it counts "1" to "4" with a beep and a
// blink, then blasts 1.3 s after arming. Guards and dragons that touch its range while it
// is armed, up to the blast, die 1.1 s after the first of them touched; the player dies
// only if still in range at the blast.

#include <vector>

#include "engine/core/component.h"
#include "engine/gfx/gfx.h"
#include "game/level/GameOverController.h"

namespace qs::game {

class BombController : public Component {
    QS_COMPONENT(BombController)
public:
    bool IsBombReady = false;
    bool PlayerInBombRange = false;
    Prefab ExplosionParticle;
    Ref<GameObject> BombRangeParticle;
    Ref<GameOverController> GameOverFunctionScript;
    Ref<TextMesh> BombCounting;
    std::vector<Ref<GameObject>> Enemy;   ///< guards marked for death, in the order met
    std::vector<Ref<GameObject>> dEnemy;  ///< dragons marked for death
    bool isenemyDead = false;
    bool isDragonenemyDead = false;
    bool expl = false;

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void check(std::vector<std::string>& problems) const override;
    void awake() override;
    void on_enable() override;
    void on_disable() override;
    void late_update() override;
    void on_trigger_enter(Collider& other) override;
    void on_trigger_stay(Collider& other) override;
    void on_trigger_exit(Collider& other) override;

    void SetRadiusOfBomb();
    Routine Explosion();
    Routine EnemyDead();
    Routine DragonEnemyDead();

private:
    void mark_enemy(Collider& other);
    void blink(bool on);
    void show(const char* digit);

    bool removal_scheduled_ = false;  // the earliest removal wins; later ones change nothing
    bool blasted_ = false;  // after the blast its spot is harmless: no guard is marked any more
};

}  // namespace qs::game
