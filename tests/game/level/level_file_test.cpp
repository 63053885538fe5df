#include <gtest/gtest.h>

#include <functional>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/gfx/gfx.h"
#include "engine/nav/waypoint_patrol.h"
#include "engine/physics/physics_components.h"
#include "game/economy/DailyRewards.h"
#include "game/hazards/EnemyAI.h"
#include "game/level/level_file.h"
#include "game/register.h"

namespace qs::game {
namespace {

struct LevelWorld {
    World world;
    LoadErrors errors;
    LevelWorld() {
        Log::set_echo(false);
        set_content_root(std::string(QS_TEST_SOURCE_DIR) + "/content");
        register_game_components();
    }
    std::unique_ptr<GameObject> load(const std::string& text) {
        auto level = load_level(world, text, "levels/test.level", errors);
        for (const auto& e : errors.lines) ADD_FAILURE() << e;
        return level;
    }
};

// Two guards on one letter, points by digit and by letter, and links by name.
const char* const kGuardLevel = R"(level "Watch"
cell 2
legend g = "templates/Guard.tpl"
legend w = point
map
#########
#S.1..g.#
#.g.2..E#
#a.w....#
#########
end
g1: Waypoints = 1 2 w1, enemyOnStartModeType = WALKING, Alram = w1
g2: Waypoints = Exit, doPatrol = false, facing = 180, curWayPoint = 0
object Post { cell = "a"  WaypointPatrol { waypoints = [ @g2 @Start ] } }
)";

TEST(LevelFile, LegendObjectsAreNumberedInReadingOrderAndLinkedByName) {
    LevelWorld lw;
    auto level = lw.load(kGuardLevel);
    ASSERT_TRUE(level);
    EXPECT_EQ(level->child(0).name(), "Start");
    GameObject* g1 = level->find("g1");
    GameObject* g2 = level->find("g2");
    ASSERT_TRUE(g1 && g2);
    // Reading order: row 1 comes before row 2, whatever the columns.
    EXPECT_FLOAT_EQ(g1->local_position().x, 12);
    EXPECT_FLOAT_EQ(g1->local_position().z, -2);
    EXPECT_FLOAT_EQ(g2->local_position().x, 4);
    EXPECT_FLOAT_EQ(g2->local_position().z, -4);

    auto* ai1 = g1->get_component<EnemyAI>();
    auto* ai2 = g2->get_component<EnemyAI>();
    ASSERT_EQ(ai1->Waypoints.size(), 3u);
    EXPECT_EQ(ai1->Waypoints[0].get(), level->find("Points/1"));
    EXPECT_EQ(ai1->Waypoints[1].get(), level->find("Points/2"));
    EXPECT_EQ(ai1->Waypoints[2].get(), level->find("Points/w1"));
    EXPECT_EQ(ai1->Alram.get(), level->find("Points/w1"));
    EXPECT_EQ(ai1->enemyOnStartModeType, EnemyOnStartModeType::WALKING);
    EXPECT_EQ(ai2->Waypoints[0].get(), level->find("Exit"));
    EXPECT_FALSE(ai2->doPatrol);
    EXPECT_NEAR(g2->local_euler_angles().y, 180, 0.01);
    EXPECT_FLOAT_EQ(level->find("Points/2")->local_position().x, 8);
    // The template's own links still point inside each copy.
    EXPECT_EQ(ai2->ExclamationMark->parent(), g2);

    // Scene text after the plan reaches level objects by name too.
    auto* post = level->find("Post")->get_component<WaypointPatrol>();
    EXPECT_EQ(post->waypoints[0].get(), g2);
    EXPECT_EQ(post->waypoints[1].get(), level->find("Start"));

    // A copy of the level (as the gameplay scene makes) links its own pieces.
    auto copy = lw.world.clone_detached(*level);
    auto* copied = copy->find("g1")->get_component<EnemyAI>();
    EXPECT_EQ(copied->Waypoints[0].get(), copy->find("Points/1"));
    EXPECT_EQ(copied->Alram.get(), copy->find("Points/w1"));
}

// The built-in pieces are their templates stretched over the cells they cover.
TEST(LevelFile, BuiltInPiecesStretchTheirTemplatesOverTheirCells) {
    LevelWorld lw;
    auto level = lw.load("level \"Sizes\"\ncell 3\nmap\n#####\n#SXE#\n#BB.#\n#####\nend\n");
    ASSERT_TRUE(level);
    struct Case {
        const char* path;
        Vec3 at, size;
        bool trigger;
    } cases[] = {
        {"Walls/Wall 0_0", {6, 1, 0}, {15, 2, 3}, false},  // a run of five
        {"Walls/Wall 1_0", {0, 1, -3}, {3, 2, 3}, false},
        {"Boundaries/Boundary 2_1", {4.5f, 0.3f, -6}, {6, 0.6f, 3}, false},
        {"Floor/Floor 1_1", {6, -0.1f, -3}, {9, 0.2f, 3}, false},  // S, X and E stand on floor
        {"Hazards/Electric 1_2", {6, 0.5f, -3}, {2.7f, 1, 2.7f}, true},
        {"Exit", {9, 1, -3}, {2.4f, 2, 2.4f}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        GameObject* o = level->find(c.path);
        ASSERT_TRUE(o);
        Vec3 p = o->local_position();
        EXPECT_NEAR(p.x, c.at.x, 1e-4);
        EXPECT_NEAR(p.y, c.at.y, 1e-4);
        EXPECT_NEAR(p.z, c.at.z, 1e-4);
        auto* box = o->get_component<BoxCollider>();
        EXPECT_NEAR(box->size.x, c.size.x, 1e-4);
        EXPECT_NEAR(box->size.y, c.size.y, 1e-4);
        EXPECT_NEAR(box->size.z, c.size.z, 1e-4);
        EXPECT_EQ(box->isTrigger, c.trigger);
    }
    // Children keep their places; only their shapes widen with the cell.
    EXPECT_FLOAT_EQ(level->find("Exit/ExitCamera")->local_position().z, -6);
    EXPECT_FLOAT_EQ(level->find("Exit/Beacon")->get_component<MeshRenderer>()->size.x, 2.1f);
}

// A link line reads each word as the kind its field declares, whatever the field holds
// now: an empty list of numbers takes numbers, not names of objects.
TEST(LevelFile, LinkWordsAreReadAsTheFieldsDeclaredKind) {
    const std::string level =
        "level \"Links\"\nmap\n#####\n#SaE#\n#####\nend\n"
        "object Panel { cell = \"a\" DailyRewards { } BoxCollider { } MeshRenderer { } }\n";  // lines 1-7
    struct Case {
        const char* line;
        std::function<void(GameObject&)> check;
        const char* error;  ///< the one problem reported, or null
    } cases[] = {
        {"Panel: rewards = 10 20 30",
         [](GameObject& o) { EXPECT_EQ(o.get_component<DailyRewards>()->rewards, (std::vector<int>{10, 20, 30})); }, nullptr},
        {"Panel: rewards = 7", [](GameObject& o) { EXPECT_EQ(o.get_component<DailyRewards>()->rewards, std::vector<int>{7}); },
         nullptr},
        {"Panel: BoxCollider.size = 1 2 0.5",
         [](GameObject& o) {
             Vec3 size = o.get_component<BoxCollider>()->size;
             EXPECT_EQ((std::vector<float>{size.x, size.y, size.z}), (std::vector<float>{1, 2, 0.5f}));
         },
         nullptr},
        {"Panel: MeshRenderer.color = \"#ff0000\", mesh = sphere",
         [](GameObject& o) {
             auto* mesh = o.get_component<MeshRenderer>();
             EXPECT_FLOAT_EQ(mesh->color.r, 1);
             EXPECT_FLOAT_EQ(mesh->color.g, 0);
             EXPECT_EQ(mesh->mesh, MeshShape::sphere);
         },
         nullptr},
        {"Panel: rewards = 10 ten", nullptr, "levels/test.level:8: expected an integer, found string"},
        {"Panel: rewards = 1.5", nullptr, "levels/test.level:8: expected an integer, found a number with a fraction"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        LevelWorld lw;
        auto loaded = load_level(lw.world, level + c.line + "\n", "levels/test.level", lw.errors);
        if (c.error) {
            EXPECT_FALSE(loaded);
            EXPECT_EQ(lw.errors.lines, std::vector<std::string>{c.error});
            continue;
        }
        EXPECT_EQ(lw.errors.lines, std::vector<std::string>{});
        ASSERT_TRUE(loaded);
        c.check(*loaded->find("Panel"));
    }
}

}  // namespace
}  // namespace qs::game
