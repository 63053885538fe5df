/*
 * Sells bomb packs by button number, taking the coins and adding the bombs inside one
 * stored-settings transaction, or showing a notice when the coins fall short.
 */
#include "game/economy/StoreController.h"

#include "engine/core/registry.h"
#include "game/core/playerPreferenceManagerScript.h"
#include "game/core/services.h"
#include "game/economy/wallet.h"
#include "game/flow/TapNotice.h"

namespace qs::game {

void StoreController::messages(Messages& m) {
    m.method_with<int>("ClickEvents", [this](int n) { ClickEvents(n); });
}

void StoreController::ClickEvents(int name) {
    struct Pack {
        bool c4;
        int bombs, price;
    };
    // Indexed by the button number, so the order matters: button 1 sells 20 simple bombs for 6000
    // coins, and button 4 sells 20 C4 bombs for 12000.
    static constexpr Pack packs[] = {{false, 5, 2000}, {false, 20, 6000}, {false, 50, 10000},
                                     {true, 5, 4000},  {true, 20, 12000}, {true, 50, 20000}};
    if (name < 0 || name >= static_cast<int>(std::size(packs))) return;
    const Pack& p = packs[name];
    if (p.c4) AwardC4_BombThroughCoins(p.bombs, p.price);
    else AwardC1_BombThroughCoins(p.bombs, p.price);
}

void StoreController::AwardC1_BombThroughCoins(int C1Bomb_Amount, int CoinsComsumed) {
    // Held until the method returns, so that the payment and the bombs belong to the same
    // transaction.
    auto purchase = stored_settings(*this).transaction();
    if (economy::spend_coins(CoinsComsumed)) playerPreferenceManagerScript::instance.get()->SetTotalbomb1_InHand(C1Bomb_Amount);
    else say_on(object(), economy::kCoinsShort);
}

void StoreController::AwardC4_BombThroughCoins(int C4Bomb_Amount, int CoinsComsumed) {
    auto purchase = stored_settings(*this).transaction();
    // spend_coins returns true only when it found the store, so the pointer is used here without a
    // test of its own.
    if (economy::spend_coins(CoinsComsumed)) playerPreferenceManagerScript::instance.get()->SetTotalc4_BombInHand(C4Bomb_Amount);
    else say_on(object(), economy::kCoinsShort);
}

QS_REGISTER_COMPONENT(StoreController)

}  // namespace qs::game
