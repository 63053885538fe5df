/*
 * Checks the panel of face-down cards that hands out cash, coins and bombs, and the plain dealer
 * that lays out copies of cards. Most tests load the small scene in kScreen through CardScreen,
 * which stores the chosen level, opens the scene and runs one frame so that the deal is done. They
 * then tap covers and read the outcome from the settings store, the handler's counters and the
 * scene's texts. The last two tests use the GamePlay scene instead, where activating the
 * level-complete panel starts the deal. Random draws come from a seeded world, so each run repeats
 * exactly.
 */
#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "engine/ui/widgets.h"
#include "game/economy/Card.h"
#include "game/economy/CardsShuffle.h"
#include "game/economy/MagicCardsHandler.h"
#include "game/register.h"
#include "platform/memory_settings_store.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

// A card screen of our own: set 0 deals four cards, set 1 lists one template twice, set
// 2 has fewer cards than turns can be drawn.
const char* kScreen = R"(
object Progress { playerPreferenceManagerScript { } }
object Panel {
    RectTransform { size = (0, 0) }
    MagicCardsHandler {
        parentObj = @Panel/Row
        CardClickCountText = @Panel/Count:Text
        GameCompleteButton = @Panel/Next:Button
        magicCardsObj = [
            { howMuchCards = 4 cardsobj = [
                { cardsName = "Cash" cardObj = @Panel/Templates/Cash values = 250 }
                { cardsName = "Coins500" cardObj = @Panel/Templates/Coins values = 300 }
                { cardsName = "Health" cardObj = @Panel/Templates/Health values = 40 }
                { cardsName = "3C4_Bomb" cardObj = @Panel/Templates/C4 values = 2 }
                { cardsName = "Coins10" cardObj = @Panel/Templates/Coins values = 1 }
            ] }
            { howMuchCards = 4 cardsobj = [
                { cardsName = "Coins100" cardObj = @Panel/Templates/Coins values = 100 }
                { cardsName = "Coins100" cardObj = @Panel/Templates/Coins values = 700 }
                { cardsName = "4SimpleBomb" cardObj = @Panel/Templates/Bombs values = 4 }
                { cardsName = "Cash" cardObj = @Panel/Templates/Cash values = 5 }
            ] }
            { howMuchCards = 9 cardsobj = [
                { cardsName = "Coins50" cardObj = @Panel/Templates/Coins values = 50 }
            ] }
        ]
    }
    object Row { RectTransform { size = (600, 200) } GridLayoutGroup { cellSize = (100, 150) constraintCount = 6 } }
    object Count { RectTransform { } Text { } }
    object Next { RectTransform { } Button { } }
    object Templates {
        active = false
        object Cash { RectTransform { } Card { blankCard = @Panel/Templates/Cash/Card onCard = @Panel/Templates/Cash/Face cardName = "Cash" cardvalueTxt = @Panel/Templates/Cash/Face/Value:Text }
            object Card { RectTransform { } Button { onClick = [ { target = @Panel/Templates/Cash:Card, method = "clickCard" } ] } }
            object Face { RectTransform { } object Value { RectTransform { } Text { text = "?" } } } }
        object Coins { RectTransform { } Card { blankCard = @Panel/Templates/Coins/Card onCard = @Panel/Templates/Coins/Face cardName = "Coins100" cardvalueTxt = @Panel/Templates/Coins/Face/Value:Text }
            object Card { RectTransform { } Button { onClick = [ { target = @Panel/Templates/Coins:Card, method = "clickCard" } ] } }
            object Face { RectTransform { } object Value { RectTransform { } Text { text = "?" } } } }
        object Health { RectTransform { } Card { blankCard = @Panel/Templates/Health/Card onCard = @Panel/Templates/Health/Face cardName = "Health" cardvalueTxt = @Panel/Templates/Health/Face/Value:Text val = 40 }
            object Card { RectTransform { } Button { onClick = [ { target = @Panel/Templates/Health:Card, method = "clickCard" } ] } }
            object Face { RectTransform { } object Value { RectTransform { } Text { text = "+1 life" } } } }
        object C4 { RectTransform { } Card { blankCard = @Panel/Templates/C4/Card onCard = @Panel/Templates/C4/Face cardName = "1C4_Bomb" cardvalueTxt = @Panel/Templates/C4/Face/Value:Text }
            object Card { RectTransform { } Button { onClick = [ { target = @Panel/Templates/C4:Card, method = "clickCard" } ] } }
            object Face { RectTransform { } object Value { RectTransform { } Text { text = "?" } } } }
        object Bombs { RectTransform { } Card { blankCard = @Panel/Templates/Bombs/Card onCard = @Panel/Templates/Bombs/Face cardName = "2SimpleBomb" cardvalueTxt = @Panel/Templates/Bombs/Face/Value:Text }
            object Card { RectTransform { } Button { onClick = [ { target = @Panel/Templates/Bombs:Card, method = "clickCard" } ] } }
            object Face { RectTransform { } object Value { RectTransform { } Text { text = "?" } } } }
    }
}
)";

