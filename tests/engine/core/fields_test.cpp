#include <gtest/gtest.h>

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
        QS_SETTING(f, Reach, .min = 0, .unit = "m");
        QS_ENUM(f, mood, {"calm", "alert"});
        QS_SETTING(f, steps);
        QS_STATE(f, ringing);
        QS_STATE(f, rings);
    }
};

struct Registered {
    Registered() { ComponentRegistry::get().add<Siren>(); }
};
const Registered registered;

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
    s.steps = {Step{0.5f, 4}};
    GameObject& copy = world.instantiate(lamp);
    Siren* c = copy.get_component<Siren>();
    EXPECT_TRUE(c->ringing);
    EXPECT_EQ(c->rings, 3);
    EXPECT_EQ(c->Period, s.Period);
    ASSERT_EQ(c->steps.size(), 1u);
    EXPECT_EQ(c->steps[0].visits, 4);
    std::string dump = dump_world_json(world);
    EXPECT_NE(dump.find("\"ringing\": true"), std::string::npos) << dump;
    EXPECT_NE(dump.find("\"rings\": 3"), std::string::npos);
}

}  // namespace
}  // namespace qs
