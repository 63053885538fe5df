/*
 * Turns a tapped card over and pays the reward its name stands for. The tap arrives as the
 * clickCard message, grant_of maps cardName to a kind of reward, and val is the amount passed on
 * for it. Cash goes straight to the settings store, while coins and bombs go through the player
 * store's own setters.
 */
#include "game/economy/Card.h"

#include <algorithm>
#include <climits>
#include <string_view>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/core/playerPreferenceManagerScript.h"
#include "game/core/services.h"
#include "game/economy/MagicCardsHandler.h"

namespace qs::game {

namespace {

enum class Grant { none, cash, coins, c4, simple };

// Matches whole names, case included: "Coins50" is coins, "Coins20" is none. The number in a name
// is not read, so it does not affect the amount.
Grant grant_of(std::string_view name) {
    static constexpr std::string_view coins[] = {"Coins10", "Coins50", "Coins100", "Coins500",
                                                 "Coins1000", "Coins2000", "Coins5000"};
    static constexpr std::string_view c4[] = {"1C4_Bomb", "2C4_Bomb", "3C4_Bomb", "4C4_Bomb"};
    static constexpr std::string_view simple[] = {"1SimpleBomb", "2SimpleBomb", "3SimpleBomb", "4SimpleBomb"};
    if (name == "Cash") return Grant::cash;
    for (auto n : coins)
        if (n == name) return Grant::coins;
    for (auto n : c4)
        if (n == name) return Grant::c4;
    for (auto n : simple)
        if (n == name) return Grant::simple;
    return Grant::none;  // "Grenades", "Health" and any other name
}

}  // namespace

bool card_name_is_coins_or_bombs(const std::string& name) {
    Grant g = grant_of(name);
    // Cash is left out here although clickCard pays it.
    return g != Grant::none && g != Grant::cash;
}

void Card::fields(Fields& f) {
    QS_SETTING(f, blankCard);
    QS_SETTING(f, onCard);
    QS_SETTING(f, cardName);
    QS_SETTING(f, cardvalueTxt);
    QS_SETTING(f, val);
}

void Card::messages(Messages& m) { m.method("clickCard", [this] { clickCard(); }); }

void Card::on_enable() {
    if (blankCard) blankCard->set_active(true);
    if (onCard) onCard->set_active(false);
    turned_ = false;
}

void Card::clickCard() {
    Button* cover = blankCard ? blankCard->get_component<Button>() : nullptr;
    // A card grants once: a turned or locked card does nothing, however it is asked.
    if (turned_ || (cover && !cover->interactable)) return;
    // Set before the handler and the store are called, so a second clickCard arriving during those
    // calls stops at the check above.
    turned_ = true;
    if (cover) cover->interactable = false;
    if (blankCard) blankCard->set_active(false);
    if (onCard) onCard->set_active(true);
    // Reported before the reward is looked up, so turning a card whose name grants nothing still
    // counts.
    if (auto* handler = world().find_component<MagicCardsHandler>()) handler->buttonclickCount();
    auto* store = playerPreferenceManagerScript::instance.use();
    if (!store) return;
    auto reward = store->transaction();
    switch (grant_of(cardName)) {
        case Grant::cash: {
            // Kept for its own sake: nothing else in the game reads it.
            // A total at the top of an int stays there rather than wrapping to a debt.
            auto& settings = stored_settings(*this);
            // Summed in 64 bits because an int would overflow before the clamp could act:
            // 2147483647 stored plus a val of 10 makes 2147483657, which is stored as 2147483647.
            const long long sum = static_cast<long long>(settings.get_int("Cash").value_or(0)) + val;
            settings.set_int("Cash", static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
            break;
        }
        case Grant::coins: store->SetTotalGolds(val); break;
        case Grant::c4: store->SetTotalc4_BombInHand(val); break;
        case Grant::simple: store->SetTotalbomb1_InHand(val); break;
        case Grant::none: break;
    }
}

QS_REGISTER_COMPONENT(Card)

}  // namespace qs::game
