/*
 * Deals a set of magic cards, counts the turns the player takes and unlocks the continue button
 * when they are used up. On start a set index is chosen, that set's templates are labelled and
 * gathered in cardsList, and shuffleClick lays copies out into tempList. ForRandomCardClick then
 * draws the number of turns, which it stores in the set's clickCount. Each buttonclickCount call
 * adds one to count until it reaches clickCount. The deal must come before the draw, because the
 * draw is capped by the size of tempList.
 */
#include "game/economy/MagicCardsHandler.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/playerPreferenceManagerScript.h"
#include "game/economy/Card.h"
#include "game/economy/CardsShuffle.h"
#include "game/level/GameManager.h"

namespace qs::game {

void MagicCardsHandler::LevelsMagicCards::cards::fields(Fields& f) {
    QS_SETTING(f, cardsName);
    QS_SETTING(f, cardObj);
    QS_SETTING(f, values);
}

void MagicCardsHandler::LevelsMagicCards::fields(Fields& f) {
    QS_SETTING(f, levelIndex);
    QS_SETTING(f, howMuchCards, .min = 0);
    QS_SETTING(f, clickCount, .min = 0);
    QS_SETTING(f, cardsobj);
}

void MagicCardsHandler::fields(Fields& f) {
    QS_STATE(f, count);
    QS_STATE(f, cardsList);
    QS_STATE(f, tempList);
    QS_SETTING(f, magicCardsObj);
    QS_SETTING(f, parentObj);
    QS_SETTING(f, GameCompleteButton);
    QS_SETTING(f, CardClickCountText);
    QS_STATE(f, levelIndex);
}

void MagicCardsHandler::messages(Messages& m) {
    m.method("shuffleClick", [this] { shuffleClick(); })
        .method("KrLoGal", [this] { KrLoGal(); })
        .method("ForRandomCardClick", [this] { ForRandomCardClick(); });
}

// The button is locked before the draw, since a draw capped to 0 turns unlocks it again at once;
// locking it last would undo that.
void MagicCardsHandler::start() {
    initializeCardsList(set_index_for_this_level());
    if (GameCompleteButton) GameCompleteButton->interactable = false;
    ForRandomCardClick();
}

int MagicCardsHandler::set_index_for_this_level() {
    GameManager* manager = GameManager::Instance.get();
    auto* store = playerPreferenceManagerScript::instance.use();
    int level = manager ? manager->CurrentLev : 0;
    // Below level 29 the stored selection picks the set, with 0 standing in when there is no
    // store. From level 29 on the set is drawn at random, and index 0 is left out of the draw.
    int index = level < 29 ? (store ? store->GetCurrentSelectedLevel() : 0)
                           : world().random().range(1, 28);  // 1 to 27, both included
    const int sets = static_cast<int>(magicCardsObj.size());
    if (index >= 0 && index < sets) return index;
    // A selected level the sets do not reach (or a stored value from outside the
    // game) must still deal cards the player can turn, or the panel never lets go.
    if (sets == 0) {
        Log::warning("There are no magic card sets on '" + object().path() + "'");
        return index;
    }
    // The remainder of a negative number is negative in C++, so the number of sets is added before
    // the second remainder. With 28 sets, 30 becomes 2 and -1 becomes 27.
    int fallback = (index % sets + sets) % sets;
    Log::warning("There is no magic card set " + std::to_string(index) + "; dealing set " + std::to_string(fallback));
    return fallback;
}

// Gives null when levelIndex lies outside the sets, which happens when there are none, so callers
// test the result before using it.
MagicCardsHandler::LevelsMagicCards* MagicCardsHandler::current_set() {
    if (levelIndex < 0 || static_cast<std::size_t>(levelIndex) >= magicCardsObj.size()) return nullptr;
    return &magicCardsObj[static_cast<std::size_t>(levelIndex)];
}

void MagicCardsHandler::initializeCardsList(int levelNum) {
    levelIndex = levelNum;
    cardsList.clear();
    if (LevelsMagicCards* set = current_set()) {
        // A negative howMuchCards is raised to 0 before the cast, which would otherwise turn it
        // into a huge unsigned number.
        std::size_t n = static_cast<std::size_t>(std::max(set->howMuchCards, 0));
        if (n > set->cardsobj.size()) {
            Log::warning("Magic card set " + std::to_string(levelNum) + " deals " + std::to_string(n) + " cards but lists " +
                         std::to_string(set->cardsobj.size()));
            n = set->cardsobj.size();
        }
        // Every template is labelled before any copy is made, so a template listed
        // twice shows the later amount on both copies.
        for (std::size_t i = 0; i < n; ++i) {
            const auto& entry = set->cardsobj[i];
            Card* card = entry.cardObj ? entry.cardObj->get_component<Card>() : nullptr;
            if (!card) {
                Log::warning("Magic card set " + std::to_string(levelNum) + ", card " + std::to_string(i) +
                             ": the template carries no Card");
                // The skipped entry never reaches cardsList, so fewer cards than howMuchCards can
                // be dealt; the draw of turns allows for this by counting the copies.
                continue;
            }
            // An amount of 50 reads "$50" for Cash and "50" for coins or bombs. Under another name
            // the template keeps its own text and val, but it is still dealt.
            if (entry.cardsName == "Cash") {
                if (card->cardvalueTxt) card->cardvalueTxt->text = "$" + std::to_string(entry.values);
                card->val = entry.values;
            } else if (card_name_is_coins_or_bombs(entry.cardsName)) {
                if (card->cardvalueTxt) card->cardvalueTxt->text = std::to_string(entry.values);
                card->val = entry.values;
            }
            cardsList.push_back(entry.cardObj);
        }
    }
    shuffleClick();
}

// Draws the turns and caps them at the cards on the table: a draw of 4 over 3 copies allows 3.
// With no copies the draw becomes 0, and the screen is released here because no turn will ever
// come to release it.
void MagicCardsHandler::ForRandomCardClick() {
    int drawn = world().random().range(1, 5);  // 1 to 4, both included
    LevelsMagicCards* set = current_set();
    int dealt = static_cast<int>(tempList.size());
    if (drawn > dealt) {
        // More turns than cards would keep the continue button locked for ever.
        Log::warning("Magic card set " + std::to_string(levelIndex) + " deals " + std::to_string(dealt) +
                     " cards, fewer than the " + std::to_string(drawn) + " turns drawn; allowing " + std::to_string(dealt));
        drawn = dealt;
    }
    if (set) set->clickCount = drawn;
    show_count(drawn);
    if (drawn == 0) {
        disableAllCards();
        if (GameCompleteButton) GameCompleteButton->interactable = true;
    }
}

// Deals again from the templates already in cardsList, without labelling them anew. Without
// parentObj nothing is laid out and tempList stays empty, which later caps the draw at 0.
void MagicCardsHandler::shuffleClick() {
    count = 0;
    if (parentObj) clear_cards(world(), *parentObj);
    tempList.clear();
    shuffleArray(cardsList);
    if (parentObj) lay_out_cards(world(), cardsList, *parentObj, &tempList);
}

void MagicCardsHandler::shuffleArray(std::vector<Ref<GameObject>>& arr) {
    // Each position but the last is exchanged once with one drawn from the whole list.
    const int n = static_cast<int>(arr.size());
    if (n < 2) return;
    // The upper bound n is excluded, so a position may also be exchanged with itself. For three
    // cards, position 0 and then position 1 are each exchanged with one of positions 0 to 2.
    for (int i = 1; i < n; ++i) swap(arr, i - 1, world().random().range(0, n));
}

void MagicCardsHandler::swap(std::vector<Ref<GameObject>>& arr, int a, int b) {
    std::swap(arr[static_cast<std::size_t>(a)], arr[static_cast<std::size_t>(b)]);
}

// With 3 turns allowed the text goes to 2, 1 and 0, and the third call locks the cards. The text
// is written before disableAllCards, which sets count back to 0.
void MagicCardsHandler::buttonclickCount() {
    LevelsMagicCards* set = current_set();
    int allowed = set ? set->clickCount : 0;
    ++count;
    show_count(allowed - count);
    if (count == allowed) {
        disableAllCards();
        if (GameCompleteButton) GameCompleteButton->interactable = true;
    }
}

void MagicCardsHandler::disableAllCards() {
    count = 0;
    for (auto& copy : tempList) {
        // The cover button is looked for on the copy's first child; copies that are gone or have
        // no child are passed over.
        if (!copy || copy->child_count() == 0) continue;
        if (auto* cover = copy->child(0).get_component<Button>()) cover->interactable = false;
    }
}

void MagicCardsHandler::KrLoGal() {
    LevelsMagicCards* set = current_set();
    show_count((set ? set->clickCount : 0) - count);
}

void MagicCardsHandler::show_count(int n) {
    if (CardClickCountText) CardClickCountText->text = "You Have " + std::to_string(n) + " Magic Card To Open";
}

QS_REGISTER_COMPONENT(MagicCardsHandler)

}  // namespace qs::game
