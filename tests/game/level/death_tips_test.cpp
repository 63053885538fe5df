// Each death says what would have avoided it, in one line under its cause.

#include "engine/ui/text_words.h"
#include "game/core/ControlWords.h"
#include "game/level/GameOverController.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

// Each cause is expanded once per input device, so the length limit holds for the longest wording
// of any control and not just for the default one.
TEST(DeathTips, EveryCauseHasATipThatReadsWholeWithEachControl) {
    InputState in;
    KeyBindings keys;
    ControlWords words(in, keys);
    for (const char* cause : death_cause::all) {
        SCOPED_TRACE(cause);
        const std::string tip = death_cause::tip_for(cause);
        ASSERT_FALSE(tip.empty());
        EXPECT_EQ(raw_key_in(tip), "");
        for (InputDevice d : {InputDevice::touch, InputDevice::keys, InputDevice::pad}) {
            // One words object serves all three passes; only the device in the input state changes
            // between expansions.
            in.device = d;
            std::string out;
            expand_text_words(words, tip, out);
            // A brace left in the result would be a placeholder that the expansion did not
            // replace.
            EXPECT_EQ(out.find('{'), std::string::npos) << out;
            EXPECT_LE(out.size(), 100u) << "it fits under the cause: " << out;
        }
    }
    // An unlisted cause gives an empty string and not null, which this comparison would reject.
    EXPECT_STREQ(death_cause::tip_for("SOMETHING ELSE"), "");
}

TEST(DeathTips, TheGameOverPanelShowsTheCauseAndItsTip) {
    {
        GameRun run("GamePlay", 2);  // a live floor
        ASSERT_TRUE(run.ok());
        run.frames(80);
        run.find("Player")->set_position({8, 0, -4});
        // The electric sequence takes 6.5 s from touch to panel, so 7 s leaves half a second to
        // spare.
        run.seconds(7);
        ASSERT_TRUE(run.active("Hud/GameOverPanel"));
        EXPECT_EQ(run.find("Hud/GameOverPanel/Box/Title")->get_component<Text>()->text, death_cause::shocked);
        EXPECT_EQ(run.find("Hud/GameOverPanel/Box/Tip")->get_component<Text>()->text,
                  death_cause::tip_for(death_cause::shocked));
    }
    // A caught player is told to sneak, in the words of the control in use.
    GameRun caught("GamePlay", 10);
    caught.frames(3);
    // The cause is set with no death played, which shows that the tip follows the cause alone.
    caught.world().find_component<GameOverController>()->SetDeathCause(death_cause::caught);
    const Text& t = *caught.find("Hud/GameOverPanel/Box/Tip")->get_component<Text>();
    // The raw text equals the tip as written, so the control's words are looked for in what is
    // shown.
    EXPECT_NE(std::string(t.shown()).find("drag a little to sneak"), std::string::npos) << t.shown();
}

}  // namespace
}  // namespace qs::game
