/*
 * Checks what a type's single fields() declaration brings about: scene text may set its settings
 * but not its state, copies and dumps carry the state along, and schema_of describes it field by
 * field. Siren, holding a list of Step records, goes through loading, copying and describing;
 * Route adds references and a list of whole numbers to the describing test. Siren enters the
 * component registry during static initialization, so it is known by the time a test loads text
 * that names it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"

namespace qs {
namespace {

enum class Mood { calm, alert };

struct Step {
    QS_RECORD(Step)
    float wait = 0;
    int visits = 0;
    // Not an override, unlike Siren's: a record is a plain value that its owner reaches through
    // the steps list.
    void fields(Fields& f) {
        QS_SETTING(f, wait, .min = 0, .unit = "s");
        QS_STATE(f, visits);
    }
};

class Siren : public Component {
    QS_COMPONENT(Siren)
public:
    float Period = 0.5f;
    float Volume = 1;
    Vec3 Reach{1, 1, 1};
    Mood mood = Mood::calm;
    std::vector<Step> steps;
    bool ringing = false;
    int rings = 0;
    void fields(Fields& f) override {
        QS_SETTING(f, Period, .min = 0, .unit = "s");
        QS_SETTING(f, Volume, .min = 0, .max = 1);
        // The range holds for each component of the vector, so (1, -2, 1) is refused for its -2.
        QS_SETTING(f, Reach, .min = 0, .unit = "m");
        // The names stand in the order of the enumerators, so "alert" loads as Mood::alert;
        // reorder both together.
        QS_ENUM(f, mood, {"calm", "alert"});
        // No range here: the items are checked by Step's own declaration, and errors then name
        // 'wait' or 'visits', not 'steps'.
        QS_SETTING(f, steps);
        QS_STATE(f, ringing);
        QS_STATE(f, rings);
    }
};

struct Registered {
    Registered() { ComponentRegistry::get().add<Siren>(); }
};
const Registered registered;

// Puts the body on the second line of the text, which is why the expected errors begin with
// "s.scene:2". The scene ends with this call, so callers get just the errors.
LoadErrors load(World& world, const std::string& body) {
    Scene scene("s", -1);
    LoadErrors errors;
    load_scene_text(world, scene, "object Lamp {\n  Siren { " + body + " }\n}\n", "s.scene", &errors);
    return errors;
}

TEST(Fields, DataSetsSettingsByMemberName) {
    World world;
    Scene& scene = world.active_scene();
    ASSERT_TRUE(load_scene_text(world, scene,
                                "object Lamp {\n  Siren { Period = 2 Volume = 0.25 mood = \"alert\" steps = [ { wait = 1 } ] }\n}\n",
                                "s.scene"));
    Siren* s = scene.roots()[0]->get_component<Siren>();
    EXPECT_FLOAT_EQ(s->Period, 2);
    EXPECT_FLOAT_EQ(s->Volume, 0.25f);
    EXPECT_EQ(s->mood, Mood::alert);
    ASSERT_EQ(s->steps.size(), 1u);
    EXPECT_FLOAT_EQ(s->steps[0].wait, 1);
}

TEST(Fields, DataThatSetsStateOrLeavesARangeIsRefusedWhereItStands) {
    Log::set_echo(false);
    // A lower bound alone reads "at least", two bounds read "between", and the unit follows the
    // bound if there is one. 1e999 overflows to infinity and is reported as not finite; -1e999
    // also breaks Reach's minimum of 0, yet gets the finite message too.
    struct Case {
        std::string body;
        std::string error;
    } cases[] = {
        {"ringing = true", "s.scene:2: 'ringing' is state of Siren and cannot be set in data"},
        {"steps = [ { visits = 2 } ]", "s.scene:2: 'visits' is state of Step and cannot be set in data"},
        {"Period = -0.5", "s.scene:2: 'Period' must be at least 0 s, found -0.5"},
        {"Volume = 1.5", "s.scene:2: 'Volume' must be between 0 and 1, found 1.5"},
        {"Reach = (1, -2, 1)", "s.scene:2: 'Reach' must be at least 0 m, found -2"},
        {"steps = [ { wait = -1 } ]", "s.scene:2: 'wait' must be at least 0 s, found -1"},
        {"Period = 1e999", "s.scene:2: 'Period' needs a finite number, found inf"},
        {"Reach = (1, -1e999, 1)", "s.scene:2: 'Reach' needs a finite number, found -inf"},
    };
    for (const auto& c : cases) {
        World world;
        LoadErrors errors = load(world, c.body);
        // Exactly one error per body; the assertion also guards the index below.
        ASSERT_EQ(errors.lines.size(), 1u) << c.body;
        EXPECT_EQ(errors.lines[0], c.error);
    }
}

TEST(Fields, CopiesAndDumpsCarryStateAsItStands) {
    World world;
    GameObject& lamp = world.create_object("Lamp");
    Siren& s = lamp.add_component<Siren>();
    s.ringing = true;
    s.rings = 3;
    s.Period = 1e30f * 1e30f;  // code may hold what data may not
    // The 4 goes into visits, so state nested inside a list item has to survive the copy as well.
    s.steps = {Step{0.5f, 4}};
    GameObject& copy = world.instantiate(lamp);
    Siren* c = copy.get_component<Siren>();
    EXPECT_TRUE(c->ringing);
    EXPECT_EQ(c->rings, 3);
    // The product 1e60 is beyond float's largest value, about 3.4e38, so Period is infinity.
    // Infinity equals itself, so a plain comparison works here.
    EXPECT_EQ(c->Period, s.Period);
    ASSERT_EQ(c->steps.size(), 1u);
    EXPECT_EQ(c->steps[0].visits, 4);
    std::string dump = dump_world_json(world);
    EXPECT_NE(dump.find("\"ringing\": true"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"rings\": 3"), std::string::npos);
}

// Links of a record: one object, a path of objects, and numbers that start out empty.
struct Route {
    QS_RECORD(Route)
    Ref<GameObject> to;
    std::vector<Ref<GameObject>> path;
    std::vector<int> counts;
    void fields(Fields& f) {
        QS_SETTING(f, to);
        QS_SETTING(f, path);
        // The range given for a list of numbers shows up on the list's own description, as 1 and 9
        // in the counts row.
        QS_SETTING(f, counts, .min = 1, .max = 9);
    }
};

// The one declaration also says what each field is: kind, the items' kind, range, unit,
// setting or state, and the value it has now.
TEST(Fields, DescribingNamesEachFieldsKindRangeUnitAndWhetherDataSetsIt) {
    Siren siren;
    siren.Period = 0.75f;
    Route route;
    struct Row {
        const char* name;
        FieldKind kind;
        // Compared for lists only; the other rows hold FieldKind::text as filler.
        FieldKind element;
        double min, max;
        const char* unit;
        bool state;
        const char* initial;  ///< as a level's link line writes it; null: a reference
    };
    // A side without a bound is described by this magnitude, negative for the minimum: Period,
    // with just .min = 0, runs from 0 to any.
    const double any = kMostDataMagnitude;
    struct Case {
        std::vector<FieldInfo> schema;
        std::vector<Row> rows;
    } cases[] = {
        {schema_of(siren, "Siren"),
         {{"Period", FieldKind::number, FieldKind::text, 0, any, "s", false, "0.75"},
          {"Volume", FieldKind::number, FieldKind::text, 0, 1, nullptr, false, "1"},
          {"Reach", FieldKind::vector, FieldKind::text, 0, any, "m", false, "1 1 1"},
          {"mood", FieldKind::enumeration, FieldKind::text, -any, any, nullptr, false, "calm"},
          {"steps", FieldKind::list, FieldKind::record, -any, any, nullptr, false, ""},
          {"ringing", FieldKind::boolean, FieldKind::text, -any, any, nullptr, true, "false"},
          {"rings", FieldKind::integer, FieldKind::text, -any, any, nullptr, true, "0"}}},
        {schema_of(route, "Route"),
         {{"to", FieldKind::reference, FieldKind::text, -any, any, nullptr, false, nullptr},
          {"path", FieldKind::list, FieldKind::reference, -any, any, nullptr, false, ""},
          {"counts", FieldKind::list, FieldKind::integer, 1, 9, nullptr, false, ""}}},
    };
    // A std::function captured by reference, so that the lambda can call itself for nested items.
    // A number prints through %g, and items are joined by spaces: Reach's three ones give "1 1 1",
    // an empty list gives "".
    std::function<std::string(const Value&)> text = [&](const Value& v) {
        char buf[32] = "";
        if (v.kind == Value::Kind::number) std::snprintf(buf, sizeof buf, "%g", v.number);
        std::string s = buf;
        if (v.kind == Value::Kind::boolean) s = v.boolean ? "true" : "false";
        if (v.kind == Value::Kind::string) s = v.text;
        for (const auto& item : v.items) s += (s.empty() ? "" : " ") + text(item);
        return s;
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.schema.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const FieldInfo& f = c.schema[i];
            const Row& r = c.rows[i];
            SCOPED_TRACE(r.name);
            EXPECT_EQ(f.name, r.name);
            EXPECT_EQ(f.kind, r.kind);
            if (f.kind == FieldKind::list) {
                EXPECT_EQ(f.element, r.element);
            }
            EXPECT_EQ(f.spec.min, r.min);
            EXPECT_EQ(f.spec.max, r.max);
            // Units may be null, so both sides become strings first; this compares the text and
            // not the pointers.
            EXPECT_EQ(f.spec.unit ? std::string(f.spec.unit) : "", r.unit ? std::string(r.unit) : "");
            EXPECT_EQ(f.state, r.state);
            if (r.initial) {
                EXPECT_EQ(text(f.initial), r.initial);
            } else {
                EXPECT_EQ(f.initial.kind, Value::Kind::ref);
            }
        }
    }
    // Indices follow the order of declaration in Siren: 3 is mood, 4 is steps.
    EXPECT_EQ(cases[0].schema[3].options, (std::vector<std::string>{"calm", "alert"}));
    EXPECT_STREQ(cases[0].schema[4].target, "Step");
    // Describing leaves the object as it was.
    EXPECT_FLOAT_EQ(siren.Period, 0.75f);
}

}  // namespace
}  // namespace qs
