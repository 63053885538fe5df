// Taps that cannot do what the player hoped still answer: a skin not owned yet, a pack
// or skin the coins do not reach. The words stand in for a line's own, then give it back.

#include "game/economy/wallet.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

int plays(GameRun& run, const char* sound) {
    int n = 0;
    for (const auto& l : run.trace) n += l.find(std::string(R"("op":"play","what":"sound","name":")") + sound) != std::string::npos;
    return n;
}

TEST(TapFeedback, APackOrSkinTheCoinsDoNotReachSaysSoAndGivesTheHeadingBack) {
    for (const char* what : {"Pack 0", "Pack 5", "BuySkin 0"}) {
        SCOPED_TRACE(what);
        GameRun run("MainMenu");
        ASSERT_TRUE(run.ok());
        run.frames(1);
        ASSERT_TRUE(run.click("Store"));
        run.frames(1);
        const Text& heading = *run.find("Menu/CoinStore/StorePanel/PacksHeading")->get_component<Text>();
        ASSERT_EQ(heading.text, "BOMB PACKS");
        const int before = plays(run, "ExclamationMarkSound");
        ASSERT_TRUE(run.click(what));
        EXPECT_EQ(heading.text, economy::kCoinsShort);
        EXPECT_EQ(plays(run, "ExclamationMarkSound"), before + 1);
        run.seconds(3.1);
        EXPECT_EQ(heading.text, "BOMB PACKS");
        // Closed while it speaks, the store opens again with its own heading.
        ASSERT_TRUE(run.click(what));
        run.find("Menu/CoinStore/StorePanel")->set_active(false);
        run.frames(1);
        EXPECT_EQ(heading.text, "BOMB PACKS");
    }
}

TEST(TapFeedback, ADimmedSkinSaysWhereItIsSold) {
    GameRun run("GamePlay", 0);
    ASSERT_TRUE(run.ok());
    run.frames(2);
    ASSERT_TRUE(run.click("Skins"));
    run.frames(1);
    const Text& hint = *run.find("Hud/SkinChooser/Row/Hint")->get_component<Text>();
    const std::string own = hint.text;
    Button* dimmed = run.find("Hud/SkinChooser/Row/Skin 1")->get_component<Button>();
    ASSERT_FALSE(dimmed->interactable);
    const int before = plays(run, "ExclamationMarkSound");
    dimmed->tap();
    EXPECT_NE(hint.text.find("STORE"), std::string::npos) << hint.text;
    EXPECT_EQ(plays(run, "ExclamationMarkSound"), before + 1);
    run.seconds(3.1);
    EXPECT_EQ(hint.text, own);
}

}  // namespace
}  // namespace qs::game
