// --trace-screen: where the player stands and where the buttons are, for a driver that
// plays from outside the game (the browser test's finger).

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "app/runner.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace qs::app {
namespace {

struct PlayerLine {
    double t, x, z, yaw;
};

std::vector<PlayerLine> player_lines(const std::vector<std::string>& trace) {
    static const std::regex line(
        R"re(^\{"t":([-0-9.e]+),"frame":\d+,"kind":"player","x":([-0-9.e]+),"z":([-0-9.e]+),"yaw":([-0-9.e]+)\}$)re");
    std::vector<PlayerLine> out;
    for (const std::string& l : trace) {
        std::smatch m;
        if (std::regex_match(l, m, line))
            out.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4])});
        else
            EXPECT_EQ(l.find(R"("kind":"player")"), std::string::npos) << "malformed: " << l;
    }
    return out;
}

// Five seconds of stage 1 (its level is built in the first second), the player sent east
// along the corridor.
std::vector<std::string> run(std::optional<double> every, const std::string& scene = "GamePlay") {
    Log::set_echo(false);
    char tmpl[] = "/tmp/qs-screen-trace-XXXXXX";
    std::string dir = mkdtemp(tmpl);
    const std::string script = dir + "/walk.script";
    std::FILE* f = std::fopen(script.c_str(), "w");
    std::fputs("1.5 goto 16 -2 run\n", f);
    std::fclose(f);
    Options o;
    o.headless = true;
    o.memory_settings = true;
    o.content_dir = std::string(QS_TEST_SOURCE_DIR) + "/content";
    o.scene = scene;
    if (scene == "GamePlay") o.stage = 1;
    o.script = script;
    o.trace_screen = every;
    std::vector<std::string> trace;
    Runner runner(o);
    if (runner.start()) {
        Trace::open_callback([&](std::string_view l) { trace.emplace_back(l); });
        for (int i = 0; i < 300 && runner.step(1.0 / 60); ++i) {
        }
    }
    runner.finish();
    Trace::close();
    std::remove(script.c_str());
    std::remove(dir.c_str());
    return trace;
}

TEST(ScreenTrace, TracesThePlayerEverySoOftenAsItWalks) {
    const auto lines = player_lines(run(0.5));
    // From the first frame with a player on: about every half second, none missed.
    ASSERT_GE(lines.size(), 5u);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const double gap = lines[i].t - lines[i - 1].t;
        EXPECT_GE(gap, 0.5 - 1e-6) << i;
        EXPECT_LE(gap, 0.5 + 1.0 / 60 + 1e-6) << i;
    }
    // The start is at (2, -2); the goto walks it east along its row, the camera still.
    EXPECT_NEAR(lines.front().x, 2, 0.5);
    EXPECT_NEAR(lines.front().z, -2, 0.5);
    EXPECT_GT(lines.back().x, lines.front().x + 3);
    EXPECT_NEAR(lines.back().z, -2, 0.5);
    for (const auto& l : lines) EXPECT_EQ(l.yaw, lines.front().yaw);
}

TEST(ScreenTrace, NoPlayerIsTracedUnlessAskedOrWithoutOne) {
    struct Case {
        std::optional<double> every;
        const char* scene;
        std::size_t at_least;
    } cases[] = {
        {std::nullopt, "GamePlay", 0},
        {0.5, "MainMenu", 0},
        // 0: every game frame (five seconds of them, less the level's first second).
        {0.0, "GamePlay", 200},
    };
    for (const auto& c : cases) {
        const auto lines = player_lines(run(c.every, c.scene));
        if (c.at_least == 0) EXPECT_TRUE(lines.empty()) << c.scene << " " << lines.size();
        else EXPECT_GE(lines.size(), c.at_least) << c.scene;
    }
}

// The buttons a finger could tap, in window points, listed again only when they change:
// a fresh install's menu, the day's reward over it (the headless window is 1280 x 720).
TEST(ScreenTrace, ListsTheTappableButtonsWhenTheyChange) {
    const auto trace = run(0.25, "MainMenu");
    static const std::regex count(R"re("kind":"buttons","count":(\d+)\})re");
    static const std::regex button(R"re("kind":"button","name":"([^"]*)","x":([-0-9.e]+),"y":([-0-9.e]+),"w":([0-9.e]+),"h":([0-9.e]+)\})re");
    std::vector<std::vector<std::pair<std::string, std::pair<double, double>>>> sets;
    std::size_t expected = 0;
    for (const std::string& l : trace) {
        std::smatch m;
        if (std::regex_search(l, m, count)) {
            EXPECT_EQ(expected, 0u) << "a list cut short before " << l;
            expected = std::stoul(m[1]);
            sets.emplace_back();
        } else if (std::regex_search(l, m, button)) {
            ASSERT_FALSE(sets.empty()) << l;
            ASSERT_GT(expected, 0u) << "a button outside a list: " << l;
            --expected;
            sets.back().push_back({m[1], {std::stod(m[2]), std::stod(m[3])}});
            EXPECT_GT(std::stod(m[4]), 20) << l;  // a finger's width at least
            EXPECT_GT(std::stod(m[5]), 20) << l;
        }
    }
    EXPECT_EQ(expected, 0u);
    ASSERT_FALSE(sets.empty());
    // Five seconds of looks four times a second, but lists only when something moved.
    EXPECT_LT(sets.size(), 20u);
    for (std::size_t i = 1; i < sets.size(); ++i) EXPECT_NE(sets[i], sets[i - 1]) << i;
    bool claim = false, close = false;
    for (const auto& [name, at] : sets.back()) {
        EXPECT_GE(at.first, 0) << name;
        EXPECT_LE(at.first, 1280) << name;
        EXPECT_GE(at.second, 0) << name;
        EXPECT_LE(at.second, 720) << name;
        claim = claim || name == "Claim";
        close = close || name == "CloseRewards";
        // The menu's own buttons lie under the reward panel, out of a finger's reach.
        EXPECT_NE(name, "Play");
    }
    EXPECT_TRUE(claim);
    EXPECT_TRUE(close);
}

}  // namespace
}  // namespace qs::app
