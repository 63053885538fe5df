// A level's walk-through: step zones shown one at a time, the done mark, and the
// tutorial skipped from the next load on.

#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/ui/widgets.h"
#include "game/flow/TutorialHandler.h"
#include "game/puzzles/EnableDisableNextObject.h"
#include "tests/game/room_scene.h"

namespace qs::game {
namespace {

using testing::Room;

// Three steps west to east; the handler shows them until the tutorial is done, and
// the plain level's sign after that.
const char* kTutorialRoom = R"(
instance "templates/Player.tpl" as Player { position = (-12, 0, 12) }
object Tutorial {
    TutorialHandler { TypePrefsStringForThisLev = "TutorialRoom" TutorialsObjects = [ @Tutorial/Steps ] LevelObjects = [ @Tutorial/Plain ] }
    object Steps {
        instance "templates/TutorialStep.tpl" as t1 { position = (-6, 0, 0)
            EnableDisableNextObject { NextObjectToEnable = @Tutorial/Steps/t2 } }
        instance "templates/TutorialStep.tpl" as t2 { position = (0, 0, 0) active = false
            EnableDisableNextObject { NextObjectToEnable = @Tutorial/Steps/t3 } }
        instance "templates/TutorialStep.tpl" as t3 { position = (6, 0, 0) active = false }
    }
    object Plain { }
}
)";

struct Shown {
    bool t1, t2, t3;
    bool operator==(const Shown&) const = default;
};

class TutorialRoom {
public:
    explicit TutorialRoom(const std::string& scene) : room(scene) {}
    Room room;
    // Which steps' hints show now.
    Shown hints() {
        auto shown = [&](const char* step) {
            GameObject* hint = room.world().find(std::string("Tutorial/Steps/") + step + "/Hint");
            return hint && hint->active_in_hierarchy();
        };
        return {shown("t1"), shown("t2"), shown("t3")};
    }
    void reach(const char* step) {
        room.put_player(room.at(std::string("Tutorial/Steps/") + step).position());
        room.frames(3);
    }
    std::optional<int> mark() { return room.world().service<platform::SettingsStore>()->get_int("TutorialRoom"); }
};

TEST(TutorialZones, ShowOneStepAtATimeAndTheNextLoadSkipsTheTutorial) {
    TutorialRoom t(kTutorialRoom);
    ASSERT_TRUE(t.room.ok());
    t.room.frames(2);
    auto& handler = t.room.get<TutorialHandler>("Tutorial");
    EXPECT_EQ(handler.IsTutorialActive, 0);
    EXPECT_TRUE(t.room.at("Tutorial/Steps").active_self());
    EXPECT_FALSE(t.room.at("Tutorial/Plain").active_self());
    EXPECT_EQ(t.hints(), (Shown{true, false, false}));
    EXPECT_EQ(&*t.room.get<EnableDisableNextObject>("Tutorial/Steps/t1").tutorialHandlerScript, &handler);

    // Walking onto a later step before it shows does nothing: it is not there yet.
    t.reach("t3");
    EXPECT_EQ(t.hints(), (Shown{true, false, false}));
    t.reach("t1");
    EXPECT_EQ(t.hints(), (Shown{false, true, false}));
    EXPECT_FALSE(t.mark());
    t.reach("t2");
    EXPECT_EQ(t.hints(), (Shown{false, false, true}));
    EXPECT_FALSE(t.mark());
    t.reach("t3");
    EXPECT_EQ(t.hints(), (Shown{false, false, false}));
    EXPECT_EQ(t.mark(), 1);
    // Done from the next load on, not at once.
    EXPECT_TRUE(t.room.at("Tutorial/Steps").active_self());
    EXPECT_FALSE(t.room.at("Tutorial/Plain").active_self());

    ASSERT_TRUE(t.room.world().open_scene_now("Room"));
    t.room.frames(2);
    EXPECT_EQ(t.room.get<TutorialHandler>("Tutorial").IsTutorialActive, 1);
    EXPECT_FALSE(t.room.at("Tutorial/Steps").active_self());
    EXPECT_TRUE(t.room.at("Tutorial/Plain").active_self());
    EXPECT_EQ(t.hints(), (Shown{false, false, false}));
}

// In a level with an exit the mark waits for the win: a player who reaches the last step
// and dies before the exit meets the tutorial again on the next load.
TEST(TutorialZones, TheDoneMarkWaitsForTheWin) {
    const std::string scene = std::string(kTutorialRoom) + R"(
instance "templates/Exit.tpl" as Exit { position = (12, 1, 0) }
)";
    for (bool wins : {false, true}) {
        TutorialRoom t(scene);
        ASSERT_TRUE(t.room.ok());
        t.room.frames(2);
        for (const char* step : {"t1", "t2", "t3"}) t.reach(step);
        EXPECT_EQ(t.hints(), (Shown{false, false, false}));
        t.room.frames(30);
        EXPECT_FALSE(t.mark()) << "the last step alone is not the win";
        if (wins) {
            t.room.put_player({12, 0, 0});
            t.room.frames(3);
            EXPECT_EQ(t.mark(), 1) << "stored with the win";
        }
        ASSERT_TRUE(t.room.world().open_scene_now("Room"));
        t.room.frames(2);
        EXPECT_EQ(t.room.at("Tutorial/Steps").active_self(), !wins) << wins;
    }
}

// Another tutorial's mark, or its own mark of another value than 0, decide alone.
TEST(TutorialZones, EachTutorialReadsItsOwnKey) {
    struct Case {
        const char* key;
        int value;
        bool runs;
    } cases[] = {{"TutorialOther", 1, true}, {"TutorialRoom", 0, true}, {"TutorialRoom", 2, false}};
    for (const auto& c : cases) {
        TutorialRoom t(kTutorialRoom);
        ASSERT_TRUE(t.room.ok());
        t.room.world().service<platform::SettingsStore>()->set_int(c.key, c.value);
        ASSERT_TRUE(t.room.world().open_scene_now("Room"));
        t.room.frames(1);
        EXPECT_EQ(t.room.at("Tutorial/Steps").active_self(), c.runs) << c.key << " " << c.value;
        EXPECT_EQ(t.room.at("Tutorial/Plain").active_self(), !c.runs) << c.key << " " << c.value;
    }
}

// A last step in a scene without a handler has no key to write: it says so once,
// however often it is reached, and stores nothing.
TEST(TutorialZones, ALastStepWithoutAHandlerLogsOnceAndWritesNothing) {
    LogCapture log;
    Room room(R"(
instance "templates/Player.tpl" as Player { position = (-12, 0, 12) }
instance "templates/TutorialStep.tpl" as Last { position = (0, 0, 0) }
)");
    ASSERT_TRUE(room.ok());
    room.frames(2);
    std::vector<std::string> writes;
    Trace::open_callback([&](std::string_view l) {
        if (l.find("\"kind\":\"setting\"") != std::string::npos) writes.emplace_back(l);
    });
    for (int i = 0; i < 2; ++i) {
        room.put_player({0, 0, 0});
        room.frames(3);
        room.put_player({-12, 0, 12});
        room.frames(3);
    }
    Trace::close();
    EXPECT_TRUE(writes.empty());
    int errors = 0;
    for (const auto& l : log.lines())
        if (l.level == LogLevel::error && l.text.find("TutorialHandler") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(room.at("Last").active_self()) << "the step itself still counts as reached";
}

}  // namespace
}  // namespace qs::game
