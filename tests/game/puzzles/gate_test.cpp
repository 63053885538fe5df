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
    Log::set_echo(false);
    char tmpl[] = "/tmp/qs-gate-XXXXXX";
    const fs::path dir = mkdtemp(tmpl);
    std::ofstream(dir / "gate.level") << gate_level(c.tween);
    app::Options o;
    o.headless = true;
    o.memory_settings = true;
    o.content_dir = std::string(QS_TEST_SOURCE_DIR) + "/content";
    o.level = (dir / "gate.level").string();
    o.scene = "GamePlay";
    o.stage = 3;
    auto runner = std::make_unique<app::Runner>(o);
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
    fs::remove_all(dir);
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

}  // namespace
}  // namespace qs::game
