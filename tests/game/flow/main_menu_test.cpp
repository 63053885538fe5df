/*
 * Runs the main menu scene and checks its level grid, its Play button, its links and its exit
 * question. Tests that need progress write it to the settings before the menu's first frames, then
 * click or tap and read the outcome from scene objects, settings and the trace. Stages count from
 * 0 in the settings and in LevelNo but from 1 in button names and labels: with "Level" at 5,
 * stages 1 to 5 are won and the button "Level 6" is the one to play. The grid's tiles are made
 * anew when it opens, so they are gathered after the click that opens it.
 */
#include "engine/core/world.h"
#include "engine/ui/ui_painter.h"
#include "game/flow/LevelSelectionController.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

// Gathers the tiles in child order, so index 0 is stage 1. Children being destroyed are passed
// over, because they can still be in the list during the frame that closed the grid. Tiles put
// away on other pages are included.
std::vector<Button*> grid_buttons(World& w) {
    std::vector<Button*> out;
    GameObject* grid = w.find("Menu/LevelSelection/Grid");
    for (const auto& c : grid->children())
        if (!c->destroying())
            if (auto* b = c->get_component<Button>()) out.push_back(b);
    return out;
}

TEST(MainMenu, NewPlayerGetsTwoHundredStagesAndOnlyTheFirstUnlocked) {
    GameRun run("MainMenu");
    ASSERT_TRUE(run.ok());
    run.frames(2);
    // The menu itself writes the total to the settings; the test sets nothing beforehand.
    EXPECT_EQ(run.setting("TotalLevelsInGame"), 200);
    EXPECT_TRUE(run.ads().banner_visible());
    EXPECT_EQ(run.ads().banner_position(), platform::BannerPosition::top);
    EXPECT_FALSE(run.world().find("Menu/LevelSelection")->active_self());
    ASSERT_TRUE(run.click("Levels"));
    auto buttons = grid_buttons(run.world());
    ASSERT_EQ(buttons.size(), 200u);
    EXPECT_TRUE(buttons[0]->interactable);
    EXPECT_EQ(buttons[0]->object().get_component<Image>()->sprite.name, "level-unlocked");
    EXPECT_FALSE(buttons[1]->interactable);
    EXPECT_EQ(buttons[199]->object().get_component<Image>()->sprite.name, "level-locked");
    // Index 7 is the eighth stage: its label says 8 while its LevelNo holds 7. The label has to
    // stay the tile's first child for this lookup.
    EXPECT_EQ(buttons[7]->object().child(0).get_component<Text>()->text, "8");
    EXPECT_EQ(buttons[7]->object().get_component<LevelNo>()->No, 7);
}

TEST(MainMenu, ReopeningTheGridNeverLeavesDuplicates) {
    GameRun run("MainMenu");
    run.frames(2);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(run.click("Levels"));
        ASSERT_TRUE(run.click("Back"));
        ASSERT_TRUE(run.click("Levels"));  // reopened in the same frame as it closed
        run.frames(1);
        // The two counts differ in what they see: grid_buttons skips tiles being destroyed,
        // child_count does not. Both at 200 means the old tiles are really gone after one frame.
        EXPECT_EQ(grid_buttons(run.world()).size(), 200u);
        EXPECT_EQ(run.world().find("Menu/LevelSelection/Grid")->child_count(), 200u);
        run.click("Back");
        run.frames(1);
    }
}

TEST(MainMenu, ReachedLevelUnlocksTheGridUpToIt) {
    GameRun run("MainMenu");
    run.settings().set_int("Level", 5);
    run.frames(2);
    run.click("Levels");
    auto buttons = grid_buttons(run.world());
    // Eight tiles reach past the border on both sides: 0 to 4 are won, 5 is current, 6 and 7 are
    // locked.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->interactable, i <= 5) << i;
    // Stages 1-5 are won, stage 6 is the one to play: each looks its own way.
    for (int i = 0; i < 8; ++i) {
        const GameObject& b = buttons[static_cast<std::size_t>(i)]->object();
        EXPECT_EQ(b.find("Won")->active_self(), i < 5) << i;
        EXPECT_EQ(b.find("Current")->active_self(), i == 5) << i;
    }
}

