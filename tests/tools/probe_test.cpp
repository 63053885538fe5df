#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tools/probe.h"

namespace qs::tools {
namespace {

std::optional<game::LevelOutline> outline(const std::string& header, const std::string& plan, LoadErrors& errors) {
    return game::read_level_outline("level \"T\"\n" + header + "map\n" + plan + "end\n", "t.level", errors);
}

TEST(LevelOutline, ReadsWhatTheLevelSaysAboutItself) {
    LoadErrors errors;
    auto o = outline("teaches \"creeping\"\ncombines \"live floor\"\ndanger none\ncell 3\n", "#S.E#\n", errors);
    ASSERT_TRUE(o) << (errors.lines.empty() ? "" : errors.lines[0]);
    EXPECT_EQ(o->teaches, "creeping");
    EXPECT_EQ(o->combines, "live floor");
    EXPECT_TRUE(o->no_danger);
    EXPECT_FLOAT_EQ(o->cell, 3);
    ASSERT_EQ(o->rows.size(), 1u);
    EXPECT_EQ(o->rows[0], "#S.E#");
}

TEST(LevelOutline, RefusesMalformedDirectivesAtTheirLine) {
    struct Case {
        const char* line;
        const char* says;
    } cases[] = {
        {"danger some", "t.level:2: the only danger line is 'danger none'"},
        {"danger none at all", "t.level:2: the only danger line is 'danger none'"},
        {"danger", "t.level:2: the only danger line is 'danger none'"},
        {"teaches creeping", "t.level:2: teaches needs its text in quotes"},
        {"combines", "t.level:2: combines needs its text in quotes"},
    };
    for (const auto& c : cases) {
        LoadErrors errors;
        EXPECT_FALSE(outline(std::string(c.line) + "\n", "#S.E#\n", errors)) << c.line;
        ASSERT_EQ(errors.lines.size(), 1u) << c.line;
        EXPECT_EQ(errors.lines[0].rfind(c.says, 0), 0u) << errors.lines[0];
    }
}

std::vector<ProbeStrategy::Point> blind(const std::string& plan, float cell = 2) {
    LoadErrors errors;
    auto o = outline("cell " + std::to_string(cell) + "\n", plan, errors);
    EXPECT_TRUE(o);
    return o ? blind_path(*o) : std::vector<ProbeStrategy::Point>{};
}

// The hazard-blind path walks over live floor and traps, turns only where it must, and
// never cuts a wall's corner.
TEST(BlindPath, TakesTheShortestFloorThroughHazardsAndRoundCorners) {
    auto straight = blind("#######\n#SXXKE#\n#######\n");
    ASSERT_EQ(straight.size(), 1u);
    EXPECT_FLOAT_EQ(straight[0].x, 10);
    EXPECT_FLOAT_EQ(straight[0].z, -2);

    // Round the end of a wall: down, along the bottom row, up. Cutting the corners
    // diagonally would brush the wall's ends at (2, -2).
    auto round = blind("#####\n#S#E#\n#.#.#\n#...#\n#####\n", 1);
    ASSERT_EQ(round.size(), 3u);
    EXPECT_FLOAT_EQ(round[0].x, 1);
    EXPECT_FLOAT_EQ(round[0].z, -3);
    EXPECT_FLOAT_EQ(round[1].x, 3);
    EXPECT_FLOAT_EQ(round[1].z, -3);
    EXPECT_FLOAT_EQ(round[2].x, 3);
    EXPECT_FLOAT_EQ(round[2].z, -1);

    EXPECT_TRUE(blind("#####\n#S#E#\n#####\n").empty()) << "no floor joins them";
    EXPECT_TRUE(blind("#S E#\n").empty()) << "a space is nothing to walk on";
    EXPECT_TRUE(blind("#SBE#\n").empty()) << "nor is a rail";
}

TEST(PendingList, ReadsLevelsAndWhatStillWinsAndRefusesOtherLines) {
    const std::string path = std::filesystem::temp_directory_path() / "qs-probe-pending-test";
    std::ofstream(path) << "# header\n\nL16  display 30, shift   \nL7 route run\nL20\n";
    std::vector<std::string> errors;
    auto list = read_pending(path, errors);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].stem, "L16");
    EXPECT_EQ(list[0].what, "display 30, shift");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find(":4:"), std::string::npos);
    EXPECT_NE(errors[1].find(":5:"), std::string::npos);
    std::remove(path.c_str());
}

