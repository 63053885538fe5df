// Stages 1 to 20 played by touch alone: each level's solution with its moves made as a
// finger's drags and its clicks as a finger's taps, through the same way to the UI and
// the joystick that the window's fingers take, and no key pressed. Each must be won.

#include <fstream>
#include <sstream>

#include "app/script.h"
#include "tests/game/game_fixture.h"

namespace qs::game {
namespace {

using testing::GameRun;

// The solution with goto made drag and click made tap; empty when it uses anything a
// finger cannot do (keys, a held stick).
std::string by_touch(const std::string& solution) {
    std::istringstream in(solution);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        if (auto h = line.find('#'); h != std::string::npos) line.resize(h);
        std::istringstream words(line);
        std::string time, verb, rest;
        if (!(words >> time >> verb)) continue;
        std::getline(words, rest);
        if (verb == "goto") verb = "drag";
        else if (verb == "click") verb = "tap";
        else if (verb != "quit" && verb != "ads") return {};
        out << time << ' ' << verb << rest << '\n';
    }
    return out.str();
}

class TouchOnly : public ::testing::TestWithParam<int> {};

TEST_P(TouchOnly, WinsTheStage) {
    const int stage = GetParam();
    char stem[16];
    std::snprintf(stem, sizeof stem, "L%02d", stage);
    std::ifstream file(testing::source_dir() + "/content/levels/" + stem + ".solution");
    std::stringstream text;
    text << file.rdbuf();
    const std::string touch = by_touch(text.str());
    ASSERT_FALSE(touch.empty()) << stem << ".solution uses a key or a held stick";
    std::vector<std::string> errors;
    auto script = app::parse_script(touch, std::string(stem) + ".touch", errors);
    ASSERT_TRUE(script) << (errors.empty() ? "" : errors.front());
    GameRun run("GamePlay", stage);
    ASSERT_TRUE(run.ok());
    run.runner().play_script(*script, run.world().unscaled_time());
    bool dragged = false;
    for (int i = 0; i < 120 * 60; ++i) {
        if (!run.runner().step(1.0 / 60.0)) break;
        dragged = dragged || run.runner().input().drag_active;
    }
    EXPECT_TRUE(dragged) << "no finger ever steered";
    EXPECT_TRUE(run.active("Hud/LevelCompletePanel"));
    EXPECT_EQ(run.setting("CurrentSelectedLevel"), stage + 1);
    // The panel's buttons took the taps the solution makes (it may tap one card more than
    // a screen allows; that tap finds none, as its click does).
    for (const char* name : {"Card", "Next"}) {
        if (touch.find(std::string("tap ") + name) == std::string::npos) continue;
        EXPECT_TRUE(run.traced(std::string(R"("kind":"click","name":")") + name + "\"")) << name << " was not tapped";
    }
}

INSTANTIATE_TEST_SUITE_P(Stages1To20, TouchOnly, ::testing::Range(1, 21),
                         [](const auto& info) { return "Stage" + std::to_string(info.param); });

}  // namespace
}  // namespace qs::game
