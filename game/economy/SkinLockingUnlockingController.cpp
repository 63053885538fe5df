#include "game/economy/SkinLockingUnlockingController.h"

#include "engine/core/registry.h"
#include "game/core/services.h"
#include "game/economy/wallet.h"
#include "game/flow/TapNotice.h"

namespace qs::game {

void SkinLockingUnlockingController::fields(Fields& f) {
    QS_SETTING(f, SkinButtons);
    QS_SETTING(f, PriceImage);
}

void SkinLockingUnlockingController::messages(Messages& m) {
    m.method_with<int>("SkinClickEvents", [this](int n) { SkinClickEvents(n); })
        .method_with<int>("BuyPlayerSkin", [this](int n) { BuyPlayerSkin(n); })
        .method("CheckLockingUnLockingSkin", [this] { CheckLockingUnLockingSkin(); });
}

void SkinLockingUnlockingController::start() {
    economy::grant_free_skins();
    CheckLockingUnLockingSkin();
}

void SkinLockingUnlockingController::SkinClickEvents(int name) {
    if (name == 0) UnlockSkinThroughCoins(1, 10000);
    else if (name == 1) UnlockSkinThroughCoins(2, 15000);
}

void SkinLockingUnlockingController::UnlockSkinThroughCoins(int SkinNo, int CoinsComsumed) {
    // Whether the skin is owned already is not asked here: an owned skin's buy button
    // cannot be tapped.
    auto purchase = stored_settings(*this).transaction();
    if (economy::spend_coins(CoinsComsumed)) BuyPlayerSkin(SkinNo);
    else say_on(object(), economy::kCoinsShort);
}

void SkinLockingUnlockingController::BuyPlayerSkin(int SkinNo) {
    economy::set_skin_owned(SkinNo);
    CheckLockingUnLockingSkin();
}

void SkinLockingUnlockingController::CheckLockingUnLockingSkin() {
    for (std::size_t s = 0; s < SkinButtons.size() && s < economy::kSkinCount - 1; ++s) {
        bool owned = economy::skin_owned(static_cast<int>(s) + 1);
        if (owned && s < PriceImage.size() && PriceImage[s]) PriceImage[s]->set_active(false);
        // OWNED shows only once it is: under a price tag it would show through any gap.
        if (s < PriceImage.size() && PriceImage[s] && PriceImage[s]->parent())
            if (GameObject* label = PriceImage[s]->parent()->find("Owned")) label->set_active(owned);
        // A locked slot's tag stays as the scene set it.
        if (SkinButtons[s]) SkinButtons[s]->interactable = !owned;
    }
}

QS_REGISTER_COMPONENT(SkinLockingUnlockingController)

}  // namespace qs::game
