/*
 * Drives a headless Runner frame by frame from its first scene through the consent dialog and
 * loading scene to the menu, pressing buttons by name between steps. What happened is read from
 * the world, the fake ads and the trace lines gathered by a callback. Each run gets a temporary
 * data folder, and a second Runner on the same folder shows what the first one stored. The script
 * tests check parsing alone first, then a run whose commands find no target.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/runner.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/ui/widgets.h"
#include "platform/fake_ads.h"

namespace qs::app {
namespace {

std::string source_dir() {
    return QS_TEST_SOURCE_DIR;
}

// Owns a fresh folder and deletes it with everything inside when it goes out of scope. Declare it
// before the Runner that uses it: locals are destroyed in reverse order, so the folder then
// outlasts the run.
struct TempDir {
    std::filesystem::path path;
    TempDir() {
        // mkdtemp replaces the X's in place, so this has to be a writable array and not a pointer
        // to a literal.
        char tmpl[] = "/tmp/qs-startup-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
};

// Two calls with the same folder give two runs sharing saved data, which the second start in the
// first test relies on.
Options options_for(const TempDir& d) {
    Options o;
    o.headless = true;
    o.data_dir = d.path.string();
    o.content_dir = source_dir() + "/content";
    return o;
}

constexpr double kDt = 1.0 / 60.0;

TEST(StartupFlow, FirstStartAsksOnceThenLoadsTheMenuBehindThePanel) {
    Log::set_echo(false);
    TempDir dir;
    // Lives outside the block because the callback holds it by reference and its lines are read
    // after the run has ended.
    std::vector<std::string> trace;
    {
        // The block destroys this Runner before another one starts on the same data folder.
        Runner runner(options_for(dir));
        ASSERT_TRUE(runner.start());
        Trace::open_callback([&](std::string_view l) { trace.emplace_back(l); });
        // 120 steps are two seconds of game time with the dialog left unanswered.
        for (int i = 0; i < 120; ++i) runner.step(kDt);
        // The dialog waits for an answer, and nothing loads meanwhile.
        EXPECT_EQ(runner.world().active_scene().name(), "Startup");
        GameObject* dialog = runner.world().find("Canvas/Consent/Dialog");
        ASSERT_NE(dialog, nullptr);
        EXPECT_TRUE(dialog->active_in_hierarchy());

        Button* yes = find_button(runner.world(), "Yes");
        ASSERT_NE(yes, nullptr);
        yes->click();
        // The click does its work at once: the dialog is closed and the ads are initialised before
        // another step runs. The scene changes only in the step that follows.
        EXPECT_FALSE(dialog->active_self());
        EXPECT_TRUE(runner.fake_ads()->initialised());
        runner.step(kDt);
        EXPECT_EQ(runner.world().active_scene().build_index(), 1);

        // Watch the loading panel until the menu opens.
        double panel_up = 0, panel_since = -1;
        float highest = 0;
        // The cap of 600 steps, ten seconds, ends the loop if the menu never opens; the name check
        // after it then fails.
        for (int i = 0; i < 600 && runner.world().active_scene().name() != "MainMenu"; ++i) {
            GameObject* panel = runner.world().find("Canvas/LoadingPanel");
            if (panel && panel->active_in_hierarchy()) {
                // -1 means the panel has not been seen yet. The first sighting fixes the start,
                // and each later one stretches the measured time.
                if (panel_since < 0) panel_since = runner.world().time();
                panel_up = runner.world().time() - panel_since;
                if (auto* bar = runner.world().find("Canvas/LoadingPanel/LoadingBar")->get_component<Slider>())
                    highest = std::max(highest, bar->value());
            }
            runner.step(kDt);
        }
        EXPECT_EQ(runner.world().active_scene().name(), "MainMenu");
        // The time is sampled between steps, so the first and last moments of the panel can be
        // missed. Two steps are allowed for that: 2.5 - 2/60 is about 2.467 seconds.
        EXPECT_GE(panel_up, 2.5 - 2 * kDt);
        // Together the two bounds say the bar climbs to 0.9 and is not seen beyond it, with 0.001
        // left for float rounding.
        EXPECT_LE(highest, 0.9f);
        EXPECT_GE(highest, 0.899f);
        runner.finish();
    }
    // Closed before the second start, so that run's lines cannot mix into the order checked below.
    Trace::close();
    // The consent was stored, then the package initialised, then build index 1 opened.
    auto index_of = [&](const std::string& needle) {
        for (std::size_t i = 0; i < trace.size(); ++i)
            if (trace[i].find(needle) != std::string::npos) return static_cast<long>(i);
        // The suffix keeps both returns of type long, which the lambda's deduced return type
        // requires.
        return -1L;
    };
    long consent = index_of(R"("kind":"ads","op":"consent","value":true)");
    long init = index_of(R"("op":"initialise")");
    long loading = index_of(R"("kind":"scene","name":"Loading","index":1)");
    // Only the first index needs this check. Once it is 0 or more, a missing later line, at -1,
    // fails the strict comparisons.
    ASSERT_GE(consent, 0);
    EXPECT_LT(consent, init);
    EXPECT_LT(init, loading);

    // A second start on the same data shows no dialog and goes straight on.
    Runner again(options_for(dir));
    ASSERT_TRUE(again.start());
    again.step(kDt);
    GameObject* dialog = again.world().find("Canvas/Consent/Dialog");
    // A dialog that is absent and one that is present but hidden both count as not shown.
    EXPECT_TRUE(dialog == nullptr || !dialog->active_in_hierarchy());
    EXPECT_TRUE(again.fake_ads()->initialised());
    again.step(kDt);
    EXPECT_EQ(again.world().active_scene().build_index(), 1);
}

TEST(StartupFlow, AnsweringNoStillInitialisesAndGoesOn) {
    Log::set_echo(false);
    TempDir dir;
    Runner runner(options_for(dir));
    ASSERT_TRUE(runner.start());
    runner.step(kDt);
    ASSERT_NE(find_button(runner.world(), "No"), nullptr);
    find_button(runner.world(), "No")->click();
    EXPECT_TRUE(runner.fake_ads()->initialised());
    runner.step(kDt);
    EXPECT_EQ(runner.world().active_scene().build_index(), 1);
    // Stored consent is asked for before any other call reaches the ads, even when the answer will
    // be no.
    EXPECT_EQ(runner.fake_ads()->calls().front(), "has-consent");
}

TEST(StartupFlow, PolicyLinksGoToTheUrlOpenerAndTheDialogStays) {
    Log::set_echo(false);
    TempDir dir;
    std::vector<std::string> trace;
    Runner runner(options_for(dir));
    ASSERT_TRUE(runner.start());
    runner.step(kDt);
    // Opened after the first step and closed right after the clicks, so the trace holds what the
    // clicks themselves caused.
    Trace::open_callback([&](std::string_view l) { trace.emplace_back(l); });
    find_button(runner.world(), "PrivacyPolicy")->click();
    find_button(runner.world(), "Terms")->click();
    Trace::close();
    // In the other tests one step after an answer is enough to leave this scene, so still being in
    // it shows that a link is no answer.
    runner.step(kDt);
    EXPECT_EQ(runner.world().active_scene().name(), "Startup");
    bool privacy = false, terms = false;
    for (const auto& l : trace) {
        privacy |= l.find(R"("kind":"url","url":"https://quietstep.example/privacy")") != std::string::npos;
        terms |= l.find(R"("kind":"url","url":"https://quietstep.example/terms")") != std::string::npos;
    }
    EXPECT_TRUE(privacy);
    EXPECT_TRUE(terms);
}

TEST(Scripts, BadLinesAreRefusedWithFileAndLine) {
    std::vector<std::string> errors;
    // Only the first line is good. Both bad ones are reported, so parsing goes on after an error
    // and counts lines from 1.
    EXPECT_FALSE(parse_script("0.5 click Yes\nabc click No\n1.0 goto 1 2 walk\n", "s.script", errors));
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "s.script:2: a command starts with its time in seconds, not 'abc'");
    EXPECT_EQ(errors[1], "s.script:3: goto needs crouch or run after x z");
    // A time that never comes would keep a run going for ever.
    errors.clear();
    // 1e999 overflows a double. Each of the four lines must give its own error, whether the bad
    // number is a time or an argument.
    EXPECT_FALSE(parse_script("nan quit\ninf quit\n1 goto nan 0 run\n1 stick 0 1e999\n", "s.script", errors));
    EXPECT_EQ(errors.size(), 4u);
    errors.clear();
    auto ok = parse_script("2 quit\n0.5 click Level 12  # a comment\n", "s", errors);
    ASSERT_TRUE(ok);
    // Commands come out ordered by time, so the click at 0.5 precedes the quit written above it.
    // The label keeps its inner space but loses the comment and the blanks before it.
    EXPECT_EQ(ok->commands[0].text, "Level 12");
    EXPECT_EQ(ok->commands[1].verb, "quit");
}

// A line that parses but finds nothing to act on is named as the designer would look
// for it: the script's file and line.
TEST(Scripts, ALineThatFindsNothingToActOnSaysFileAndLine) {
    Log::set_echo(false);
    TempDir dir;
    const std::string script = (dir.path / "miss.script").string();
    {
        std::FILE* f = std::fopen(script.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("# the consent dialog has no such button\n0.1 click NoSuchButton\n0.2 call Nothing Nobody\n0.3 quit\n", f);
        std::fclose(f);
    }
    Options o = options_for(dir);
    o.script = script;
    // Set up before the Runner, so messages from its start onwards are captured.
    LogCapture log;
    Runner runner(o);
    ASSERT_TRUE(runner.start());
    // Ends when step returns false, which the quit at 0.3 seconds should bring about, or after
    // about two seconds of frames.
    for (int frames = 0; runner.step(kDt) && frames < 120; ++frames) {
    }
    runner.finish();
    EXPECT_TRUE(log.contains(script + ":2: no active, interactable button 'NoSuchButton'", LogLevel::warning));
    EXPECT_TRUE(log.contains(script + ":3: no active object 'Nobody' offers 'Nothing'", LogLevel::warning));
}

}  // namespace
}  // namespace qs::app