// Owns the store and the world for one test. Its accessors dereference what they find without a
// check, so a test must assert `ok` before it uses them.
class CardScreen {
public:
    // The screen opens with set `selected` chosen (the stored selected level).
    explicit CardScreen(int selected, std::uint64_t seed = 1) : world(seed) {
        Log::set_echo(false);
        // The order matters: components are registered before the scene text that names them is
        // parsed, and the level is stored before the scene opens, so the handler finds it when it
        // chooses a set.
        register_game_components();
        world.set_service<platform::SettingsStore>(&settings);
        settings.set_int("CurrentSelectedLevel", selected);
        world.add_scene({"Cards", 0, "", [](World& w, Scene& s) { return load_scene_text(w, s, kScreen, "cards.scene"); }});
        ok = world.open_scene_now("Cards");
        // The cards are dealt by the time this frame ends. Without it tempList could not be relied
        // on in the tests.
        if (ok) world.frame(1.0 / 60);
    }
    MagicCardsHandler& handler() { return *world.find("Panel")->get_component<MagicCardsHandler>(); }
    // The index is a place in tempList, the dealt copies, and not a place in the set's list. Use
    // dealt() to reach the copy of a given template.
    Card& card(std::size_t i) { return *handler().tempList[i]->get_component<Card>(); }
    // Relies on each template in kScreen listing its `Card` object, the one with the Button, as
    // its first child. A template with `Face` first would break this.
    Button& cover(std::size_t i) { return *handler().tempList[i]->child(0).get_component<Button>(); }
    Button& next() { return *world.find("Panel/Next")->get_component<Button>(); }
    std::string count_text() { return world.find("Panel/Count")->get_component<Text>()->text; }
    std::string face(std::size_t i) { return card(i).cardvalueTxt->text; }
    // An absent key reads as 0 here, so a check for 0 means "nothing granted" whether or not the
    // key was ever written.
    int setting(const char* key) { return settings.get_int(key).value_or(0); }
    // The dealt card that came from the template of that name.
    std::size_t dealt(const std::string& template_name) {
        // Matches the start of the name, so a copy may carry a suffix after its template's name.
        // The first match wins: with set 1, which can deal two Coins copies, the second is not
        // reachable this way.
        for (std::size_t i = 0; i < handler().tempList.size(); ++i)
            if (handler().tempList[i]->name().rfind(template_name, 0) == 0) return i;
        // ADD_FAILURE does not end the test. The caller goes on with card 0, so later failures may
        // only follow from this one.
        ADD_FAILURE() << "no " << template_name << " card dealt";
        return 0;
    }

    // Declared before the world because the world is given its address as a service. Members are
    // destroyed in reverse order, so the store outlives the world.
    platform::MemorySettingsStore settings;
    World world;
    bool ok = false;
};