TEST(MainMenu, PlayStartsTheReachedStageAndTheGridTheChosenOne) {
    {
        GameRun run("MainMenu");
        run.frames(2);
        ASSERT_TRUE(run.click("Play"));
        // Play sets this to 1 and choosing a tile sets it to 0, which tells the two ways into a
        // stage apart.
        EXPECT_EQ(run.setting("AutoPlayLevels"), 1);
        EXPECT_TRUE(run.until_scene("GamePlay"));
    }
    {
        GameRun run("MainMenu");
        run.settings().set_int("Level", 3);
        run.frames(2);
        run.click("Levels");
        run.frames(1);  // the new buttons find the loader before their first frame
        ASSERT_TRUE(run.click("Level 3"));
        EXPECT_EQ(run.setting("AutoPlayLevels"), 0);
        // The button named Level 3 stores index 2.
        EXPECT_EQ(run.setting("CurrentSelectedLevel"), 2);
        EXPECT_TRUE(run.traced(R"("text":"###### 2")"));
        // With "Level" at 3, stage 4 is the last one open, so stage 5 is the first locked one.
        // This is tried before waiting for GamePlay, while the menu is still there to click.
        EXPECT_FALSE(run.click("Level 5")) << "locked levels cannot be clicked";
        EXPECT_TRUE(run.until_scene("GamePlay"));
    }
}

TEST(MainMenu, TappingALockedLevelSaysWhatOpensIt) {
    GameRun run("MainMenu");
    run.settings().set_int("Level", 4);
    run.frames(2);
    run.click("CloseRewards");  // the calendar opens by itself on a first start, over the grid
    run.click("Levels");
    run.frames(1);
    // The heading sits below the banner strip at the top of the menu.
    EXPECT_GE(run.find("Menu/LevelSelection/Heading")->get_component<RectTransform>()->rect().y, 50);
    auto* message = run.find("Menu/LevelSelection/LockedMessage")->get_component<Text>();
    EXPECT_EQ(message->text, "");

    // A locked tile refuses run.click, so the taps go through the painter's pointer events, as a
    // finger's would.
    UiPainter ui;
    UiViewport view = UiViewport::fit(1280, 720);
    auto tap = [&](const char* level) {
        // The tile's rectangle is in layout units, while the pointer takes window positions, so
        // the centre is converted through the view.
        Vec2 at = view.to_screen(run.find(std::string("Menu/LevelSelection/Grid/") + level)->get_component<RectTransform>()->rect().centre());
        ui.pointer_down(run.world(), view, at);
        ui.pointer_up(run.world(), view, at);
    };
    // "Level" is 4, so stage 5 is the one to win next, and the message names it for whichever
    // locked tile is tapped.
    tap("Level 9");
    EXPECT_EQ(message->text, "Stage 9 is locked: win stage 5 first");
    EXPECT_TRUE(run.traced(R"("op":"play","what":"sound","name":"ExclamationMarkSound")"));
    EXPECT_FALSE(run.traced(R"("kind":"click","name":"Level 9")"));
    // The second tap comes 1.5 seconds after the first. The text must still stand at 3 seconds and
    // be gone at 4.5, so it lasts more than 1.5 seconds and no more than 3 from the latest tap.
    // Without a restart, the first tap's time would have run out by the check at 3 seconds.
    run.seconds(1.5);
    tap("Level 12");  // a second tap keeps its message up for the full time
    EXPECT_EQ(message->text, "Stage 12 is locked: win stage 5 first");
    run.seconds(1.5);
    EXPECT_FALSE(message->text.empty());
    run.seconds(1.5);
    EXPECT_EQ(message->text, "");
    EXPECT_EQ(run.world().active_scene().name(), "MainMenu");
    tap("Level 5");  // the reached stage opens as ever
    EXPECT_TRUE(run.traced(R"("kind":"click","name":"Level 5")"));
}

// The open grid stands over the whole menu: no menu button (the store's, the
// calendar's, the volumes) covers one of its stages or takes its tap.
TEST(MainMenu, TheOpenGridIsCoveredByNothingOfTheMenu) {
    GameRun run("MainMenu");
    // The highest index, so all 200 stages are unlocked.
    run.settings().set_int("Level", 199);
    run.frames(2);
    run.click("CloseRewards");  // the calendar opens by itself on a first start
    run.click("Levels");
    run.frames(1);
    auto* pages = run.find("Menu/LevelSelection/Grid")->get_component<GridPages>();
    // A turn far beyond the start stops at the first page, whatever page the grid opened on.
    pages->turn(-1000);
    std::size_t seen = 0;
    for (int p = 0; p < pages->page_count(); ++p, pages->turn(1))
        for (Button* b : grid_buttons(run.world())) {
            // Tiles of the other pages are inactive and have no place on the screen to test.
            if (!b->object().active_self()) continue;
            ++seen;
            Button* hit = button_at(run.world(), b->object().get_component<RectTransform>()->rect().centre());
            EXPECT_EQ(hit, b) << b->object().name() << " is covered by " << (hit ? hit->object().path() : "nothing");
        }
    // Keeps the loop from passing without having looked at every tile.
    EXPECT_EQ(seen, 200u);
}

// 200 tiles do not fit a phone's screen at a finger's size: the grid shows a page at a
// time, each tile whole at its set size, opening on the page of the stage to play next;
// the arrows turn the pages and stop at either end, and every stage is on some page.
TEST(MainMenu, TheGridShowsAPageAtATimeOpeningOnTheStageToPlay) {
    // The reached stages cover a middle page, the first page and the last one, each on another
    // screen shape.
    struct Case {
        float w, h;
        int reached;
    } cases[] = {{1280, 720, 120}, {720, 1480, 0}, {2340, 1080, 199}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.w)) + "x" + std::to_string(static_cast<int>(c.h)));
        UiScreen screen = UiViewport::fit(c.w, c.h).screen;
        GameRun run("MainMenu");
        // The world is handed a pointer to a local, set before the first frames so that the menu
        // is laid out for this screen, and withdrawn at the end of the round.
        run.world().set_service<UiScreen>(&screen);
        run.settings().set_int("Level", c.reached);
        run.frames(2);
        run.click("CloseRewards");
        ASSERT_TRUE(run.click("Levels"));
        run.frames(1);
        GameObject* grid = run.find("Menu/LevelSelection/Grid");
        auto* pages = grid->get_component<GridPages>();
        const Rect area = grid->get_component<RectTransform>()->rect();
        const int per = pages->per_page();
        ASSERT_GE(per, 24) << "a page this small makes the player turn too often";
        // Rounds up, so a part-filled last page counts. With 24 to a page, 223 / 24 gives 9 pages;
        // index 120 is then on page 5, and the label reads "6 / 9".
        EXPECT_EQ(pages->page_count(), (200 + per - 1) / per);
        EXPECT_EQ(pages->page, c.reached / per);
        auto* label = run.find("Menu/LevelSelection/PageNumber")->get_component<Text>();
        EXPECT_EQ(label->text, std::to_string(c.reached / per + 1) + " / " + std::to_string(pages->page_count()));
        // Counts how often each stage turns up over all pages. Exactly one is wanted: 0 is a stage
        // out of reach, 2 a stage shown twice.
        std::vector<int> on_pages(200, 0);
        pages->turn(-1000);
        EXPECT_EQ(pages->page, 0);
        EXPECT_FALSE(find_button(run.world(), "PreviousPage"));
        for (int p = 0; p < pages->page_count(); ++p) {
            std::vector<Rect> shown;
            for (Button* b : grid_buttons(run.world())) {
                if (!b->object().active_self()) continue;
                ++on_pages[static_cast<std::size_t>(b->object().get_component<LevelNo>()->No)];
                Rect r = b->object().get_component<RectTransform>()->rect();
                EXPECT_GE(r.w, kMinTouchTarget);
                EXPECT_GE(r.h, kMinTouchTarget);
                EXPECT_TRUE(r.x >= area.x && r.y >= area.y && r.x + r.w <= area.x + area.w + 0.5f && r.y + r.h <= area.y + area.h + 0.5f)
                    << b->object().name() << " on page " << p + 1 << " is outside the grid";
                // Compares the tile with those already seen on this page, which covers each pair
                // once. The comparisons are strict, so tiles that only share an edge do not
                // overlap.
                for (const Rect& o : shown)
                    EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h) << b->object().name();
                shown.push_back(r);
            }
            // Full pages hold per tiles and the last one the remainder: with 24 to a page, page
            // index 8 holds 200 - 192 = 8.
            EXPECT_EQ(static_cast<int>(shown.size()), std::min(per, 200 - p * per)) << "page " << p + 1;
            // The arrow is clicked only between pages, since the last page has none.
            if (p + 1 < pages->page_count()) {
                ASSERT_TRUE(run.click("NextPage"));
            }
        }
        EXPECT_FALSE(find_button(run.world(), "NextPage")) << "the last page has no next one";
        for (int n = 0; n < 200; ++n) EXPECT_EQ(on_pages[static_cast<std::size_t>(n)], 1) << "stage " << n + 1;
        ASSERT_TRUE(run.click("PreviousPage"));
        EXPECT_EQ(pages->page, pages->page_count() - 2);
        run.world().set_service<UiScreen>(nullptr);
    }
}