// What the order table says comes from the files, and from the list where a level waits.
TEST(OrderTable, ShowsEachLevelsLessonAndWhetherItPasses) {
    const std::string content = std::string(QS_TEST_SOURCE_DIR) + "/content";
    std::string table = order_table(content, {{"L10", "route run"}});
    EXPECT_NE(table.find("| L00 | First steps | walking to the exit | - | passes |"), std::string::npos) << table;
    EXPECT_NE(table.find("| L10 | The guarded door |"), std::string::npos);
    EXPECT_NE(table.find("| not yet: route run |"), std::string::npos);
}

std::vector<bool> marks(const std::string& s) {
    std::vector<bool> out;
    for (char c : s) out.push_back(c == '+');
    return out;
}

// The span is the unbroken run of wins round the unshifted solution, in shifts of 0.05 s;
// a win beyond a loss does not widen it.
TEST(WinningSpan, IsTheRunOfWinsThatHoldsTheUnshiftedSolution) {
    const std::string lose(30, '.'), win(30, '+');
    struct Case {
        std::string wins;
        bool holds;
        double early, late;
    } cases[] = {
        {win + "+" + win, true, -1.5, 1.5},
        {lose + "+" + lose, true, 0, 0},
        {lose + "." + win, false, 0, 0},
        {std::string(20, '.') + std::string(10, '+') + "+" + "++.++" + std::string(25, '.'), true, -0.5, 0.1},
        {win + "+" + std::string(29, '+') + ".", true, -1.5, 1.45},
        {win + "+" + win + "+", false, 0, 0},  // not one mark a shift
    };
    for (const auto& c : cases) {
        auto span = winning_span(marks(c.wins));
        ASSERT_EQ(span.has_value(), c.holds) << c.wins;
        if (!span) continue;
        EXPECT_NEAR(span->early, c.early, 1e-9) << c.wins;
        EXPECT_NEAR(span->late, c.late, 1e-9) << c.wins;
    }
    auto span = winning_span(marks(std::string(20, '.') + std::string(41, '+')));
    ASSERT_TRUE(span);
    EXPECT_NEAR(span->width(), 2.0, 1e-9);
    EXPECT_NEAR(span->middle(), 0.5, 1e-9);
}

// Each input is moved on its own and the right way: in the corridor round the corner
// (stage 1), turning too early cuts over the live floor, and setting off too late
// leaves the turn's input to come before the corner is reached.
TEST(WinningSpan, MovesOneInputAtATimeEarlierAndLater) {
    const std::string content = std::string(QS_TEST_SOURCE_DIR) + "/content";
    ProbeLevel level = inspect_level(content, "L01");
    ASSERT_TRUE(level.problems.empty()) << level.problems[0];
    auto won_at = solution_won_at(content, level);
    ASSERT_TRUE(won_at);
    ASSERT_GE(timed_inputs(level.solution, *won_at).size(), 2u);

    auto set_off = shift_wins(content, level, *won_at, 0);
    ASSERT_EQ(set_off.size(), static_cast<std::size_t>(kSpanShifts));
    EXPECT_TRUE(set_off.front()) << "setting off early is no harm";
    EXPECT_FALSE(set_off.back()) << "setting off 1.5 s late turns before the corner";

    auto turn = shift_wins(content, level, *won_at, 1);
    EXPECT_FALSE(turn.front()) << "turning 1.5 s early cuts over the live floor";
    EXPECT_TRUE(turn.back()) << "turning late is no harm";
    auto span = winning_span(turn);
    ASSERT_TRUE(span);
    EXPECT_GT(span->early, -kSpanMost);
    EXPECT_DOUBLE_EQ(span->late, kSpanMost);
}

}  // namespace
}  // namespace qs::tools