TEST(MagicCards, FourCardsTwoTurnsLockTheRestAndUnlockNext) {
    CardScreen s(0);
    ASSERT_TRUE(s.ok);
    auto& h = s.handler();
    // Set 0 lists five entries. The fifth, Coins10, shares the Coins template and has the value 1,
    // so dealing it would also disturb the 300 coins expected further down.
    ASSERT_EQ(h.tempList.size(), 4u) << "howMuchCards deals the first four";
    EXPECT_FALSE(s.next().interactable);
    // The number of turns is drawn at random, so only its range of 1 to 4 can be checked, and the
    // text is built from the number found.
    int drawn = h.magicCardsObj[0].clickCount;
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, 4);
    EXPECT_EQ(s.count_text(), "You Have " + std::to_string(drawn) + " Magic Card To Open");

    // Fixes the turns at two whatever was drawn. The handler reads clickCount when a card is
    // turned, so the change takes effect after the deal: the text goes to 2 - 1 = 1, then to 2 - 2
    // = 0.
    h.magicCardsObj[0].clickCount = 2;
    ASSERT_TRUE(s.cover(s.dealt("Cash")).click());
    EXPECT_EQ(s.setting("Cash"), 250) << "granted at the moment of the turn";
    EXPECT_EQ(s.count_text(), "You Have 1 Magic Card To Open");
    EXPECT_FALSE(s.next().interactable);
    ASSERT_TRUE(s.cover(s.dealt("Coins")).click());
    EXPECT_EQ(s.setting("totalGolds"), 300);
    EXPECT_EQ(s.count_text(), "You Have 0 Magic Card To Open");
    EXPECT_TRUE(s.next().interactable);
    // Covers all four cards, the two already turned as well as the two still face down.
    for (std::size_t i = 0; i < 4; ++i) EXPECT_FALSE(s.cover(i).interactable) << "card " << i;
    // A locked button's click() returns false and runs no handler, so the C4 card's 2 bombs must
    // not arrive.
    EXPECT_FALSE(s.cover(s.dealt("C4")).click());
    EXPECT_EQ(s.setting("c4bombinhand"), 0);
    EXPECT_EQ(h.count, 0) << "locking the cards sets the count back";
}

TEST(MagicCards, FacesShowTheirAmountsAndHealthCountsAsATurnButGrantsNothing) {
    CardScreen s(0);
    ASSERT_TRUE(s.ok);
    // Each kind of card prints its amount in its own way: cash with a dollar sign, coins and C4 as
    // the bare number.
    EXPECT_EQ(s.face(s.dealt("Cash")), "$250");
    EXPECT_EQ(s.face(s.dealt("Coins")), "300") << "the digits of Coins500 are only a label";
    EXPECT_EQ(s.face(s.dealt("C4")), "2");
    EXPECT_EQ(s.face(s.dealt("Health")), "+1 life") << "a name that prints nothing keeps the scene's face";

    // Four turns leave room for the two this test uses. A drawn value of 1 or 2 would lock the
    // screen on the way and set count back to 0, which would spoil the checks on count.
    s.handler().magicCardsObj[0].clickCount = 4;
    std::size_t health = s.dealt("Health");
    ASSERT_TRUE(s.cover(health).click());
    EXPECT_EQ(s.handler().count, 1);
    EXPECT_FALSE(s.card(health).blankCard->active_self());
    EXPECT_TRUE(s.card(health).onCard->active_self());
    // The four keys are those the cash, coin, C4 and simple bomb cards would add to. All must stay
    // untouched by a health card.
    for (const char* key : {"Cash", "totalGolds", "c4bombinhand", "totalbomb1_inhand"}) EXPECT_EQ(s.setting(key), 0) << key;
    // However it is asked, a turned card grants once.
    s.card(s.dealt("C4")).clickCard();
    // Calls the Card directly, past its button, so the guard against a second turn has to be in
    // the card's own path. A repeat that counted would give 4 bombs and a count of 3.
    s.card(s.dealt("C4")).clickCard();
    EXPECT_EQ(s.setting("c4bombinhand"), 2);
    EXPECT_EQ(s.handler().count, 2);
}

TEST(MagicCards, ACashTotalAtTheTopOfAnIntStaysThere) {
    CardScreen s(0);
    ASSERT_TRUE(s.ok);
    // The Cash card adds 250, which passes the limit by 150. The sum has to stop at the maximum,
    // because a wrapped one would be negative.
    s.settings.set_int("Cash", std::numeric_limits<int>::max() - 100);
    s.handler().magicCardsObj[0].clickCount = 4;
    ASSERT_TRUE(s.cover(s.dealt("Cash")).click());
    EXPECT_EQ(s.setting("Cash"), std::numeric_limits<int>::max()) << "not wrapped to a debt";
}

