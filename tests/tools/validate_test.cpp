/*
 * Runs the content validator on the shipped content and on small broken levels and scenes, and
 * pins the message, file and line of the problems it reports. Scratch writes a case's text into a
 * throwaway content folder and returns the validator's Report. The case tables pair a text with
 * the problem it must give; many texts are built from shared pieces, so adding a line to a piece
 * moves the line numbers expected after it. Some tests compare only the first problem, others the
 * whole list, which also shows that nothing else is reported. The last test adds a hazard kind of
 * its own and follows it through the check and the level loader.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/hazards/hazard_kinds.h"
#include "game/level/level_file.h"
#include "tools/validate.h"

namespace qs::tools {
namespace {

namespace fs = std::filesystem;

// Each problem becomes its own failure, so one run lists them all. The lower bound on levels keeps
// an empty folder from passing, and the equality demands as many solutions as levels.
TEST(Validator, ShippedContentIsClean) {
    Report r = validate_content(std::string(QS_TEST_SOURCE_DIR) + "/content");
    for (const auto& p : r.problems) ADD_FAILURE() << p;
    EXPECT_GE(r.levels, 5);
    EXPECT_EQ(r.levels, r.solutions);
}

// A scratch content folder holding one level, next to the shipped templates.
struct Scratch {
    // Owned by this object: the constructor makes the folder and the destructor deletes it, so a
    // Report may outlive the Scratch but its files do not.
    fs::path dir;
    Scratch() {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/qs-validate-XXXXXX";
        dir = mkdtemp(tmpl);
        fs::create_directories(dir / "levels");
        // A link rather than a copy, so cases can name templates/... and get the shipped files as
        // they are now. Whatever a test writes goes beside it, into fixtures or levels, and never
        // through the link.
        fs::create_directory_symlink(fs::path(QS_TEST_SOURCE_DIR) / "content/templates", dir / "templates");
        // A patrolling sentry: a list of links, settings of three kinds, a field name
        // (size) on two components.
        fs::create_directories(dir / "fixtures");
        std::ofstream(dir / "fixtures/Sentry.tpl")
            << "object Sentry {\n  NavMeshAgent { }\n  WaypointPatrol { }\n  BoxCollider { }\n  MeshRenderer { }\n}\n";
    }
    // remove_all deletes a symbolic link itself and does not follow it, so the shipped templates
    // survive the clean-up.
    ~Scratch() { fs::remove_all(dir); }
    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // before the validator reads it. A second call on the same Scratch replaces the earlier level.
    Report level(const std::string& text) {
        std::ofstream(dir / "levels/bad.level") << text;
        return validate_file(dir.string(), "levels/bad.level");
    }
    // Works like level(), but the file lies at the root of the content folder, so its problems
    // start with scene.scene.
    Report scene(const std::string& text) {
        std::ofstream(dir / "scene.scene") << text;
        return validate_file(dir.string(), "scene.scene");
    }
};

// Faults of the map as a whole, such as a missing exit or a second start, are expected at the
// map's first row, while an unknown letter or a repeated marker is expected at the row that holds
// it.
TEST(Validator, BadLevelsAreReportedWhereTheFaultStands) {
    const std::string good_map = "map\n#####\n#S.E#\n#####\nend\n";
    struct Case {
        std::string text;
        std::string problem;
    } cases[] = {
        {"map\n#S.E#\nend\n", "levels/bad.level:1: a level file starts with: level \"Title\""},
        {"level \"x\"\nmap\n#####\n#S.Q#\n#####\nend\n", "levels/bad.level:4: unknown map letter 'Q'"},
        {"level \"x\"\nmap\n#####\n#S..#\n#####\nend\n", "levels/bad.level:3: the map needs exactly one exit E, it has 0"},
        {"level \"x\"\nmap\n#SSE#\nend\n", "levels/bad.level:3: the map needs exactly one start S, it has 2"},
        {"level \"x\"\nmap\n#a.a#\n#S.E#\nend\n", "levels/bad.level:3: marker 'a' stands on the map more than once"},
        {"level \"x\"\ncell -1\n" + good_map, "levels/bad.level:2: cell needs a number of metres from 0.25 to 10"},
        {"level \"x\"\n" + good_map + "\nobject Lamp {\n  cell = \"q\"\n}\n", "levels/bad.level:9: no cell 'q' on the map"},
        {"level \"x\"\n" + good_map + "object Lamp {\n  Nope { }\n}\n", "levels/bad.level:8: unknown component 'Nope'"},
        {"level \"x\"\nmap\n#S.E#\n", "levels/bad.level:3: the map has no 'end' line"},
        {"level \"x\"\n" + good_map + "object G {\n  GameOver { simpleDeathOfPlayer = 3 }\n}\n",
         "levels/bad.level:8: expected true or false, found integer"},
        {"level \"x\"\n" + good_map + "object G {\n  GameComplete { LevCrossCheck = true }\n}\n",
         "levels/bad.level:8: 'LevCrossCheck' is state of GameComplete and cannot be set in data"},
        {"level \"x\"\n" + good_map + "object G {\n  NavMeshAgent {\n    speed = -2\n  }\n}\n",
         "levels/bad.level:9: 'speed' must be at least 0 m/s, found -2"},
        // Words that name a key stay wrong for touch and pad players and after a remap.
        {"level \"x\"\nhint \"Creep past (hold Shift)\"\n" + good_map,
         "levels/bad.level:2: hint names the key 'Shift': write {move}, {sneak}, {bomb} or {c4}, which name the control "
         "the player uses"},
        {"level \"x\"\n" + good_map + "object W {\n  Text { text = \"BOMB (B) here\" }\n}\n",
         "levels/bad.level:8: Text 'BOMB (B) here' names the key '(B)': write {move}, {sneak}, {bomb} or {c4}, which name "
         "the control the player uses"},
    };
    // A new Scratch for each case keeps one case's files from reaching the next. ASSERT_FALSE
    // comes before problems[0] because indexing an empty list would be undefined, and only the
    // first problem is compared, since one mistake may bring others after it.
    for (const auto& c : cases) {
        Scratch s;
        Report r = s.level(c.text);
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.problems[0], c.problem) << c.text;
    }
}

// A template that cannot be loaded: its own mistake comes first, at its own line, then
// the line that placed it.
TEST(Validator, ABrokenTemplatesRootCauseComesFirstAtItsOwnLine) {
    Scratch s;
    // The disallowed setting stands on the template's third line, and the scene places the
    // template on its own second line; the two expected problems carry those two positions.
    std::ofstream(s.dir / "fixtures/Broken.tpl")
        << "object Broken {\n  BoxCollider { isTrigger = true }\n  GameComplete { LevCrossCheck = true }\n}\n";
    Report r = s.scene("object Top { }\ninstance \"fixtures/Broken.tpl\" as B { }\n");
    // At least two, not exactly two: the order of the root cause and the placing line is what
    // matters, and further problems may follow.
    ASSERT_GE(r.problems.size(), 2u);
    EXPECT_EQ(r.problems[0], "fixtures/Broken.tpl:3: 'LevCrossCheck' is state of GameComplete and cannot be set in data");
    EXPECT_EQ(r.problems[1], "scene.scene:2: template 'fixtures/Broken.tpl' could not be loaded");
}

// A setting the game's rules fix, given another value in a template or where a copy is
// placed: it loads, and level-check says where it stands; one given the rules' own value
// is fine.
TEST(Validator, ASettingAwayFromTheGamesRulesIsReportedWhereItStands) {
    Scratch s;
    // RunSpeed is set in the template and PowerCameraSize at the placed copy, so one report shows
    // both places where a setting can stand.
    std::ofstream(s.dir / "fixtures/Mover.tpl") << "object Mover {\n  PlayerCharacterAnimator { RunSpeed = 5 }\n}\n";
    Report r = s.scene("instance \"fixtures/Mover.tpl\" as M {\n  PlayerCharacterAnimator { CrouchDetectionRadius = 0.8 PowerCameraSize = 12 }\n}\n");
    const std::string tail = " the game's rules give; it is used, but the levels are made for the rules' value";
    // The whole list is compared, so CrouchDetectionRadius = 0.8, which is not in it, is shown to
    // pass. The template's problem comes before the scene's.
    EXPECT_EQ(r.problems, (std::vector<std::string>{
                              "fixtures/Mover.tpl:2: 'RunSpeed' of PlayerCharacterAnimator is 5 here, not the 4" + tail,
                              "scene.scene:2: 'PowerCameraSize' of PlayerCharacterAnimator is 12 here, not the 10" + tail,
                          }));
}

// A file inside the content folder may be named by its absolute path; one outside is not
// taken for it.
TEST(Validator, AnAbsolutePathInsideTheContentFolderIsThatFile) {
    Scratch s;
    const std::string text = "level \"x\"\nmap\n#####\n#S.Q#\n#####\nend\n";
    // The unknown letter Q gives the file a problem to compare. A file without one would make the
    // equalities below hold even if the wrong file had been read.
    Report relative = s.level(text);
    ASSERT_FALSE(relative.ok());
    Report absolute = validate_file(s.dir.string(), (s.dir / "levels/bad.level").string());
    // The problems must match word for word, position included, so the absolute path has to be
    // turned back into the one relative to the content folder.
    EXPECT_EQ(absolute.problems, relative.problems);
    // The path goes out of levels and back in, so a plain comparison of path text would not
    // recognise it as the same file.
    Report dotted = validate_file(s.dir.string(), (s.dir / "levels/../levels/bad.level").string());
    EXPECT_EQ(dotted.problems, relative.problems);
    // Here the levels folder itself serves as the content folder. Sentry.tpl exists, but in a
    // sibling folder, so the refusal is about where it lies and not about a missing file.
    Report outside = validate_file((s.dir / "levels").string(), (s.dir / "fixtures/Sentry.tpl").string());
    ASSERT_FALSE(outside.ok());
    EXPECT_NE(outside.problems[0].find("relative to the content folder"), std::string::npos) << outside.problems[0];
}

// Numbers a mutated file might carry: huge, negative, not finite, past an int, or a plan
// too large to build. Each is refused at its line before anything is built from it.
TEST(Validator, BadNumbersAreRefusedWhereTheyStand) {
    const std::string head = "level \"x\"\nlegend g = \"fixtures/Sentry.tpl\"\n";  // lines 1-2
    const std::string plan = "map\n#######\n#S1g2E#\n#######\nend\n";                // lines 3-7
    const std::string lamp = "object Lamp {\n";                                         // line 8
    // Builds the overlong row: two characters, 5000 dots and two more make the 5004 cells that the
    // message reports.
    auto many = [](char c, int n) { return std::string(static_cast<std::size_t>(n), c); };
    std::string rows;
    for (int i = 0; i < 101; ++i) rows += "#S.E#\n";
    // The values fail in different ways. 1e999 is too large for a double and is read as infinity,
    // 1e30 is finite but past the limit, and 4294967296 is 2 to the power 32, which would wrap to
    // 0 if it were cut to 32 bits before its range was checked. Messages print numbers shortened,
    // so 2000000000 shows as 2e+09.
    struct Case {
        std::string text;
        std::string problem;
    } cases[] = {
        {"level \"x\"\ncell 1e30\n" + plan, "levels/bad.level:2: cell needs a number of metres from 0.25 to 10"},
        {"level \"x\"\ncell nan\n" + plan, "levels/bad.level:2: cell needs a number of metres from 0.25 to 10"},
        {"level \"x\"\ncell 2m\n" + plan, "levels/bad.level:2: cell needs a number of metres from 0.25 to 10"},
        {"level \"x\"\nfacing inf\n" + plan, "levels/bad.level:2: facing needs a number of degrees from -360 to 360"},
        {"level \"x\"\nmap\n#S" + many('.', 5000) + "E#\nend\n",
         "levels/bad.level:3: a map row holds at most 100 cells, this one has 5004"},
        {"level \"x\"\nmap\n" + rows + "end\n", "levels/bad.level:103: a map has at most 100 rows"},
        // Link lines: past the general limit, not finite, past an int.
        {head + plan + "g1: facing = 1e30\n", "levels/bad.level:8: 'facing' needs degrees, from -360 to 360"},
        {head + plan + "g1: wait_time = 1e30\n", "levels/bad.level:8: 'wait_time' must be at most 1e+06 s, found 1e+30"},
        {head + plan + "g1: NavMeshAgent.speed = 1e999\n", "levels/bad.level:8: 'speed' needs a finite number, found inf"},
        {head + plan + "g1: NavMeshAgent.speed = -1e300\n", "levels/bad.level:8: 'speed' must be at least 0 m/s, found -1e+300"},
        {head + plan + "g1: BoxCollider.size = 1 1e20 1\n", "levels/bad.level:8: 'size' must be at most 1e+06 m, found 1e+20"},
        {head + plan + "g1: BoxCollider.size = 1 -1 1\n", "levels/bad.level:8: 'size' must be at least 0 m, found -1"},
        {head + plan + "g1: NavMeshAgent.radius = -0.3\n", "levels/bad.level:8: 'radius' must be at least 0 m, found -0.3"},
        // Scene blocks: the object's own numbers, and counts that size buffers and loops.
        {head + plan + lamp + "  position = (1e30, 0, 0)\n}\n", "levels/bad.level:9: 'position' needs numbers between -1e6 and 1e6"},
        {head + plan + lamp + "  scale = (1, 1e999, 1)\n}\n", "levels/bad.level:9: 'scale' needs numbers between -1e6 and 1e6"},
        {head + plan + lamp + "  layer = 4294967296\n}\n", "levels/bad.level:9: 'layer' needs a whole number from 0 to 31"},
        {head + plan + lamp + "  id = 1e12\n}\n", "levels/bad.level:9: 'id' needs a whole number from 0 to 1000000"},
        {head + plan + lamp + "  ParticleSystem { rate = 2000000000 }\n}\n",
         "levels/bad.level:9: 'rate' must be between 0 and 2000 particles/s, found 2e+09"},
        {head + plan + lamp + "  ParticleSystem { lifetime = 1e9 }\n}\n",
         "levels/bad.level:9: 'lifetime' must be between 0 and 30 s, found 1e+09"},
        {head + plan + lamp + "  NavMeshBuilder { cell_size = 1e-30 }\n}\n",
         "levels/bad.level:9: 'cell_size' must be between 0.01 and 10 m, found 1e-30"},
    };
    for (const auto& c : cases) {
        Scratch s;
        Report r = s.level(c.text);
        // The text is cut to 200 characters in the message, because one case carries a row of more
        // than 5000.
        ASSERT_FALSE(r.ok()) << c.text.substr(0, 200);
        EXPECT_EQ(r.problems[0], c.problem) << c.text.substr(0, 200);
    }
}

// The menus' counts: a grid of a million buttons, a layout dividing by nothing.
TEST(Validator, CountsThatSizeMenusAreHeldToTheirRange) {
    // Sizes with two parts are checked part by part: in (0, 56) only the 0 is below the minimum of
    // 1, and that is the number reported. 2147483648 is one more than a 32-bit signed integer can
    // hold, and it must be refused as itself and not as a wrapped negative.
    struct Case {
        std::string text;
        std::string problem;
    } cases[] = {
        {"object Grid {\n  LevelSelectionController { HowMuchLevels = 1000000 }\n}\n",
         "scene.scene:2: 'HowMuchLevels' must be between 1 and 1000, found 1e+06"},
        {"object Grid {\n  GridLayoutGroup { cellSize = (0, 56) }\n}\n",
         "scene.scene:2: 'cellSize' must be at least 1 points, found 0"},
        {"object Grid {\n  GridLayoutGroup { constraintCount = 2147483648 }\n}\n",
         "scene.scene:2: 'constraintCount' must be between 0 and 1000, found 2.14748e+09"},
        {"object Label {\n  Text { fontSize = 100000 }\n}\n", "scene.scene:2: 'fontSize' must be between 1 and 512 points, found 100000"},
    };
    for (const auto& c : cases) {
        Scratch s;
        Report r = s.scene(c.text);
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.problems[0], c.problem) << c.text;
    }
}

// Legends, points and links: each mistake at the line that holds it.
TEST(Validator, LegendAndLinkMistakesAreReportedAtTheirLine) {
    const std::string head = "level \"x\"\nlegend g = \"fixtures/Sentry.tpl\"\n";  // lines 1-2
    const std::string plan = "map\n#######\n#S1g2E#\n#######\nend\n";                // lines 3-7
    // The plan supplies points 1 and 2 and one sentry, which link lines call g1. So 'waypoints = 1
    // 7 2' fails only at 7, and g2 names nothing. A field is looked up across the object's
    // components: waypoints is found on one, size on two, so size must be written with its
    // component. Setting a field twice is found even across separate link lines, and the message
    // gives both places.
    struct Case {
        std::string text;
        std::string problem;
    } cases[] = {
        {"level \"x\"\nlegend g = \"templates/Nope.tpl\"\n" + plan,
         "levels/bad.level:2: legend 'g': template 'templates/Nope.tpl' could not be loaded"},
        {head + "legend X = point\n" + plan, "levels/bad.level:3: 'X' already stands for live floor: give the legend another letter"},
        {head + "legend 1 = point\n" + plan, "levels/bad.level:3: '1' already stands for a point: give the legend another letter"},
        {head + "legend g = point\n" + plan, "levels/bad.level:3: letter 'g' is in the legend twice (first at line 2)"},
        {head + "legend gg = point\n" + plan,
         "levels/bad.level:3: a legend line reads: legend g = \"templates/Guard.tpl\" (or: legend w = point)"},
        {head + "legend w = point\n" + plan, "levels/bad.level:3: legend letter 'w' stands nowhere on the map"},
        {head + "map\n#######\n#S1g1E#\n#######\nend\n", "levels/bad.level:5: point '1' stands on the map more than once"},
        {head + plan + "g1: waypoints = 1 7 2\n", "levels/bad.level:8: no object '7' in this level"},
        {head + plan + "g2: loop = false\n", "levels/bad.level:8: no object 'g2' in this level"},
        {head + plan + "g1: wayponts = 1\n", "levels/bad.level:8: 'g1' has no field 'wayponts'"},
        {head + plan + "g1: Animator.speed = 1\n", "levels/bad.level:8: 'g1' has no Animator"},
        {head + plan + "g1: size = 1 1 1\n",
         "levels/bad.level:8: 'size' is a field of both BoxCollider and MeshRenderer on 'g1': write BoxCollider.size"},
        {head + plan + "g1: waypoints = 1\n\ng1: loop = true, waypoints = 2\n",
         "levels/bad.level:10: 'waypoints' of 'g1' is set twice (first at line 8)"},
        {head + plan + "g1: loop = 3\n", "levels/bad.level:8: expected true or false, found integer"},
        {head + plan + "g1: arrivals = 3\n", "levels/bad.level:8: 'arrivals' is state of WaypointPatrol and cannot be set in data"},
        {head + plan + "g1: NavMeshAgent.speed = -1\n", "levels/bad.level:8: 'speed' must be at least 0 m/s, found -1"},
        {head + plan + "g1: wait_time = 1 2\n", "levels/bad.level:8: 'wait_time' takes one value, not 2"},
        {head + plan + "g1: loop false\n", "levels/bad.level:8: expected field = value, found 'loop'"},
        {head + plan + "g1: loop =\n", "levels/bad.level:8: 'loop' needs a value"},
        {head + plan + "g1:\n", "levels/bad.level:8: expected field = value after 'g1:'"},
        {head + plan + "g1: facing = north\n", "levels/bad.level:8: 'facing' needs degrees, from -360 to 360"},
        {head + plan + "\nobject g1 {\n}\n", "levels/bad.level:9: two objects are named 'g1' (the other one: line 5)"},
        {head + plan + "object Post { WaypointPatrol { waypoints = [ @g1 @g9 ] } }\n",
         "levels/bad.level:8: dangling reference '@g9': no object 'g9' in this file"},
        {head + plan + "stray words\n", "levels/bad.level:8: expected 'object' or 'instance' at the top level, found 'stray'"},
    };
    // As in the other tables, only the first problem counts. A bad legend, for one, can leave
    // later lines without the object they name.
    for (const auto& c : cases) {
        Scratch s;
        Report r = s.level(c.text);
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.problems[0], c.problem) << c.text;
    }
}

// The designers' guide shows a whole guard level; it must stay one that loads clean.
TEST(Validator, TheGuidesExampleLevelIsClean) {
    std::ifstream in(std::string(QS_TEST_SOURCE_DIR) + "/content/levels/README.md");
    std::string line, level;
    // Only a line that is exactly three backquotes opens or closes the block, so a fence followed
    // by a language name is passed over. The second bare fence ends the reading, and later
    // examples are not looked at.
    bool inside = false;
    while (std::getline(in, line)) {
        if (line == "```") {
            if (inside) break;
            inside = true;
        } else if (inside) {
            level += line + "\n";
        }
    }
    // Makes sure the block found is the guard level. If the guide gains an earlier plain block,
    // this stops the test before an unrelated text is validated.
    ASSERT_NE(level.find("legend g = \"templates/Guard.tpl\""), std::string::npos) << level;
    Scratch s;
    EXPECT_EQ(s.level(level).problems, std::vector<std::string>{});
}

// A component's own checks point at the line that set it, or else at its map cell.
TEST(Validator, LegendObjectsChecksPointAtTheirLinkOrTheirCell) {
    Scratch s;
    Report r = s.level(
        "level \"x\"\nlegend g = \"fixtures/Sentry.tpl\"\nmap\n#######\n#S.g.E#\n#..g..#\n#######\nend\n"
        "g2: loop = false\n");
    EXPECT_EQ(r.problems, (std::vector<std::string>{"levels/bad.level:5: WaypointPatrol: no waypoints",
                                                    "levels/bad.level:9: WaypointPatrol: no waypoints"}));
}

// A guard that would stand stranded at run time is refused at the line that placed it.
TEST(Validator, GuardsWithoutWaypointsOrAnAlarmPointAreRefused) {
    const std::string head = "level \"x\"\nlegend g = \"templates/Guard.tpl\"\n";  // lines 1-2
    const std::string plan = "map\n#######\n#S1g2E#\n#######\nend\n";              // lines 3-7
    struct Case {
        std::string text;
        std::string problem;
    } cases[] = {
        {head + plan, "levels/bad.level:5: EnemyAI: no Waypoints (a guard needs at least one)"},
        {head + plan + "g1: Waypoints = 1 2, curWayPoint = 2\n",
         "levels/bad.level:8: EnemyAI: curWayPoint 2 is outside Waypoints (0 to 1)"},
        {head + plan + "g1: Waypoints = 1 2\nobject Siren { tag = \"Alram\" }\n",
         "levels/bad.level:8: EnemyAI: no Alram point, but the level has an alarm ('Siren')"},
    };
    // The whole list is compared, so each level must have this one mistake and no other.
    for (const auto& c : cases) {
        Scratch s;
        Report r = s.level(c.text);
        ASSERT_FALSE(r.ok()) << c.text;
        EXPECT_EQ(r.problems, std::vector<std::string>{c.problem}) << c.text;
    }
    // The same alarm level with the guard's Alram set. The link stands after the object it names,
    // and it is a second line for g1, which is allowed because it sets a different field.
    Scratch s;
    EXPECT_TRUE(s.level(head + plan + "g1: Waypoints = 1 2\nobject Siren { tag = \"Alram\" }\ng1: Alram = Siren\n").ok());
}

// Zombies, tornadoes and dragons missing what they need are refused at the designer's line.
TEST(Validator, CreaturesMissingWhatTheyNeedAreRefusedAtTheirLine) {
    const std::string head =
        "level \"x\"\nlegend z = \"templates/Zombie.tpl\"\nlegend b = \"templates/ZombieButton.tpl\"\n"
        "legend t = \"templates/Tornado.tpl\"\n";                                  // lines 1-4
    // The zombie takes itself as its waypoint. That is enough for its list not to be empty, so
    // zombies add no problem to the cases below.
    const std::string plan = "map\n##########\n#S1zbt.dE#\n##########\nend\nz1: Waypoints = z1\n";  // lines 5-10
    // The button's and the tornado's links are kept apart so that a case can leave one out or
    // replace it.
    const std::string button = "b1: Z_enemyAI_Parent = z1:EnemyAI\n", tornado = "t1: Waypoints = 1\n";    // lines 11, 12
    const std::string drake = "object Drake {\n  cell = \"d\"\n  BoxCollider { isTrigger = true }\n  Animator { }\n"
                              "  myDragonController { DragonMode = \"FlyingIdle\" }\n}\n";  // lines 13-18
    struct Case {
        std::string text;
        std::string problem;
    } cases[] = {
        {head + plan + "b1: Z_enemyAI_Parent = z1:EnemyAI Start\n" + tornado,
         "levels/bad.level:11: reference 'Start' does not point to a EnemyAI"},
        {head + plan + button, "levels/bad.level:7: TornadoAI: no Waypoints (a tornado needs at least one)"},
        {head + plan + button + tornado + drake,
         "levels/bad.level:17: myDragonController: the Animator has no boolean \"FlyingIdle\", \"IdleFlyFire\", \"Dead\""},
    };
    for (const auto& c : cases) {
        Scratch s;
        Report r = s.level(c.text);
        EXPECT_EQ(r.problems, std::vector<std::string>{c.problem}) << c.text;
    }
    // All links are present and Drake is a bare object at its cell, without the dragon's
    // controller, so none of the three checks has anything to report.
    Scratch s;
    Report clean = s.level(head + plan + button + tornado + "object Drake {\n  cell = \"d\"\n}\n");
    EXPECT_TRUE(clean.ok()) << (clean.problems.empty() ? "" : clean.problems[0]);
}

TEST(Validator, ComponentChecksNameTheirDeclaration) {
    struct Case {
        const char* scene;
        std::vector<std::string> problems;
    } cases[] = {
        {"object M {\n  SceneLoaderScript { AutomaticallyLoadScene = true }\n}\n",
         {"scene.scene:2: SceneLoaderScript: LoadingMenu, LoadingSlider and LoadingText must all be set",
          "scene.scene:2: SceneLoaderScript: loads by itself but SceneNameToLoad is empty"}},
        {"object Guard {\n  NavMeshAgent { }\n  WaypointPatrol { }\n}\n", {"scene.scene:3: WaypointPatrol: no waypoints"}},
        {"object A {\n  AudioManager { sounds = [ { name = \"OpenDoorSound\" } { name = \"OPENDOORSound\" } ] }\n}\n",
         {"scene.scene:2: AudioManager: no sound is named 'OPENDOORSound'"}},
        {"object G {\n  GameManager { GroundColours = [ \"#000000\" \"#ffffff\" ] LevColours = [ \"#000000\" ] }\n}\n",
         {"scene.scene:2: GameManager: LevColours has 1 colours, fewer than the 2 of GroundColours"}},
        {"object Saw {\n  BoxCollider { }\n  HurdlesController { }\n}\n",
         {"scene.scene:3: HurdlesController: the hurdle's object is named 'Saw', which is no hurdle kind (CubeHurdle, "
          "FanHurdle, BadawaHurdle, PunchHurdle, HammerHurdle, GearHurdle)"}},
        {"object FanHurdle {\n  HurdlesController { }\n}\n",
         {"scene.scene:2: HurdlesController: the hurdle needs a solid BoxCollider"}},
        {"object CCTV {\n  Laser { }\n}\n", {"scene.scene:2: Laser: the laser's object has no beam line (LineRenderer)"}},
        {"object Bomb {\n  SphereCollider { isTrigger = true }\n  BombController { }\n  object Lamp { }\n}\n",
         {"scene.scene:3: BombController: no BombCounting text for the fuse digits",
          "scene.scene:3: BombController: no BombRangeParticle", "scene.scene:3: BombController: no ExplosionParticle template"}},
        {"object C4 {\n  BoxCollider { isTrigger = true }\n  SpecialBombController { }\n}\n",
         {"scene.scene:3: SpecialBombController: no BombCounting text for the fuse digits",
          "scene.scene:3: SpecialBombController: no BomberControllerScript to fire the beams"}},
        {"object C4 {\n  BomberController { beamStartPrefab = [ \"templates/C4BeamStart.tpl\" ] }\n}\n",
         {"scene.scene:2: BomberController: beamLineRendererPrefab needs four templates (forward, backward, left, right)",
          "scene.scene:2: BomberController: beamStartPrefab needs four templates (forward, backward, left, right)"}},
        {"object Beam {\n  LineRenderer { }\n  laserScript { startPoint = @Beam }\n}\n",
         {"scene.scene:3: laserScript: startPoint and endPoint must both be set"}},
    };
    for (const auto& c : cases) {
        Scratch s;
        std::ofstream(s.dir / "scene.scene") << c.scene;
        Report r = validate_file(s.dir.string(), "scene.scene");
        // The expected problems must come first and in this order, but more may follow. The size
        // is asserted before the loop so that indexing r.problems stays in range.
        ASSERT_GE(r.problems.size(), c.problems.size()) << c.scene;
        for (std::size_t i = 0; i < c.problems.size(); ++i) EXPECT_EQ(r.problems[i], c.problems[i]) << c.scene;
    }
}

// Mistakes in how objects are wired together, each reported at the line that made it.
TEST(Validator, WiringMistakesAreRefusedWhereTheDesignerWroteThem) {
    const std::string consent = "object M {\n  ConsentScript { }\n}\n";
    struct Case {
        std::string scene;
        std::string problem;
    } cases[] = {
        {consent + "object B {\n  Button { onClick = [ { target = @M:ConsentScript\n    method = \"Yess\" } ] }\n}\n",
         "scene.scene:6: the listener's target ConsentScript has no method 'Yess'"},
        {consent + "object B {\n  Button { onClick = [ { method = \"Yes\" } ] }\n}\n",
         "scene.scene:5: a listener needs a target"},
        {consent + "object B {\n  Button { onClick = [ { target = @M:GameManager method = \"Yes\" } ] }\n}\n",
         "scene.scene:5: dangling reference '@M:GameManager': 'M' has no GameManager"},
        {consent + "object B {\n  Button { onClick = [ { target = @M method = \"Show\" } ] }\n}\n",
         "scene.scene:5: a listener on an object can only call SetActive, not 'Show'"},
        {consent + "object M {\n}\nobject B {\n  Button { onClick = [ { target = @M:ConsentScript method = \"Yes\" } ] }\n}\n",
         "scene.scene:7: reference '@M:ConsentScript' matches 2 objects named 'M'; give them different names"},
        {"object P {\n  object Door { }\n  object Door { }\n}\nobject B {\n  Button { onClick = [ { target = @P/Door method = \"SetActive\" bool = true } ] }\n}\n",
         "scene.scene:6: reference '@P/Door' matches 2 objects named 'P/Door'; give them different names"},
        {"object A { id = 3 }\nobject B { id = 3 }\n", "scene.scene:2: two objects have id 3"},
        {"object Trap {\n  BoxCollider { }\n  GameOver { }\n}\n", "scene.scene:3: GameOver needs a trigger collider on its object"},
        {"object Way {\n  GameComplete { }\n}\n", "scene.scene:2: GameComplete needs a trigger collider on its object"},
        {"object Hero {\n  GameOverController { }\n}\n", "scene.scene:2: GameOverController needs BoxCollider on its object"},
        // A placed copy's mistakes belong to the placing lines, not to the template's.
        {"instance \"templates/LiveFloor.tpl\" as F {\n  GameOver {\n    GameOverFunctionScript = null\n  }\n}\n",
         "scene.scene:3: 'GameOverFunctionScript' is state of GameOver and cannot be set in data"},
        {"instance \"templates/Guard.tpl\" as G {\n  EnemyAI {\n    Waypoints = [ ]\n  }\n}\n",
         "scene.scene:2: EnemyAI: no Waypoints (a guard needs at least one)"},
        {"\ninstance \"templates/Guard.tpl\" as G\n", "scene.scene:2: EnemyAI: no Waypoints (a guard needs at least one)"},
    };
    for (const auto& c : cases) {
        Scratch s;
        Report r = s.scene(c.scene);
        ASSERT_FALSE(r.ok()) << c.scene;
        EXPECT_EQ(r.problems[0], c.problem) << c.scene;
    }
}

// Runs the same scene without and with the store. The second run shows that following the advice
// in the message makes the problem go away.
TEST(Validator, AGameplaySceneWithoutAProgressStoreIsRefused) {
    const std::string manager = "object Manager {\n  GameManager { }\n}\n";
    const std::string problem =
        "scene.scene:2: GameManager: the scene has no progress store (playerPreferenceManagerScript); add instance "
        "\"templates/AudioManager.tpl\"";
    for (bool with_store : {false, true}) {
        Scratch s;
        Report r = s.scene(manager + (with_store ? "instance \"templates/AudioManager.tpl\"\n" : ""));
        // Searches the list rather than comparing it whole, because this bare manager may have
        // other problems that are no concern of this test.
        bool reported = std::find(r.problems.begin(), r.problems.end(), problem) != r.problems.end();
        EXPECT_EQ(reported, !with_store);
    }
}

// A puzzle element missing what it works on is refused at the line that placed it,
// or at the link line that gave it the wrong thing.
TEST(Validator, PuzzleElementsWithoutTheirTargetsAreRefused) {
    auto level = [](const std::string& tpl, const std::string& links) {
        return "level \"x\"\nlegend p = \"templates/" + tpl + "\"\nmap\n#######\n#S1p.E#\n#######\nend\n" + links;
    };
    // Setting CommonGameObject to point 1 gives the switch a target that exists but lacks the
    // component it works on, which is a different mistake from having no target. The water tube
    // needs two partners: with one linked, only the other is reported, and at the link's line;
    // with none, both are reported at the cell.
    struct Case {
        std::string text;
        std::vector<std::string> problems;
    } cases[] = {
        {level("DoorSwitch.tpl", ""), {"levels/bad.level:5: Power (OpenDoors): no door (DoorToOpen)"}},
        {level("LaserSwitch.tpl", ""), {"levels/bad.level:5: Power (CutCCTvLaser): no laser (CommonGameObject)"}},
        {level("ElectricSwitch.tpl", ""),
         {"levels/bad.level:5: Power (CutElectricCircuit): no electric field (CommonGameObject)"}},
        {level("AlarmSwitch.tpl", ""), {"levels/bad.level:5: Power (RingTheAlram): no alarm (CommonGameObject)"}},
        {level("BombSwitch.tpl", "p1: CommonGameObject = 1\n"),
         {"levels/bad.level:8: Power (DisposeOffBomb): the bomb '1' has no BombController"}},
        {level("AlarmSwitch.tpl", "p1: CommonGameObject = 1\n"),
         {"levels/bad.level:8: Power (RingTheAlram): the alarm '1' has no AlramRinging"}},
        {level("WaterTube.tpl", "p1: PlayerPositionDiveOutFromWater = 1\n"),
         {"levels/bad.level:8: Power (GoThroughCave): no bubbles of the far tube (OtherSideGameObjectBubbleParticle)"}},
        {level("WaterTube.tpl", ""),
         {"levels/bad.level:5: Power (GoThroughCave): no dive-out marker (PlayerPositionDiveOutFromWater)",
          "levels/bad.level:5: Power (GoThroughCave): no bubbles of the far tube (OtherSideGameObjectBubbleParticle)"}},
    };
    for (const auto& c : cases) {
        Scratch s;
        EXPECT_EQ(s.level(c.text).problems, c.problems) << c.text;
    }
    Scratch s;
    // These elements need no partner, so the same level without links must have no problems.
    EXPECT_TRUE(s.level(level("HidingSpot.tpl", "") + "").ok());
    EXPECT_TRUE(s.level(level("SpeedPad.tpl", "")).ok());
}

// Tutorials and alarms need their partners in the level.
TEST(Validator, TutorialAndAlarmPartnersAreRequired) {
    const std::string head = "level \"x\"\nlegend g = \"templates/Guard.tpl\"\nmap\n########\n#S1ag.E#\n########\nend\n";
    // Each case includes this link, or the guard's missing waypoints would be reported as well and
    // the whole-list comparison would fail.
    const std::string guard = "g1: Waypoints = 1\n";  // line 8
    struct Case {
        std::string tail;
        std::string problem;  ///< empty: clean
    } cases[] = {
        {guard + "instance \"templates/TutorialStep.tpl\" as t1 { cell = \"a\" }\n",
         "levels/bad.level:9: EnableDisableNextObject: the last tutorial zone (no NextObjectToEnable) needs a "
         "TutorialHandler in the level"},
        {guard + "instance \"templates/TutorialStep.tpl\" as t1 { cell = \"a\" }\n"
                 "object Tutorial { TutorialHandler { TypePrefsStringForThisLev = \"T\" } }\n",
         ""},
        {guard + "object Tutorial { TutorialHandler { } }\n",
         "levels/bad.level:9: TutorialHandler: TypePrefsStringForThisLev is empty (each tutorial needs its own stored key)"},
        {guard + "object SimpleBombTutorial { cell = \"a\" BoxCollider { isTrigger = true } BombPlacingTutorial { } }\n",
         "levels/bad.level:9: BombPlacingTutorial: 'SimpleBombTutorial' sets off the level's simple bomb "
         "(BombController), but the level has none"},
        {guard + "object c4BombTutorial { cell = \"a\" BoxCollider { isTrigger = true } BombPlacingTutorial { } }\n"
                 "instance \"templates/C4Bomb.tpl\" as Bomb { position = (2, 1, -2) }\n",
         ""},
        // Switched on by the lesson's bomb button, it finds the bomb dropped before it.
        {guard + "object SimpleBombTutorial { cell = \"a\" active = false BoxCollider { isTrigger = true } BombPlacingTutorial { } }\n",
         ""},
        {guard + "instance \"templates/Alarm.tpl\" as Siren { cell = \"a\" }\n",
         "levels/bad.level:8: EnemyAI: no Alram point, but the level has an alarm ('Siren')"},
        {guard + "instance \"templates/Alarm.tpl\" as Siren { cell = \"a\" }\ng1: Alram = 1\n", ""},
    };
    for (const auto& c : cases) {
        Scratch s;
        Report r = s.level(head + c.tail);
        // An empty problem cannot be compared as a list of one, so the cases without a mistake
        // take a branch of their own.
        if (c.problem.empty()) {
            EXPECT_TRUE(r.ok()) << c.tail << (r.problems.empty() ? "" : r.problems[0]);
        } else {
            EXPECT_EQ(r.problems, std::vector<std::string>{c.problem}) << c.tail;
        }
    }
}

// The first stage holding a kind of danger names it in its hint, and is told so at the
// hint's line (or the level's first line, without a hint). A later stage need not.
TEST(Validator, TheFirstStageWithADangerNamesItInItsHint) {
    auto stage = [](const std::string& hint, const std::string& row) {
        return "level \"x\"\n" + (hint.empty() ? "" : "hint \"" + hint + "\"\n") + "map\n#######\n" + row +
               "\n#######\nend\n";
    };
    // One stage without danger and two map rows: the first holds live floor (X), the second also a
    // blast trap (K).
    const std::string floor = stage("", "#S...E#"), live = "#S.X.E#", both = "#SXK.E#";
    const std::string told = "must name it in its hint";
    // In the first case the hint says LIVE while the word asked for is live, so capitals do not
    // matter, and L01 may hold live floor with no hint because L00 had it first. In the last case
    // live floor has already been introduced, so L01 is asked only for the new kind.
    struct Case {
        const char* what;
        std::string l00, l01;
        std::vector<std::string> problems;  ///< of L00, then L01
    } cases[] = {
        {"named", stage("Do not touch the LIVE floor", live), stage("", live), {}},
        {"not named", stage("Go", live), floor,
         {"levels/L00.level:2: the first level with a live floor " + told + " (\"live\"), so the player knows what it is"}},
        {"no hint", floor, stage("", live),
         {"levels/L01.level:1: the first level with a live floor " + told + " (\"live\"), so the player knows what it is"}},
        {"a new kind later", stage("live", live), stage("Go", both),
         {"levels/L01.level:2: the first level with a blast trap " + told + " (\"blast\"), so the player knows what it is"}},
    };
    for (const auto& c : cases) {
        Scratch s;
        // Both stages are written before either is checked, since whether L01 is the first with a
        // danger depends on what L00 holds.
        std::ofstream(s.dir / "levels/L00.level") << c.l00;
        std::ofstream(s.dir / "levels/L01.level") << c.l01;
        std::vector<std::string> problems;
        // Checked in stage order, so the joined list lines up with the expected problems of L00
        // and then L01.
        for (const char* f : {"levels/L00.level", "levels/L01.level"})
            for (const auto& p : validate_file(s.dir.string(), f).problems) problems.push_back(p);
        EXPECT_EQ(problems, c.problems) << c.what;
    }
}

// The designers' guide lists every kind's hint word, in the kinds' order.
TEST(Validator, TheGuideListsEveryHintWord) {
    std::ifstream in(std::string(QS_TEST_SOURCE_DIR) + "/content/levels/README.md");
    const std::string lead = "must name it here: ";
    std::string line;
    // The loop's work is in its condition: it stops with line holding the text wanted, or at the
    // end of the file with a line that lacks it, which the assertion below catches.
    while (std::getline(in, line) && line.find(lead) == std::string::npos) {}
    ASSERT_NE(line.find(lead), std::string::npos) << "the guide's hint line";
    std::string words;
    // Joined in the order of hazard_kinds(), so a new kind or a changed order has to be carried
    // over to the guide.
    for (const auto& k : game::hazard_kinds()) words += (words.empty() ? "" : ", ") + k.hint_word;
    const std::string listed = line.substr(line.find(lead) + lead.size());
    // Only the start of the listed text is compared, so the guide's sentence may go on after the
    // last word.
    EXPECT_EQ(listed.substr(0, words.size()), words);
}

// A kind of danger the game does not ship, declared where its test stands: its own
// component, its own template and one level, and nothing else. The level check asks
// for its word, and the kinds a level holds include it, moving.
class Sawblade : public Component {
    QS_COMPONENT(Sawblade)
public:
    // The kind is recognised by its component alone, so there is nothing to read from data.
    void fields(Fields&) override {}
};

TEST(HazardKinds, AKindDeclaredInItsOwnPlaceIsCheckedLikeTheGamesOwn) {
    // The static makes the registration happen once in the process, even if the test is run
    // repeatedly. The comma expression lets a call made for its effect initialise the flag.
    static const bool registered = (ComponentRegistry::get().add<Sawblade>(), true);
    (void)registered;
    // Added before any level is written or checked, since both the hint check and the search for
    // hazards below rely on the kind being known.
    game::AddedHazardKind saw({"saw", {"Sawblade"}, {}, "saw", "SAWN!", true, game::BombKills::none, "fixtures/Saw.tpl"});
    Scratch s;
    std::ofstream(s.dir / "fixtures/Saw.tpl") << "object Saw {\n  Sawblade { }\n}\n";
    auto level = [](const std::string& hint) {
        return "level \"x\"\nhint \"" + hint + "\"\nlegend w = \"fixtures/Saw.tpl\"\nmap\n#####\n#SwE#\n#####\nend\n";
    };
    std::ofstream(s.dir / "levels/L00.level") << level("Run");
    EXPECT_EQ(validate_file(s.dir.string(), "levels/L00.level").problems,
              std::vector<std::string>{"levels/L00.level:2: the first level with a saw must name it in its hint "
                                       "(\"saw\"), so the player knows what it is"});
    // Overwrites the same level with a hint that names the saw. The hint is the only difference
    // between the two texts, so it alone turns the refusal into a pass.
    std::ofstream(s.dir / "levels/L00.level") << level("Time the saw");
    EXPECT_TRUE(validate_file(s.dir.string(), "levels/L00.level").ok());

    // The level is now loaded into a world, to show that the kind is found among real objects and
    // not only by the level check.
    World world;
    std::vector<std::string> problems;
    auto made = game::load_level_file(world, (s.dir / "levels/L00.level").string(), problems);
    ASSERT_TRUE(made) << (problems.empty() ? "" : problems[0]);
    const game::HazardsFound found = game::hazards_under(*made);
    // The set must hold the saw and nothing else. It counts as moving and not as still, so the two
    // flags are told apart as well.
    EXPECT_EQ(found.kinds, std::set<std::string>{"saw"});
    EXPECT_TRUE(found.moving);
    EXPECT_FALSE(found.still);
    EXPECT_NE(game::find_hazard_kind("saw"), nullptr);
}

}  // namespace
}  // namespace qs::tools
