/*
 * Plays cross-promotion through the game's real scenes and bundled data instead of a hand-made
 * world. Each scene test starts a GameRun, lets it run past the five-second wait, then checks the
 * boxes, the clicks and the trace of requests and scene changes. Together they follow the service
 * from the menu into the paused gameplay scene. The last test covers the command-line option that
 * replaces the data address.
 */
#include "app/options.h"
#include "engine/ui/picture_library.h"
#include "game/promotion/InGamePromotion.h"
#include "game/promotion/ItemPromotionGame.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

// Counts direct children that carry an ItemGame, so frames and titles do not count. A missing path
// gives 0, which is why callers ask for more than zero or an exact one.
std::size_t copies_under(GameRun& run, const std::string& path) {
    std::size_t n = 0;
    if (GameObject* o = run.find(path))
        for (const auto& c : o->children()) n += c->get_component<ItemGame>() ? 1 : 0;
    return n;
}

TEST(PromotionScenes, AFreshInstallShowsTheBundledDemoAndATapOpensTheStore) {
    GameRun run("MainMenu");
    ASSERT_TRUE(run.ok());
    run.seconds(5.5);
    EXPECT_TRUE(run.traced(R"("kind":"http","op":"get","url":"content:promotion/QVData_ThreePlus.txt?dl=1","status":200)"));
    // Must stop the test when it fails, because child(0) is read from this box just below.
    ASSERT_GT(copies_under(run, "Menu/Promotions/MoreGames/Games"), 0u);
    for (const char* path : {"Menu/Promotions/MoreGames/Games", "Menu/Promotions/OurGames/Games"}) {
        const GameObject& first = run.find(path)->child(0);
        EXPECT_NE(PictureLibrary::of(run.world()).find(first.get_component<Image>()->sprite.name), nullptr) << path;
    }
    EXPECT_EQ(run.find("Menu/Promotions/Featured")->get_component<CanvasGroup>()->alpha, 1);
    ASSERT_TRUE(run.click("Promo"));
    // The match ends at "com." since which game is featured is not fixed.
    EXPECT_TRUE(run.traced(R"("kind":"url","url":"https://play.google.com/store/apps/details?id=com.)"));
}

// The way a player comes: through the consent screen, by which time the bundled icons
// are long in and the all-icons callback has come and gone.
TEST(PromotionScenes, TheMenuReachedFromStartUpFillsEveryBox) {
    // Without a scene name the run begins at start-up, so the menu's boxes appear after the
    // service has its items and must fill from what is already there.
    GameRun run;
    ASSERT_TRUE(run.ok());
    run.seconds(2);
    ASSERT_TRUE(run.click("Yes"));
    ASSERT_TRUE(run.until_scene("MainMenu"));
    run.seconds(5.5);
    for (const char* path : {"Menu/Promotions/MoreGames/Games", "Menu/Promotions/OurGames/Games"})
        EXPECT_GT(copies_under(run, path), 0u) << path;
    EXPECT_EQ(copies_under(run, "Menu/Promotions/Featured"), 1u);
    EXPECT_EQ(run.find("Menu/Promotions/Featured")->get_component<CanvasGroup>()->alpha, 1);
}

TEST(PromotionScenes, TheServiceOutlivesTheMenuAndFillsThePausePanel) {
    GameRun run("MainMenu");
    run.seconds(5.5);
    InGamePromotion* service = InGamePromotion::Instance(run.world());
    ASSERT_NE(service, nullptr);
    ASSERT_TRUE(service->promotiondataloaded);
    // A Ref turns false once its object is destroyed, which the raw pointer could not show after
    // the scene change.
    Ref<InGamePromotion> kept = service;
    ASSERT_TRUE(run.click("Levels"));
    run.frames(2);
    EXPECT_GT(copies_under(run, "Menu/LevelSelection/LevelSelectionPromotion/Games"), 0u);
    ASSERT_TRUE(run.click("Play"));
    ASSERT_TRUE(run.until_scene("GamePlay"));
    run.frames(2);
    EXPECT_TRUE(kept) << "the promotion object survived the scene change";
    std::vector<crossPromotionStaticData*> roots;
    run.world().find_components<crossPromotionStaticData>(roots);
    EXPECT_EQ(roots.size(), 1u) << "the gameplay scene's copy went";
    // The search begins at the GamePlay entry, so the fetch made in the menu is not counted; -1
    // means no later one.
    EXPECT_EQ(run.trace_index("QVData_ThreePlus.txt", run.trace_index(R"("kind":"scene","name":"GamePlay")")), -1)
        << "the file is fetched once a run";
    ASSERT_TRUE(run.click("Pause"));
    run.frames(2);
    const std::string panel = "Hud/PausePanel/PausePromotion/Games";
    ASSERT_GT(copies_under(run, panel), 0u);
    EXPECT_EQ(run.world().time_scale(), 0);
    // A lone copy has nothing to take turns with. With two or more, the first must have faded
    // after three seconds even though the time scale is 0.
    if (copies_under(run, panel) > 1) {
        run.seconds(3);
        EXPECT_EQ(run.find(panel)->child(0).get_component<CanvasGroup>()->alpha, 0) << "the paused panel still turns";
    }
}

TEST(PromotionScenes, ThePromotionUrlOptionTakesOnlyWebAddresses) {
    std::string error;
    auto o = app::parse_options({"--promotion-url", "https://example.com/p/QVData_ThreePlus.txt?dl=1"}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->promotion_url, "https://example.com/p/QVData_ThreePlus.txt?dl=1");
    // Two carry a scheme other than http or https and the third has none. The error must name the
    // option so the user knows which argument was refused.
    for (const char* bad : {"file:///etc/passwd", "ftp://x/y", "QVData_ThreePlus.txt"}) {
        EXPECT_FALSE(app::parse_options({"--promotion-url", bad}, error)) << bad;
        EXPECT_NE(error.find("--promotion-url"), std::string::npos);
    }
}

}  // namespace
}  // namespace qs::game
