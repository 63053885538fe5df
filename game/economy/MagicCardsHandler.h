#pragma once
// The magic cards on the level-complete panel: a set of face-down cards is dealt in a
// shuffled order, the player may turn a drawn number of them (1 to 4) for coins, bombs
// or cash, and then the cards lock and the continue button unlocks.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/widgets.h"

namespace qs::game {

class MagicCardsHandler : public Component {
    QS_COMPONENT(MagicCardsHandler)
public:
    // One card set; the sets are indexed by set index.
    struct LevelsMagicCards {
        QS_RECORD(LevelsMagicCards)
        // One card of a set: a card template and the amount it is dealt with.
        struct cards {
            QS_RECORD(cards)
            std::string cardsName;    // the reward name; decides how the amount is printed
            Ref<GameObject> cardObj;  // the card template; it carries a Card
            int values = 0;

            void fields(Fields& f);
        };

        int levelIndex = 0;    // a label for designers; the game does not read it
        int howMuchCards = 0;  // how many entries, from the first, are dealt
        int clickCount = 0;    // cards the player may turn; drawn 1 to 4 when the screen opens
        std::vector<cards> cardsobj;

        void fields(Fields& f);
    };

    int count = 0;                         // cards turned on this screen
    std::vector<Ref<GameObject>> cardsList;  // the chosen set's templates, in deal order
    std::vector<Ref<GameObject>> tempList;   // the copies laid out now
    std::vector<LevelsMagicCards> magicCardsObj;
    Ref<GameObject> parentObj;
    Ref<Button> GameCompleteButton;
    Ref<Text> CardClickCountText;
    int levelIndex = 0;

    void fields(Fields& f) override;
    void messages(Messages& m) override;
    void start() override;

    void initializeCardsList(int levelNum);
    void ForRandomCardClick();
    void shuffleClick();
    void shuffleArray(std::vector<Ref<GameObject>>& arr);
    static void swap(std::vector<Ref<GameObject>>& arr, int a, int b);
    void buttonclickCount();
    void disableAllCards();
    void KrLoGal();

private:
    int set_index_for_this_level();
    void show_count(int n);
    LevelsMagicCards* current_set();
};

}  // namespace qs::game
