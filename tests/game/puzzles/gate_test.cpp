// A gate's leaf slides open or shut without dragging the player into the wall it slides
// into, or pressing them against the wall across the doorway.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/runner.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/input/character_motor.h"
#include "engine/input/script_steer.h"
#include "game/puzzles/GateLamp.h"
#include "game/puzzles/GateLeaf.h"

namespace qs::game {
namespace {

namespace fs = std::filesystem;

// A passage 2 m wide at z = -2 with a gate at x = 16 whose leaf slides north into the
// wall; the exit is out of the way in a pocket to the south.
std::string gate_level(const std::string& tween) {
    return "level \"Gate\"\ncell 2\nfacing 90\ndanger none\nmap\n"
           "##############\n"
           "#S......g....#\n"
           "###########E##\n"
           "##############\n"
           "end\n"
           "instance \"templates/Gate.tpl\" as Gate { cell = \"g\" at \"Leaf\" { TweenAnimation { " +
           tween + " } } }\n";
}

constexpr float kPassageZ = -2;
constexpr float kGateX = 16;

// The gate level written out and a headless runner for it, removed again afterwards.
struct GateLevel {
    fs::path dir;
    std::unique_ptr<app::Runner> runner;
    explicit GateLevel(const std::string& tween) {
        Log::set_echo(false);
        char tmpl[] = "/tmp/qs-gate-XXXXXX";
        dir = mkdtemp(tmpl);
        std::ofstream(dir / "gate.level") << gate_level(tween);
        app::Options o;
        o.headless = true;
        o.memory_settings = true;
        o.content_dir = std::string(QS_TEST_SOURCE_DIR) + "/content";
        o.level = (dir / "gate.level").string();
        o.scene = "GamePlay";
        o.stage = 3;
        runner = std::make_unique<app::Runner>(o);
    }
    ~GateLevel() { fs::remove_all(dir); }
};

struct GateCase {
    const char* name;
    const char* tween;  // the leaf's slide
    float head_for_x;   // where the player runs to along the passage, and then stays
    bool in_doorway;    // the player stands in the leaf's way when it starts to slide
    int side;           // where the player ends: -1 west of the leaf, +1 east of it
};

class GateSlide : public ::testing::TestWithParam<GateCase> {};

TEST_P(GateSlide, KeepsThePlayerInThePassageAndOutOfTheLeafsWay) {
    const GateCase& c = GetParam();
    GateLevel level(c.tween);
    auto& runner = level.runner;
    ASSERT_TRUE(runner->start());
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) runner->step(1.0 / 60);
    };
    frames(72);  // the level's start, when a player can first move
    GameObject* player = runner->world().find_with_tag("Player");
    ASSERT_TRUE(player);
    auto* motor = player->get_component<CharacterMotor>();
    ASSERT_TRUE(motor && motor->joystick);
    GameObject* leaf = runner->world().find("Levels/Level 03/Gate/Leaf");
    ASSERT_TRUE(leaf);
    auto* gate = leaf->get_component<GateLeaf>();
    ASSERT_TRUE(gate);

    ScriptSteer steer;
    steer.go_to(c.head_for_x, kPassageZ, ScriptSteer::Pace::run);
    const float half = 0.3f;  // the player's box is 0.6 m across
    float widest = 0;
    float stood = 0;  // how far from the leaf's middle the player stood as it started to slide
    for (int f = 0; f < 60 * 14; ++f) {
        steer.update(*motor);
        const bool was_still = gate->jaws_solid();
        const float before = player->position().x - kGateX;
        frames(1);
        if (was_still && !gate->jaws_solid() && stood == 0) stood = before;
        widest = std::max(widest, std::abs(player->position().z - kPassageZ));
    }
    ASSERT_NE(stood, 0) << "the leaf never slid";
    if (c.in_doorway) EXPECT_LT(std::abs(stood), 0.5f);
    else EXPECT_LE(stood, -0.5f - half + 0.03f);
    // Never in a wall: the passage's walls stand 1 m either side of its middle.
    EXPECT_LE(widest, 1 - half + 0.03f);
    const float x = player->position().x;
    if (c.side < 0) EXPECT_LE(x, kGateX - 0.5f - half + 0.03f);
    else EXPECT_GE(x, kGateX + 0.5f + half - 0.03f);
    // Its slide done, the leaf's jaws hold again.
    EXPECT_TRUE(gate->jaws_solid());
    runner->finish();
}