// Both Coins100 entries point at one template object, so they cannot keep separate amounts. The
// later 700 replaces the 100 on both copies, and turning both gives 700 + 700 = 1400, not 800.
TEST(MagicCards, ATemplateListedTwiceShowsAndGrantsTheLaterAmountOnBothCopies) {
    CardScreen s(1);
    ASSERT_TRUE(s.ok);
    auto& h = s.handler();
    ASSERT_EQ(h.tempList.size(), 4u);
    // Both coin cards must be turnable. With a single drawn turn the second cover would already be
    // locked and its click would fail.
    h.magicCardsObj[1].clickCount = 4;
    int coin_cards = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        if (s.card(i).cardName != "Coins100") continue;
        ++coin_cards;
        EXPECT_EQ(s.face(i), "700");
        ASSERT_TRUE(s.cover(i).click());
    }
    // Keeps the loop honest: had no card matched the name, the checks inside it would never have
    // run.
    EXPECT_EQ(coin_cards, 2);
    EXPECT_EQ(s.setting("totalGolds"), 1400);
}

TEST(MagicCards, AMissingSetOrTooFewCardsNeverLocksTheScreen) {
    struct Case {
        int selected;
        int dealt_set;
        std::size_t cards;
        const char* warning;
    };
    // kScreen has three sets, and the expected fallback is the remainder: 7 % 3 = 1 and 11 % 3 =
    // 2. The last case selects a set that exists but asks for 9 cards from a list of one, so one
    // card is dealt.
    const Case cases[] = {
        {7, 1, 4, "There is no magic card set 7; dealing set 1"},
        {11, 2, 1, "There is no magic card set 11; dealing set 2"},  // a negative one reads absent at the store
        {2, 2, 1, "Magic card set 2 deals 9 cards but lists 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        // Must exist before the screen, since the warnings are logged while the scene opens and
        // deals.
        LogCapture log;
        CardScreen s(c.selected);
        ASSERT_TRUE(s.ok);
        auto& h = s.handler();
        EXPECT_EQ(h.levelIndex, c.dealt_set);
        ASSERT_EQ(h.tempList.size(), c.cards);
        EXPECT_EQ(log.count(c.warning), 1);
        int allowed = h.magicCardsObj[static_cast<std::size_t>(c.dealt_set)].clickCount;
        // Next unlocks only once the allowed turns are used up. With more turns than cards that
        // point could never be reached, and the player would be stuck on the panel.
        EXPECT_LE(allowed, static_cast<int>(c.cards)) << "never more turns than cards";
        for (int i = 0; i < allowed; ++i) ASSERT_TRUE(s.cover(static_cast<std::size_t>(i)).click());
        EXPECT_TRUE(s.next().interactable);
    }
}

TEST(MagicCards, BothShufflesAreTheirOwnAndDrawFromTheWorldsGenerator) {
    // The card screen exchanges positions 0 to n-2 with a drawn one; the plain dealer
    // exchanges every position, the last too. Neither is the Fisher-Yates shuffle.
    World world(3);
    GameObject& o = world.create_object("Dealer");
    auto& handler = o.add_component<MagicCardsHandler>();
    auto& dealer = o.add_component<CardsShuffle>();
    // Owns the detached cards. `list` only refers to them, so this vector has to live as long as
    // the lists made from it.
    std::vector<std::unique_ptr<GameObject>> cards;
    std::vector<Ref<GameObject>> list;
    for (int i = 0; i < 5; ++i) {
        cards.push_back(world.create_detached("c" + std::to_string(i)));
        list.push_back(*cards.back());
    }
    // Has the same seed as the world, so it gives the same numbers in the same order. One draw too
    // many or too few in either shuffle puts the two out of step and fails the rounds after it.
    Random twin(3);
    for (int round = 0; round < 50; ++round) {
        auto a = list, expected_a = list;
        handler.shuffleArray(a);
        // Here i - 1 runs over positions 0 to 3, while the drawn partner can be any of the five.
        // That makes four draws against the dealer's five, or nine a round.
        for (int i = 1; i < 5; ++i) std::swap(expected_a[static_cast<std::size_t>(i - 1)], expected_a[static_cast<std::size_t>(twin.range(0, 5))]);
        EXPECT_EQ(a, expected_a) << "round " << round;
        auto b = list, expected_b = list;
        dealer.shuffleArray(b);
        for (int i = 0; i < 5; ++i) std::swap(expected_b[static_cast<std::size_t>(i)], expected_b[static_cast<std::size_t>(twin.range(0, 5))]);
        EXPECT_EQ(b, expected_b) << "round " << round;
    }
    std::vector<Ref<GameObject>> one{list[0]};
    handler.shuffleArray(one);  // fewer than two cards: no draw at all
    // Equal next numbers show that the one-card shuffle took nothing from the generator, and that
    // both sides drew equally often over the 50 rounds.
    EXPECT_EQ(world.random().next_u32(), twin.next_u32());
}

TEST(MagicCards, ThePlainDealerLaysOutACopyOfEachCardAndDealsAgainOnDemand) {
    CardScreen s(0);
    ASSERT_TRUE(s.ok);
    GameObject& table = s.world.create_object("Table");
    auto& dealer = table.add_component<CardsShuffle>();
    // The parent and the cards are set before the next frame, because that frame does the dealing.
    dealer.parentObj = table;
    for (const char* t : {"Cash", "Coins", "C4"}) dealer.obj.push_back(s.world.find(std::string("Panel/Templates/") + t));
    s.world.frame(1.0 / 60);  // its first frame lays the cards out
    ASSERT_EQ(table.child_count(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // The templates lie under an inactive object, so this also shows that the copies are
        // placed under the table and switched on.
        EXPECT_TRUE(table.child(i).active_in_hierarchy());
        EXPECT_EQ(table.child(i).local_scale().x, 1);
        EXPECT_TRUE(table.child(i).get_component<Card>()->blankCard->active_self()) << "dealt face down";
    }
    dealer.shuffleClick();
    s.world.frame(1.0 / 60);
    // Three children and not six: dealing again replaces the earlier copies. The count is taken
    // after a frame has passed.
    EXPECT_EQ(table.child_count(), 3u) << "the old copies go, the new ones stay";
}

// The shipped panel: the set is the level the player goes on to, below level 29; from 29
// on, a set from 1 to 27.
TEST(MagicCards, TheShippedPanelPicksItsSetByTheLevel) {
    // Stage 28 is the upper edge of the direct choice: it leads to set 29, the last of the thirty
    // in the panel.
    for (int stage : {0, 5, 28}) {
        SCOPED_TRACE(stage);
        testing::GameRun run("GamePlay", stage);
        run.frames(1);
        // Stored after the scene has started but before the panel is activated, since activation
        // is when the set is chosen.
        run.settings().set_int("CurrentSelectedLevel", stage + 1);
        run.find("Hud/LevelCompletePanel")->set_active(true);
        run.frames(1);
        auto* h = run.world().find_component<MagicCardsHandler>();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->levelIndex, stage + 1);
        EXPECT_GE(h->tempList.size(), 4u);
        EXPECT_FALSE(run.find("Hud/LevelCompletePanel/Box/Next")->get_component<Button>()->interactable);
    }
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // The stages cycle through 30, 31 and 29 as the seed goes 1, 2, 3, so the edge at 29 is
        // among them.
        testing::GameRun run("GamePlay", 29 + static_cast<int>(seed % 3), seed);
        run.frames(1);
        run.settings().set_int("CurrentSelectedLevel", 2);  // not what decides here
        run.find("Hud/LevelCompletePanel")->set_active(true);
        run.frames(1);
        int set = run.world().find_component<MagicCardsHandler>()->levelIndex;
        EXPECT_GE(set, 1);
        EXPECT_LE(set, 27);
        seen.insert(set);
    }
    // A choice that followed the stored level would give set 2 each time. More than five different
    // sets over forty fixed seeds shows a real draw, without asking for all 27.
    EXPECT_GT(seen.size(), 5u);
}

TEST(MagicCards, EveryShippedSetDealsAtLeastFourCards) {
    testing::GameRun run("GamePlay", 0);
    run.frames(1);
    run.find("Hud/LevelCompletePanel")->set_active(true);
    run.frames(1);
    auto* h = run.world().find_component<MagicCardsHandler>();
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(h->magicCardsObj.size(), 30u);
    for (std::size_t i = 0; i < h->magicCardsObj.size(); ++i) {
        const auto& set = h->magicCardsObj[i];
        // The smaller of the two numbers is what gets dealt, so a large howMuchCards does not make
        // up for a short list.
        EXPECT_GE(std::min<std::size_t>(static_cast<std::size_t>(set.howMuchCards), set.cardsobj.size()), 4u) << "set " << i;
        for (const auto& e : set.cardsobj) EXPECT_TRUE(e.cardObj && e.cardObj->get_component<Card>()) << "set " << i;
    }
}

}  // namespace
}  // namespace qs::game
