#pragma once
// Runs the real program in-process on a scene of content/, with settings in memory and
// the trace captured, for tests of the game's components in their shipped scenes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/runner.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/ui/widgets.h"
#include "platform/fake_ads.h"

namespace qs::game::testing {

inline std::string source_dir() {
    return QS_TEST_SOURCE_DIR;
}

// Every shipped level LNN.level is stage NN: the stems in order, for one case a level.
inline std::vector<std::string> shipped_levels() {
    std::vector<std::string> stems;
    for (const auto& e : std::filesystem::directory_iterator(source_dir() + "/content/levels"))
        if (e.path().extension() == ".level") stems.push_back(e.path().stem().string());
    std::sort(stems.begin(), stems.end());
    return stems;
}

class GameRun {
public:
    explicit GameRun(const std::string& scene = "", std::optional<int> stage = {}, std::uint64_t seed = 1,
                     const std::string& script = "") {
        Log::set_echo(false);
        app::Options o;
        o.headless = true;
        o.memory_settings = true;
        o.content_dir = source_dir() + "/content";
        o.scene = scene;
        o.stage = stage;
        o.seed = seed;
        if (!script.empty()) o.script = source_dir() + "/" + script;
        runner_ = std::make_unique<app::Runner>(o);
        Trace::open_callback([this](std::string_view l) { trace.emplace_back(l); });
        ok_ = runner_->start();
    }
    ~GameRun() {
        runner_->finish();
        Trace::close();
    }
    bool ok() const { return ok_; }
    World& world() { return runner_->world(); }
    app::Runner& runner() { return *runner_; }
    platform::SettingsStore& settings() { return runner_->settings(); }
    platform::FakeAds& ads() { return *runner_->fake_ads(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) runner_->step(1.0 / 60.0);
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    // Runs until the script quits (at most max_seconds); false if it never does.
    bool until_quit(double max_seconds = 120) {
        for (int i = 0; i < static_cast<int>(max_seconds * 60); ++i)
            if (!runner_->step(1.0 / 60.0)) return true;
        return false;
    }
    // The same, as a display of hz frames a second plays it: each display frame runs
    // the game frames its wall time calls for.
    bool until_quit_on_display(double hz, double max_seconds = 120) {
        for (int i = 0; i < static_cast<int>(max_seconds * hz); ++i)
            if (!runner_->display_frame(1.0 / hz)) return true;
        return false;
    }
    GameObject* find(const std::string& path) { return world().find(path); }
    bool active(const std::string& path) {
        GameObject* o = find(path);
        return o && o->active_in_hierarchy();
    }
    // Runs until the named scene is open (at most max_seconds); false if it never opens.
    bool until_scene(const std::string& name, double max_seconds = 10) {
        for (int i = 0; i < static_cast<int>(max_seconds * 60) && world().active_scene().name() != name; ++i) frames(1);
        return world().active_scene().name() == name;
    }
    bool click(const std::string& name) {
        Button* b = find_button(world(), name);
        return b && b->click();
    }
    // Turns magic cards on the level-complete panel until its continue button unlocks
    // (at most the four a screen can allow).
    void turn_cards() {
        for (int i = 0; i < 4; ++i) {
            GameObject* next = find("Hud/LevelCompletePanel/Box/Next");
            Button* b = next ? next->get_component<Button>() : nullptr;
            if (b && b->interactable) return;
            if (!click("Card")) return;
        }
    }
    int setting(const std::string& key, int absent = 0) { return settings().get_int(key).value_or(absent); }
    bool traced(const std::string& needle) const {
        for (const auto& l : trace)
            if (l.find(needle) != std::string::npos) return true;
        return false;
    }
    long trace_index(const std::string& needle, long from = 0) const {
        for (std::size_t i = static_cast<std::size_t>(from); i < trace.size(); ++i)
            if (trace[i].find(needle) != std::string::npos) return static_cast<long>(i);
        return -1;
    }

    std::vector<std::string> trace;

private:
    std::unique_ptr<app::Runner> runner_;
    bool ok_ = false;
};

}  // namespace qs::game::testing