INSTANTIATE_TEST_SUITE_P(
    Gates, GateSlide,
    ::testing::Values(
        // Leaning in the shut gate's notch, pushing on, as it opens: once it has slid by,
        // the way is free. The jaws used to carry the player north through the wall.
        GateCase{"OpeningOnAPlayerLeaningInItsNotch", "from = (0, 1, 0) to = (0, 1, 2.2) delay = 5 loop = \"once\"", 24, false, +1},
        // Standing in the doorway as the leaf comes out of the wall: pushed out to the side
        // the player stands on, not pressed into the wall across the doorway.
        GateCase{"ClosingOnAPlayerWestOfTheDoorwaysMiddle", "delay = 6 loop = \"once\"", kGateX - 0.3f, true, -1},
        GateCase{"ClosingOnAPlayerEastOfTheDoorwaysMiddle", "delay = 6 loop = \"once\"", kGateX + 0.45f, true, +1}),
    [](const auto& info) { return std::string(info.param.name); });

// The lamp on the gate's frame, at chosen moments of a leaf that slides 2 m out of the
// doorway in 2 s after 10 s, and back, and out again: it lets a player by from 11 s (1 m
// out) to 13 s, and again from 15 s.
struct LampCase {
    const char* name;
    double at;  // the leaf's tween time
    GateLamp::Cue cue;
    float fill;
    Color bar;
    MeshRenderer::Pattern pattern;
    bool fill_shown;
};

class GateCue : public ::testing::TestWithParam<LampCase> {};

TEST_P(GateCue, TellsHowLongUntilTheGateLetsAPlayerBy) {
    const LampCase& c = GetParam();
    GateLevel level("from = (0, 1, 0) to = (0, 1, 2) delay = 10 duration = 2 curve = \"linear\"");
    auto& runner = level.runner;
    ASSERT_TRUE(runner->start());
    for (int i = 0; i < 72; ++i) runner->step(1.0 / 60);  // the level's start
    GameObject* leaf = runner->world().find("Levels/Level 03/Gate/Leaf");
    GameObject* lamp_object = runner->world().find("Levels/Level 03/Gate/Lamp");
    ASSERT_TRUE(leaf && lamp_object);
    auto* tween = leaf->get_component<TweenAnimation>();
    auto* lamp = lamp_object->get_component<GateLamp>();
    ASSERT_TRUE(tween && lamp && lamp->Bar && lamp->Fill);
    while (tween->elapsed < c.at) runner->step(1.0 / 60);
    runner->step(1.0 / 60);  // the lamp has seen the leaf where it now stands
    EXPECT_EQ(lamp->cue(), c.cue);
    EXPECT_NEAR(lamp->fill(), c.fill, 0.03f);
    EXPECT_EQ(lamp->Bar->shown_color(), c.bar);
    EXPECT_EQ(lamp->Bar->pattern, c.pattern);
    EXPECT_EQ(lamp->Fill->enabled(), c.fill_shown);
    if (c.fill_shown) {
        EXPECT_EQ(lamp->Fill->shown_color(), lamp->SoonColor);
        // It grows from the bar's west end.
        EXPECT_NEAR(lamp->Fill->size.x, lamp->Bar->size.x * c.fill, 0.06f);
        EXPECT_NEAR(lamp->Fill->offset.x - lamp->Fill->size.x * 0.5f, -lamp->Bar->size.x * 0.5f, 1e-4f);
    }
    runner->finish();
}

constexpr Color kShut{0.80f, 0.16f, 0.12f, 1};
constexpr Color kOpen{0.22f, 0.82f, 0.32f, 1};
using P = MeshRenderer::Pattern;

INSTANTIATE_TEST_SUITE_P(
    Moments, GateCue,
    ::testing::Values(
        LampCase{"ShutAndFarFromOpening", 5.0, GateLamp::Cue::shut, 0, kShut, P::stripes, false},
        // Still shut while the leaf slides, as long as it leaves under 1 m.
        LampCase{"FourSecondsBeforeItOpens", 7.1, GateLamp::Cue::soon, 0.03f, kShut, P::stripes, true},
        LampCase{"TwoSecondsBefore", 9.0, GateLamp::Cue::soon, 0.5f, kShut, P::stripes, true},
        LampCase{"SlidingAndNearlyOpen", 10.6, GateLamp::Cue::soon, 0.9f, kShut, P::stripes, true},
        LampCase{"Open", 11.5, GateLamp::Cue::open, 1, kOpen, P::none, false},
        LampCase{"OpenUntilTheLeafIsBackWithin1m", 12.9, GateLamp::Cue::open, 1, kOpen, P::none, false},
        // Shut again on the way back, and the next opening already near.
        LampCase{"ShutAgainAndOpeningAgainSoon", 13.5, GateLamp::Cue::soon, 0.625f, kShut, P::stripes, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qs::game
