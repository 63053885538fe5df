#include "game/bombs/BombPlacingController.h"

#include "engine/core/registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/playerPreferenceManagerScript.h"
#include "game/level/GameManager.h"

namespace qs::game {

namespace {
constexpr float kDropHeight = 1;      ///< where a bomb hangs while its fuse runs [Unit: m]
constexpr float kPlacedLifetime = 3.5f;  ///< a placed bomb is gone this long after [Unit: s]

void refresh_counters() {
    if (auto* gm = GameManager::Instance.use()) gm->UpdateInHandObjects();
}
}  // namespace

void BombPlacingController::fields(Fields& f) {
    QS_SETTING(f, BombPrefab);
    QS_SETTING(f, BombWithMaxRangePrefab);
}

void BombPlacingController::messages(Messages& m) {
    m.method("PlaceBombOnGround", [this] { PlaceBombOnGround(); })
        .method("PlaceBombWithMaxRangeOnGround", [this] { PlaceBombWithMaxRangeOnGround(); })
        .method("PlaceBombOnGroundForTutorial", [this] { PlaceBombOnGroundForTutorial(); })
        .method("PlaceBombWithMaxRangeOnGroundForTutorial", [this] { PlaceBombWithMaxRangeOnGroundForTutorial(); });
}

void BombPlacingController::check(std::vector<std::string>& problems) const {
    if (!BombPrefab) problems.push_back("BombPlacingController: no BombPrefab");
    if (!BombWithMaxRangePrefab) problems.push_back("BombPlacingController: no BombWithMaxRangePrefab");
}

GameObject* BombPlacingController::drop(const Prefab& bomb, Vec3 at) {
    if (!bomb) {
        Log::error("BombPlacingController on '" + object().path() + "' has no bomb template to place");
        return nullptr;
    }
    return &world().instantiate(*bomb.object, {at.x, kDropHeight, at.z}, Quat{});
}

// A count of 0 or less places nothing and stores nothing, however the call was reached
// (a button left clickable, a key, a scene event): the count never goes below 0.
void BombPlacingController::place_from_hand(bool c4) {
    auto* store = playerPreferenceManagerScript::instance.use();
    int in_hand = !store ? 0 : c4 ? store->GetTotalc4_BombInHand() : store->GetTotalbomb1_InHand();
    if (in_hand <= 0) {
        refresh_counters();
        return;
    }
    if (c4) store->SetTotalc4_BombInHand(-1);
    else store->SetTotalbomb1_InHand(-1);
    refresh_counters();
    // Both kinds drop where the placer stands in the world: on a raft or a moving platform
    // its local position is relative to the carrier and would put the bomb far away.
    GameObject* b = drop(c4 ? BombWithMaxRangePrefab : BombPrefab, object().position());
    if (b) world().destroy(*b, kPlacedLifetime);
}

void BombPlacingController::PlaceBombOnGround() { place_from_hand(false); }

void BombPlacingController::PlaceBombWithMaxRangeOnGround() { place_from_hand(true); }

void BombPlacingController::PlaceBombOnGroundForTutorial() {
    refresh_counters();
    drop(BombPrefab, object().position());
}

void BombPlacingController::PlaceBombWithMaxRangeOnGroundForTutorial() {
    refresh_counters();
    drop(BombWithMaxRangePrefab, object().position());
}

QS_REGISTER_COMPONENT(BombPlacingController)

}  // namespace qs::game
