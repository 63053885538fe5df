/*
 * Checks the descriptions that registered component types give of their fields, then holds the
 * fuzz dictionaries and the content guides' tables to those descriptions. The tests share one list
 * of schemas, built on first use together with the registration of the game's components, so a
 * test that loads templates calls schemas() first. Files are read from the source tree under
 * QS_TEST_SOURCE_DIR. The checkers return lists of problems or optional text, and the tests
 * compare these whole, so a failure prints what was found rather than a bare false.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "engine/core/content_files.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "game/register.h"
#include "tools/schema.h"

namespace qs::tools {
namespace {

// The first call registers the game's components and gathers their schemas; later calls return the
// same list. The lambda behind the static runs once, so registration is not repeated however many
// tests ask.
const std::vector<TypeSchema>& schemas() {
    static const std::vector<TypeSchema> all = [] {
        Log::set_echo(false);
        game::register_game_components();
        return registered_schemas();
    }();
    return all;
}

// Takes a path relative to the source tree. A file that cannot be opened yields an empty string
// and no failure here, so a caller has to notice it from the text.
std::string read(const std::string& relative) {
    std::ifstream in(std::string(QS_TEST_SOURCE_DIR) + "/" + relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every registered type describes every field it reads and writes, each as something
// a designer can write and with a default its own range allows.
TEST(FieldSchema, EveryRegisteredTypeDescribesItsFieldsSoundly) {
    // An empty or half-filled registry would let the loop below pass with little or nothing
    // checked, so the count is tested first.
    ASSERT_GT(schemas().size(), 100u);
    std::vector<std::string> problems;
    for (const auto& s : schemas()) {
        // A fresh component writes its fields into an empty record. The keys that appear there are
        // gathered apart from s.fields, and the two lists are compared once the fields have been
        // looked at one by one.
        auto made = ComponentRegistry::get().find(s.type)->make();
        // What copies and dumps write is what the description lists.
        Value written = Value::make_record();
        DescribeContext ctx;
        Fields w(Fields::Mode::write, written, ctx, s.type.c_str());
        made->fields(w);
        std::vector<std::string> keys, names;
        for (const auto& [k, v] : written.fields) keys.push_back(k);
        std::set<std::string> seen;
        for (const auto& f : s.fields) {
            const std::string at = s.type + "." + f.name + ": ";
            names.push_back(f.name);
            // insert().second is false when the name is already in the set, so a repeated name is
            // caught at its second declaration.
            if (f.name.empty() || !seen.insert(f.name).second) problems.push_back(at + "no name, or declared twice");
            if (std::string(field_kind_name(f.kind)) == "?") problems.push_back(at + "no kind");
            if (f.kind == FieldKind::list && f.element == FieldKind::list) problems.push_back(at + "a list of lists");
            // Written as a negation so that a NaN bound fails too: a comparison with NaN is false,
            // and testing min > max would let it through.
            if (!(f.spec.min <= f.spec.max)) problems.push_back(at + "its range is upside down");
            if (outside_range(f.initial, f.spec)) problems.push_back(at + "its default lies outside its range");
            if (f.state && (f.spec.fixed || f.spec.unit)) problems.push_back(at + "state with a setting's rule or unit");
            // The default's text is looked up among the options only once the default is known to
            // be a string.
            if (f.kind == FieldKind::enumeration &&
                (f.options.empty() || f.initial.kind != Value::Kind::string ||
                 std::find(f.options.begin(), f.options.end(), f.initial.text) == f.options.end()))
                problems.push_back(at + "an enumeration whose default is none of its constants");
            if (f.kind == FieldKind::reference && f.initial.kind != Value::Kind::ref)
                problems.push_back(at + "a reference whose value is not one");
        }
        // The two orders may differ, so both lists are sorted first. They stay vectors rather than
        // sets, so a field listed twice on one side alone still makes them unequal.
        std::sort(names.begin(), names.end());
        std::sort(keys.begin(), keys.end());
        if (names != keys) problems.push_back(s.type + ": writes other fields than it describes");
    }
    EXPECT_EQ(problems, std::vector<std::string>{});
}

// The fuzzers' dictionaries name exactly the types and fields there are, so new ones
// are fuzzed from the day they are added.
TEST(FieldSchema, TheFuzzDictionariesNameEveryTypeAndField) {
    const std::string want = dictionary_names(schemas());
    for (const char* file : {"tests/fuzz/dict/scene.dict", "tests/fuzz/dict/level.dict"}) {
        SCOPED_TRACE(file);
        const auto names = dictionary_section(read(file));
        // ASSERT leaves the whole test, so a first dictionary without markers also ends the check
        // of the second. Without it the line below would dereference an empty optional.
        ASSERT_TRUE(names) << "no name markers";
        if (*names == want) continue;
        // Exact equality has already decided the result. The sets only sort the difference into
        // names to add and names to drop.
        std::set<std::string> have, should;
        std::istringstream a(*names), b(want);
        for (std::string l; std::getline(a, l);) have.insert(l);
        for (std::string l; std::getline(b, l);) should.insert(l);
        std::string missing, extra;
        for (const auto& n : should)
            if (!have.count(n)) missing += " " + n;
        for (const auto& n : have)
            if (!should.count(n)) extra += " " + n;
        // With both differences empty, the two sides hold the same set of lines, so what differs
        // is their order or a repeated line.
        ADD_FAILURE() << "missing:" << missing << "; named but not declared:" << extra
                      << (missing.empty() && extra.empty() ? " (out of order)" : "")
                      << "; rewrite with: build/default/tools/field-schema --update tests/fuzz/dict/*.dict";
    }
}

// field-schema --update replaces only what lies between the markers, and leaves a
// dictionary without them alone.
TEST(FieldSchema, UpdatingADictionaryRewritesOnlyItsNames) {
    // head ends with the opening marker line and tail begins with the closing one, so text put
    // between them is the part that may be replaced.
    const std::string head = "# words\n\"{\"\n# Names of component types and fields: field-schema --dictionary\n";
    const std::string tail = "# End of the names.\n\"level\"\n";
    const auto updated = with_dictionary_names(head + "\"Old\"\n" + tail, "\"New\"\n");
    ASSERT_TRUE(updated);
    EXPECT_EQ(*updated, head + "\"New\"\n" + tail);
    EXPECT_EQ(dictionary_section(*updated), std::optional<std::string>("\"New\"\n"));
    // No markers gives no result, and neither does a closing marker that stands before the opening
    // one, as in tail + head.
    EXPECT_FALSE(with_dictionary_names("\"0\"\n\"-1\"\n", "\"New\"\n"));
    EXPECT_FALSE(dictionary_section(tail + head));
}

// The content guides' field tables say what the schema says; a table that drifts from
// it fails here, at its line.
TEST(FieldSchema, TheContentGuidesFieldTablesAgreeWithTheSchema) {
    // Called for its side effect: the component types must be registered before templates that use
    // them are loaded.
    schemas();
    set_content_root(std::string(QS_TEST_SOURCE_DIR) + "/content");
    World world;
    // Looks up a named template's schemas through the local world, which is captured by reference,
    // so the lambda must not outlive it.
    auto of = [&](const std::string& tpl) { return template_schemas(world, tpl); };
    int guides = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(QS_TEST_SOURCE_DIR) + "/content")) {
        if (e.path().filename() != "README.md") continue;
        const std::string file = std::filesystem::relative(e.path(), QS_TEST_SOURCE_DIR).generic_string();
        EXPECT_EQ(field_table_problems(read(file), file, schemas(), of), std::vector<std::string>{});
        ++guides;
    }
    // A walk that found no README.md would otherwise pass with nothing compared.
    EXPECT_GE(guides, 1);

    const std::string head = "A guard carries an `EnemyAI` whose settings are:\n\n| field | value |\n|---|---|\n";
    struct Case {
        std::string row;
        std::string problem;
    } cases[] = {
        {"| `doPatrol` | `true` (the default) or `false` |", ""},
        {"| `curWayPoint` | where it heads first (default 0) |", ""},
        {"| `Patrol` | its points |", "g.md:5: EnemyAI has no field 'Patrol'"},
        {"| `AlramRinging` | whether it hears the alarm |", "g.md:5: 'AlramRinging' is state of EnemyAI, which data cannot set"},
        {"| `enemyOnStartModeType` | `IDLE` or `RUNNING` |", "g.md:5: 'enemyOnStartModeType' of EnemyAI cannot be `RUNNING`"},
        {"| `enemyOnStartModeType` | `WALKING` (the default) |", "g.md:5: the default of 'enemyOnStartModeType' is IDLE, not WALKING"},
        {"| `doPatrol` | `yes` |", "g.md:5: 'doPatrol' of EnemyAI cannot be `yes`"},
        {"| `curWayPoint` | (default 1) |", "g.md:5: the default of 'curWayPoint' is 0, not 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        auto problems = field_table_problems(head + c.row + "\n", "g.md", schemas(), of);
        EXPECT_EQ(problems, c.problem.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.problem});
    }
    // Where the text names the template that carries the type, the defaults are the template's.
    const std::string sleeper =
        "`templates/SleepingGuard.tpl` carries an `EnemyAI`:\n\n| field | value |\n|---|---|\n"
        "| `enemyOnStartModeType` | `IDLE` (the default) |\n";
    // The same table is judged twice. With the template lookup, IDLE is wrong because
    // SleepingGuard sets SLEEP; without it, the type's own default IDLE is what counts, and the
    // table passes.
    EXPECT_EQ(field_table_problems(sleeper, "g.md", schemas(), of),
              std::vector<std::string>{"g.md:5: the default of 'enemyOnStartModeType' is SLEEP, not IDLE"});
    EXPECT_EQ(field_table_problems(sleeper, "g.md", schemas()), std::vector<std::string>{});
    EXPECT_EQ(field_table_problems("| field | value |\n|---|---|\n| `x` | y |\n", "g.md", schemas()),
              std::vector<std::string>{"g.md:1: a field table with no component type named before it"});
}

// The level guide's template table names only fields its templates have, and only the
// constants their enumerations have.
TEST(FieldSchema, TheLevelGuidesTemplateTableNamesFieldsTheTemplatesHave) {
    schemas();
    set_content_root(std::string(QS_TEST_SOURCE_DIR) + "/content");
    World world;
    auto of = [&](const std::string& tpl) { return template_schemas(world, tpl); };
    EXPECT_EQ(template_table_problems(read("content/levels/README.md"), "content/levels/README.md", of),
              std::vector<std::string>{});

    struct Case {
        std::string row;
        std::string problem;
    } cases[] = {
        {"| `templates/Tornado.tpl` | set `Waypoints`; `IsPlayerFollowing = true` hunts |", ""},
        {"| `templates/Alarm.tpl` | size it with `BoxCollider.size` and `s1: MeshRenderer.size = 2 1 2, facing = 90` |", ""},
        {"| `templates/Tornado.tpl` | `IsHunting = true` hunts |", "g.md:1: no template of the row has a field 'IsHunting'"},
        {"| `templates/Tornado.tpl` | set `Target` |", "g.md:1: no template of the row has a field 'Target'"},
        {"| `templates/DoorSwitch.tpl` + `Door.tpl` | `d1: DoorToOpen = D1, Waypoints = 1` |",
         "g.md:1: no template of the row has a field 'Waypoints'"},
        {"| `templates/Dragon.tpl` | `DragonMode` (`Idle`, `Sleeping`) |", "g.md:1: 'DragonMode' cannot be `Sleeping`"},
        {"| `templates/Nowhere.tpl` | a thing |", "g.md:1: templates/Nowhere.tpl cannot be loaded"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(template_table_problems(c.row + "\n", "g.md", of),
                  c.problem.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.problem});
    }
}

}  // namespace
}  // namespace qs::tools
