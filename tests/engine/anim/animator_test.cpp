/*
 * Steps small animated objects through fixed-size frames and checks what the Animator does: which
 * events reach the object, how clip time counts, which transitions fire, what is logged and what a
 * scene file produces. Each test builds its own World, sets parameters on the Animator, calls
 * world.frame and then reads the state back. Feet, Walker and Machine are shared fixtures: Feet
 * turns event calls into a string, and the two structs wire up a machine. A transition taken in a
 * frame leaves the new state at time 0, so the expected times count only the frames after it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/character_controller.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"

namespace qs {
namespace {

using M = AnimConditionMode;

// Records footstep events in the order they arrive.
class Feet : public Component {
    QS_COMPONENT(Feet)
public:
    std::string heard;
    void messages(Messages& m) override {
        // The names given here are what the animator's events are matched against. Each handler
        // captures its own instance, so two Feet on one object keep separate strings.
        m.method("LeftFootStep", [this] { heard += 'L'; }).method("RightFootStep", [this] { heard += 'R'; });
    }
};

// The members depend on their order: world must exist before the object is created in it, and the
// object before components are added, because the references are initialised from top to bottom.
struct Walker {
    World world;
    GameObject& o = world.create_object("walker");
    Feet& feet = o.add_component<Feet>();
    Animator& anim = o.add_component<Animator>();

    explicit Walker(float length) {
        // The later event is added first, so a string that begins with L shows that events fire by
        // their time in the clip and not by the order of adding. Times are fractions of the clip:
        // 0.5 in a clip of 0.8 seconds is 0.4 seconds.
        anim.add_state("Walk", "walk", length).event(0.5f, "RightFootStep").event(0.0f, "LeftFootStep");
        anim.rebuild();
    }
    void run(int frames, double dt) {
        for (int i = 0; i < frames; ++i) world.frame(dt);
    }
};

// Builds the expected string, starting with the left foot: alternating(3) gives "LRL".
std::string alternating(int steps) {
    std::string s;
    for (int i = 0; i < steps; ++i) s += i % 2 ? 'R' : 'L';
    return s;
}

TEST(AnimatorEvents, FootstepsFireOncePerCycleInOrderWhateverTheFrameSize) {
    // Cycles are frames * dt / length, and each begun cycle gives one L and, past its middle, one
    // R. For 156 frames of 1/60 second that is 2.6 cycles, with events at 0, 0.5, 1, 1.5, 2 and
    // 2.5, so 6. An event at the very end of the run belongs to the next cycle: the row with
    // exactly 6 cycles expects 12, not 13.
    struct Case {
        float length;
        double dt;
        int frames;
        int steps;  // events expected: one at 0 and one at 0.5 of every cycle begun
    } cases[] = {
        {1.0f, 1.0 / 60, 156, 6},   // 2.6 cycles
        {1.0f, 0.3, 9, 6},          // 2.7 cycles, several frames per half cycle
        {0.25f, 0.3, 4, 10},        // 4.8 cycles, every frame spans a loop boundary
        {0.1f, 0.3, 2, 12},         // 6 cycles in two frames: 3 per frame
        {0.8f, 0.2, 13, 7},         // 3.25 cycles; frames land on the half-cycle events
    };
    for (const Case& c : cases) {
        Walker w(c.length);
        w.run(c.frames, c.dt);
        EXPECT_EQ(w.feet.heard, alternating(c.steps)) << "length " << c.length << " dt " << c.dt;
    }
}

TEST(AnimatorEvents, NothingFiresWhilePausedOrDisabled) {
    Walker w(1.0f);
    w.run(1, 0.1);
    ASSERT_EQ(w.feet.heard, "L");
    w.world.set_time_scale(0);
    // At normal speed these frames would cover 12 cycles, so a clock that ignored the time scale
    // would add many letters.
    w.run(120, 0.1);
    w.world.set_time_scale(1);
    w.anim.set_enabled(false);
    w.run(120, 0.1);
    EXPECT_EQ(w.feet.heard, "L");
    // The single frame before the pause accounts for the whole 0.1; neither the paused nor the
    // disabled frames add to it.
    EXPECT_NEAR(w.anim.normalized_time(), 0.1, 1e-5) << "a disabled animator does not advance";
    w.anim.set_enabled(true);
    // Goes on from 0.1 to 0.6, which passes the event at 0.5 once. A restart on enabling would
    // have added another L.
    w.run(5, 0.1);
    EXPECT_EQ(w.feet.heard, "LR");
}

TEST(AnimatorEvents, EveryComponentThatOffersTheMethodHearsIt) {
    Walker w(1.0f);
    // Joins after the Animator was added and rebuilt, so receivers must not be limited to the
    // components present at that moment.
    Feet& second = w.o.add_component<Feet>();
    w.run(6, 0.1);
    EXPECT_EQ(w.feet.heard, "LR");
    EXPECT_EQ(second.heard, "LR");
}

TEST(AnimatorEvents, OneShotFiresItsEndEventOnceAndAnUnansweredEventWarnsOnce) {
    World world;
    LogCapture log;
    GameObject& o = world.create_object("o");
    Feet& feet = o.add_component<Feet>();
    Animator& a = o.add_component<Animator>();
    // The clip ends after two frames of 0.25, but five frames run, to 2.5 clip lengths. The event
    // at 1.0 sits exactly on the end and must still fire, and must not repeat while the state
    // holds there.
    a.add_state("Land", "land", 0.5f, false).event(1.0f, "RightFootStep").event(0.2f, "Nobody");
    a.rebuild();
    for (int i = 0; i < 5; ++i) world.frame(0.25);
    EXPECT_EQ(feet.heard, "R");
    EXPECT_EQ(log.count("Animator on 'o': event 'Nobody' has no receiver on the object"), 1);
}

TEST(AnimatorTime, NormalisedTimeCountsCyclesAndScalesWithSpeed) {
    // The expected value is frames * 0.1 * state_speed * animator_speed / length. For the third
    // row that is 2.5 / 2 = 1.25, one full cycle and a quarter of the next, so the fraction is
    // 0.25. For the one-shot the count runs on to 2.0 while the fraction stays at 1.
    struct Case {
        float length, state_speed, animator_speed;
        bool loop;
        int frames;
        float normalised, fraction;
    } cases[] = {
        {1.0f, 1, 1, true, 5, 0.5f, 0.5f},
        {1.0f, 2, 1, true, 5, 1.0f, 0.0f},
        {2.0f, 1, 1, true, 25, 1.25f, 0.25f},
        {1.0f, 1, 0.5f, true, 5, 0.25f, 0.25f},
        {0.5f, 1, 1, false, 10, 2.0f, 1.0f},  // a one-shot holds its end
    };
    for (const Case& c : cases) {
        World world;
        GameObject& o = world.create_object("o");
        Animator& a = o.add_component<Animator>();
        a.add_state("S", "s", c.length, c.loop, c.state_speed);
        a.speed = c.animator_speed;
        for (int i = 0; i < c.frames; ++i) world.frame(0.1);
        // No default state was named, so the first one added is where the machine begins.
        EXPECT_EQ(a.current_state(), "S");
        EXPECT_NEAR(a.normalized_time(), c.normalised, 1e-4) << c.length << " " << c.state_speed;
        EXPECT_NEAR(a.cycle_fraction(), c.fraction, 1e-4) << c.length << " " << c.state_speed;
    }
}

// Idle leads to one state per kind of condition.
struct Machine {
    World world;
    GameObject& o = world.create_object("o");
    Animator& a = o.add_component<Animator>();
    Machine() {
        a.add_parameter("IsDead", AnimParameterKind::boolean);
        a.add_parameter("Speed", AnimParameterKind::number);
        a.add_parameter("Jump", AnimParameterKind::trigger);
        a.add_parameter("Weapon", AnimParameterKind::integer);
        // Idle comes first in the list and so is the starting state. Each clip lasts 1 second,
        // which makes ten frames of 0.1 one full cycle.
        for (const char* s : {"Idle", "Dead", "Walk", "Crawl", "Jump", "Sword", "Calm"}) a.add_state(s, s, 1);
        a.add_transition("Idle", "Dead").when("IsDead", M::is_true);
        a.add_transition("Idle", "Walk").when("Speed", M::greater, 0.1f);
        a.add_transition("Idle", "Crawl").when("Speed", M::less, -0.1f);
        a.add_transition("Idle", "Jump").when("Jump", M::trigger);
        a.add_transition("Idle", "Sword").when("Weapon", M::equals, 2);
        // Chained conditions must all hold. IsDead starts false, so setting Weapon to 7 is enough
        // on its own, and setting IsDead as well blocks this transition.
        a.add_transition("Idle", "Calm").when("IsDead", M::is_false).when("Weapon", M::equals, 7);
        // Has no condition: the way back opens once the clip has played through one full length.
        a.add_transition("Jump", "Idle").after_exit_time(1);
    }
};

TEST(AnimatorTransitions, EachKindOfConditionLeadsWhereItShould) {
    struct Case {
        const char* name;
        void (*set)(Animator&);
        const char* expected;
    } cases[] = {
        {"nothing set", [](Animator&) {}, "Idle"},
        {"bool true", [](Animator& a) { a.set_bool("IsDead", true); }, "Dead"},
        {"float above", [](Animator& a) { a.set_float("Speed", 0.5f); }, "Walk"},
        {"float at the threshold", [](Animator& a) { a.set_float("Speed", 0.1f); }, "Idle"},
        {"float below", [](Animator& a) { a.set_float("Speed", -0.5f); }, "Crawl"},
        {"trigger", [](Animator& a) { a.set_trigger("Jump"); }, "Jump"},
        {"trigger reset before the frame", [](Animator& a) { a.set_trigger("Jump"); a.reset_trigger("Jump"); }, "Idle"},
        {"int equal", [](Animator& a) { a.set_integer("Weapon", 2); }, "Sword"},
        {"int other", [](Animator& a) { a.set_integer("Weapon", 3); }, "Idle"},
        {"all conditions", [](Animator& a) { a.set_integer("Weapon", 7); }, "Calm"},
        {"one condition fails", [](Animator& a) { a.set_integer("Weapon", 7); a.set_bool("IsDead", true); }, "Dead"},
    };
    for (const Case& c : cases) {
        Machine m;
        // Lets the machine settle in Idle with no parameters set, so the one frame after the
        // setter is what takes the transition.
        m.world.frame(0.1);
        c.set(m.a);
        m.world.frame(0.1);
        EXPECT_EQ(m.a.current_state(), c.expected) << c.name;
    }
}

TEST(AnimatorTransitions, TriggerIsConsumedAndExitTimeWaitsForTheClip) {
    Machine m;
    // Set before the first frame, so the trigger has to be kept until the transitions are checked.
    m.a.set_trigger("Jump");
    m.world.frame(0.1);
    ASSERT_EQ(m.a.current_state(), "Jump");
    EXPECT_FALSE(m.a.get_trigger("Jump")) << "the transition used the trigger up";
    EXPECT_FLOAT_EQ(m.a.normalized_time(), 0) << "a new state starts at its beginning";
    // The frame that entered Jump added nothing to its time, so nine more reach 0.9 and the tenth
    // reaches 1.0 and leaves within that same frame.
    for (int i = 0; i < 9; ++i) m.world.frame(0.1);
    EXPECT_EQ(m.a.current_state(), "Jump") << "0.9 of its exit time";
    m.world.frame(0.1);
    EXPECT_EQ(m.a.current_state(), "Idle");
    m.world.frame(0.1);
    EXPECT_EQ(m.a.current_state(), "Idle") << "the trigger does not fire twice";
}

TEST(AnimatorTransitions, AnyStateWinsFromEveryStateWithoutReentering) {
    World world;
    GameObject& o = world.create_object("o");
    Animator& a = o.add_component<Animator>();
    build_character_controller(a);
    struct Case {
        float speed;
        const char* state;
    } cases[] = {{0.0f, "Idle"}, {0.5f, "Walk"}, {1.0f, "Run"}, {0.5f, "Walk"}, {0.0f, "Idle"}, {1.0f, "Run"}};
    // One animator is carried through the rows, so each starts in the state the previous one left.
    // This covers Idle straight to Run as well as the steps through Walk.
    for (const Case& c : cases) {
        a.set_float("Speed", c.speed);
        world.frame(0.1);
        EXPECT_EQ(a.current_state(), c.state) << c.speed;
    }
    a.set_bool("IsDead", true);
    world.frame(0.1);
    ASSERT_EQ(a.current_state(), "Dead");
    // IsDead stays true, so the condition holds in each of these frames. If Dead could enter
    // itself, its time would stay at 0 instead of reaching 0.5 of the expected 1.5 seconds.
    for (int i = 0; i < 5; ++i) world.frame(0.1);
    EXPECT_NEAR(a.normalized_time(), 0.5 / 1.5, 1e-4) << "the death plays on; no restart every frame";
}

TEST(AnimatorParameters, ReadBackAndUnknownNamesWarnOnce) {
    Machine m;
    LogCapture log;
    m.a.set_float("Speed", 0.25f);
    m.a.set_bool("IsDead", true);
    m.a.set_integer("Weapon", 4);
    EXPECT_FLOAT_EQ(m.a.get_float("Speed"), 0.25f);
    EXPECT_TRUE(m.a.get_bool("IsDead"));
    EXPECT_EQ(m.a.get_integer("Weapon"), 4);
    // Three calls with the same unknown name must give a single warning, so a mistake repeated
    // each frame does not flood the log.
    for (int i = 0; i < 3; ++i) m.a.set_float("Sped", 1);
    m.a.set_bool("Speed", true);  // wrong kind
    // The call of the wrong kind is refused whole: the number set earlier is still there.
    EXPECT_FLOAT_EQ(m.a.get_float("Speed"), 0.25f);
    EXPECT_FALSE(m.a.get_bool("Nope"));
    EXPECT_EQ(log.count("Animator on 'o': parameter 'Sped' does not exist"), 1);
    EXPECT_EQ(log.count("Animator on 'o': parameter 'Speed' is a float, not used by set_bool"), 1);
}

// A "from" of "*" stands for any state. Event times are fractions here too, so the right foot at
// 0.5 of a clip of 0.5 seconds falls at 0.25 seconds.
const char* kAnimatedScene = R"(
object Hero {
    Feet { }
    Animator {
        default_state = "Idle"
        parameters = [ { name = "Speed" kind = "float" value = 0 }  { name = "IsDead" kind = "bool" value = false } ]
        states = [
            { name = "Idle" clip = "idle" length = 2 }
            { name = "Walk" clip = "walk" length = 0.5
              events = [ { time = 0 method = "LeftFootStep" }  { time = 0.5 method = "RightFootStep" } ] }
            { name = "Dead" clip = "death" length = 1 loop = false }
        ]
        transitions = [
            { from = "Idle" to = "Walk" conditions = [ { parameter = "Speed" mode = "greater" threshold = 0.01 } ] }
            { from = "*" to = "Dead" conditions = [ { parameter = "IsDead" mode = "true" } ] }
        ]
    }
}
)";

TEST(AnimatorData, AMachineDeclaredInASceneFileRunsAndCopiesWithItsState) {
    // The scene text names Feet, a type defined only in this test, so it is registered before the
    // scene is loaded.
    ComponentRegistry::get().add<Feet>();
    World world;
    world.add_scene({"S", 0, "", [](World& w, Scene& s) { return load_scene_text(w, s, kAnimatedScene, "s.scene"); }});
    ASSERT_TRUE(world.open_scene_now("S"));
    GameObject* hero = world.find("Hero");
    ASSERT_NE(hero, nullptr);
    Animator* a = hero->get_component<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->problems().empty());
    EXPECT_EQ(a->current_state(), "Idle");
    a->set_float("Speed", 1);
    for (int i = 0; i < 4; ++i) world.frame(0.1);  // enter Walk, then 0.6 cycles
    EXPECT_EQ(a->current_state(), "Walk");
    EXPECT_EQ(hero->get_component<Feet>()->heard, "LR");

    std::string dump = dump_world_json(world);
    EXPECT_NE(dump.find("\"state\": \"Walk\""), std::string::npos) << "the dump shows where the machine is";

    // Copies a machine in mid-run: state, clip time and parameter values are compared before
    // another frame runs.
    GameObject& copy = world.instantiate(*hero);
    Animator* ca = copy.get_component<Animator>();
    EXPECT_EQ(ca->current_state(), "Walk");
    EXPECT_NEAR(ca->normalized_time(), a->normalized_time(), 1e-6);
    EXPECT_FLOAT_EQ(ca->get_float("Speed"), 1);
    // Set on the copy alone. If the two shared parameters, the original would go to Dead in the
    // same frame.
    ca->set_bool("IsDead", true);
    world.frame(0.1);
    EXPECT_EQ(ca->current_state(), "Dead");
    EXPECT_EQ(a->current_state(), "Walk") << "copies have machines of their own";
}

TEST(AnimatorData, ProblemsNameWhatIsBroken) {
    World world;
    GameObject& o = world.create_object("o");
    Animator& a = o.add_component<Animator>();
    // Declared so that the transitions using IsDead are wrong in one respect each: a missing
    // target, or a comparison that a bool does not allow.
    a.add_parameter("IsDead", AnimParameterKind::boolean);
    a.add_state("Idle", "idle", 0);
    a.add_transition("Idle", "Gone").when("IsDead", M::is_true);
    a.add_transition("Idle", "Idle");
    a.add_transition("Idle", "Idle").when("Missing", M::is_true);
    a.add_transition("Idle", "Idle").when("IsDead", M::greater, 1);
    std::vector<std::string> p = a.problems();
    // Looks for a part of a line, so the tests fix the key words of each problem but not its full
    // wording or its position in the list.
    auto has = [&](const char* text) {
        for (const auto& line : p)
            if (line.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("state 'Idle' has a length that is not above 0"));
    EXPECT_TRUE(has("no state 'Gone'"));
    EXPECT_TRUE(has("no conditions and no exit time"));
    EXPECT_TRUE(has("no parameter 'Missing'"));
    EXPECT_TRUE(has("'IsDead' is a bool and cannot be compared"));
}

TEST(AnimatorData, BadRecordsAreRefusedWithTheirLine) {
    World world;
    LoadErrors errors;
    const char* text = "object A {\n  Animator {\n    transitions = [ { from = \"*\" to = \"B\"\n"
                       "      conditions = [ { parameter = \"X\" mode = \"bigger\" } ] } ]\n  }\n}";
    world.add_scene({"Bad", 0, "", [&](World& w, Scene& s) { return load_scene_text(w, s, text, "bad.scene", &errors); }});
    EXPECT_FALSE(world.open_scene_now("Bad"));
    ASSERT_FALSE(errors.lines.empty());
    EXPECT_NE(errors.lines[0].find("bad.scene:4: expected one of true, false, greater"), std::string::npos) << errors.lines[0];
}

}  // namespace
}  // namespace qs