TEST(MainMenu, EveryStageDoneOpensTheGridInsteadOfPlaying) {
    {
        GameRun run("MainMenu");
        // One past the last index, 199, so there is no stage left for Play to start.
        run.settings().set_int("Level", 200);
        run.frames(2);
        run.click("Play");
        EXPECT_TRUE(run.world().find("Menu/LevelSelection")->active_self());
        // Leaves time for a scene change to show itself, had Play begun one.
        run.frames(200);
        EXPECT_EQ(run.world().active_scene().name(), "MainMenu");
    }
    {
        // After the last stage was won the menu opens with the grid showing.
        GameRun run("MainMenu");
        // Here the chosen stage, not the reached one, is past the end, and the grid opens without
        // a click.
        run.settings().set_int("CurrentSelectedLevel", 200);
        run.frames(2);
        EXPECT_TRUE(run.world().find("Menu/LevelSelection")->active_self());
    }
}

TEST(MainMenu, LinksGoToTheOpenerAndExitEndsTheRun) {
    GameRun run("MainMenu");
    run.frames(2);
    run.click("RateUs");
    run.click("MoreApps");
    EXPECT_TRUE(run.traced(R"("kind":"url","url":"https://play.google.com/store/apps/details?id=com.quietstep.game")"));
    EXPECT_TRUE(run.traced(R"("kind":"url","url":"https://play.google.com/store/apps/developer?id=Quietstep+Studio")"));
    EXPECT_TRUE(run.traced(R"("text":"Android")"));
    // EXIT asks first: staying closes the question, quitting ends the run.
    ASSERT_TRUE(run.click("Exit"));
    // step returns true while the game is to go on. It must still do so with the question open,
    // and turns false only after ConfirmExit.
    EXPECT_TRUE(run.runner().step(1.0 / 60));
    EXPECT_TRUE(run.active("Menu/ExitConfirm"));
    // Play itself stays able to be tapped. What protects it is the question lying on top, so the
    // hit test at its centre must find something else.
    EXPECT_EQ(find_button(run.world(), "Play")->can_be_tapped(), true);
    EXPECT_NE(button_at(run.world(), find_button(run.world(), "Play")->object().get_component<RectTransform>()->rect().centre()),
              find_button(run.world(), "Play"))
        << "the question covers the menu";
    ASSERT_TRUE(run.click("CancelExit"));
    EXPECT_TRUE(run.runner().step(1.0 / 60));
    EXPECT_FALSE(run.active("Menu/ExitConfirm"));
    // The question has to open again after being cancelled, before quitting can be confirmed.
    ASSERT_TRUE(run.click("Exit"));
    ASSERT_TRUE(run.click("ConfirmExit"));
    EXPECT_FALSE(run.runner().step(1.0 / 60));
}

}  // namespace
}  // namespace qs::game
