#include "engine/core/world.h"
#include "engine/ui/ui_painter.h"
#include "game/flow/LevelSelectionController.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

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
        EXPECT_EQ(run.setting("CurrentSelectedLevel"), 2);
        EXPECT_TRUE(run.traced(R"("text":"###### 2")"));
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

    UiPainter ui;
    UiViewport view = UiViewport::fit(1280, 720);
    auto tap = [&](const char* level) {
        Vec2 at = view.to_screen(run.find(std::string("Menu/LevelSelection/Grid/") + level)->get_component<RectTransform>()->rect().centre());
        ui.pointer_down(run.world(), view, at);
        ui.pointer_up(run.world(), view, at);
    };
    tap("Level 9");
    EXPECT_EQ(message->text, "Stage 9 is locked: win stage 5 first");
    EXPECT_TRUE(run.traced(R"("op":"play","what":"sound","name":"ExclamationMarkSound")"));
    EXPECT_FALSE(run.traced(R"("kind":"click","name":"Level 9")"));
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
    run.settings().set_int("Level", 199);
    run.frames(2);
    run.click("CloseRewards");  // the calendar opens by itself on a first start
    run.click("Levels");
    run.frames(1);
    for (Button* b : grid_buttons(run.world())) {
        Button* hit = button_at(run.world(), b->object().get_component<RectTransform>()->rect().centre());
        EXPECT_EQ(hit, b) << b->object().name() << " is covered by " << (hit ? hit->object().path() : "nothing");
    }
}

TEST(MainMenu, EveryStageDoneOpensTheGridInsteadOfPlaying) {
    {
        GameRun run("MainMenu");
        run.settings().set_int("Level", 200);
        run.frames(2);
        run.click("Play");
        EXPECT_TRUE(run.world().find("Menu/LevelSelection")->active_self());
        run.frames(200);
        EXPECT_EQ(run.world().active_scene().name(), "MainMenu");
    }
    {
        // After the last stage was won the menu opens with the grid showing.
        GameRun run("MainMenu");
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
    EXPECT_TRUE(run.runner().step(1.0 / 60));
    EXPECT_TRUE(run.active("Menu/ExitConfirm"));
    EXPECT_EQ(find_button(run.world(), "Play")->can_be_tapped(), true);
    EXPECT_NE(button_at(run.world(), find_button(run.world(), "Play")->object().get_component<RectTransform>()->rect().centre()),
              find_button(run.world(), "Play"))
        << "the question covers the menu";
    ASSERT_TRUE(run.click("CancelExit"));
    EXPECT_TRUE(run.runner().step(1.0 / 60));
    EXPECT_FALSE(run.active("Menu/ExitConfirm"));
    ASSERT_TRUE(run.click("Exit"));
    ASSERT_TRUE(run.click("ConfirmExit"));
    EXPECT_FALSE(run.runner().step(1.0 / 60));
}

}  // namespace
}  // namespace qs::game
