#include "app/runner.h"

#include <SDL.h>

#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/background_work.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/roster.h"
#include "engine/core/scene_file.h"
#include "engine/core/trace.h"
#include "engine/input/character_motor.h"
#include "engine/input/joystick.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/widgets.h"
#include "game/flow/KeyRemap.h"
#include "game/flow/PlayerOptions.h"
#include "game/level/level_file.h"
#include "game/register.h"
#include "app/front_end.h"
#include "platform/default_data_dir.h"
#include "platform/desktop_ads.h"
#include "platform/fake_ads.h"
#include "platform/fixed_clock.h"
#include "platform/memory_settings_store.h"
#include "platform/platform_services.h"
#include "platform/recording_url_opener.h"
#include "platform/sqlite_settings_store.h"
#include "platform/system_clock.h"

#ifndef QS_DEFAULT_CONTENT_DIR
#define QS_DEFAULT_CONTENT_DIR "content"
#endif

namespace qs::app {

std::string find_content_dir(const Options& options) {
    if (!options.content_dir.empty()) return options.content_dir;
    if (const char* env = std::getenv("QS_CONTENT_DIR"); env && *env) return env;
    return QS_DEFAULT_CONTENT_DIR;
}

Runner::Runner(Options options) : options_(std::move(options)), pacer_(options_.fixed_dt.value_or(1.0 / 60.0)) {}

Runner::~Runner() {
    window_.reset();
    finish();
}

bool read_build_list(const std::string& path, std::vector<BuildListEntry>& out, std::vector<std::string>& errors) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (auto h = line.find('#'); h != std::string::npos) line.resize(h);
        std::istringstream words(line);
        BuildListEntry e;
        e.line = n;
        if (!(words >> e.index)) continue;
        if (!(words >> e.name >> e.file)) {
            errors.push_back("build.list:" + std::to_string(n) + ": expected: build-index name file");
            continue;
        }
        out.push_back(std::move(e));
    }
    return true;
}

// The gameplay scene with the designer's level file in it. The file is read again each
// time the scene opens, so a Retry plays the level as it was last saved; a save that is
// refused prints its problems and the last version that loaded plays on, so the
// designer is never left on a loading screen.
static std::function<bool(World&, Scene&)> level_file_build(std::string scene_file, std::string level_file) {
    return [scene_file = std::move(scene_file), level_file = std::move(level_file)](World& world, Scene& scene) {
        const std::string key = "--level " + level_file;
        std::vector<std::string> problems;
        if (auto level = game::load_level_file(world, level_file, problems)) {
            world.add_template(key, std::move(level));
        } else {
            for (const auto& p : problems) std::fprintf(stderr, "%s\n", p.c_str());
            std::string what = "The level file '" + level_file + "' was refused (" + std::to_string(problems.size()) + " problems)";
            if (!world.find_template(key)) {
                Log::error(what);
                return false;
            }
            Log::warning(what + "; the last version that loaded plays on");
        }
        return load_scene_file(world, scene, scene_file) && game::use_level_in_scene(world, scene, key);
    };
}

bool Runner::load_catalog() {
    std::string path = content_path("build.list");
    std::vector<BuildListEntry> entries;
    std::vector<std::string> errors;
    if (!read_build_list(path, entries, errors)) {
        Log::error(path + ":0: cannot read the list of scenes");
        return false;
    }
    for (const auto& e : errors) Log::error(e);
    for (const auto& e : entries) {
        SceneEntry entry{e.name, e.index, e.file, nullptr};
        if (!options_.level.empty() && e.name == "GamePlay") entry.build = level_file_build(e.file, options_.level);
        world_->add_scene(std::move(entry));
    }
    return errors.empty();
}

bool Runner::start() {
    if (!options_.trace.empty() && !Trace::open(options_.trace)) {
        Log::error("Cannot open the trace file '" + options_.trace + "'");
        return false;
    }
    // With the trace on stdout, log lines reach it there; keep stderr for humans.
    Log::set_echo(options_.trace != "-");
    set_content_root(find_content_dir(options_));
    game::register_game_components();
    // Data names component types; a name two types answer to would load the wrong one.
    if (!ComponentRegistry::get().conflicts().empty()) return false;
    game::begin_run();

    world_ = std::make_unique<World>(options_.seed);
    // A window never waits for work done beside its frames; a headless run keeps each
    // result to its frame, so that it repeats exactly.
    if (!options_.headless) BackgroundWork::of(*world_).set_fixed_frames(false);
    // Throwaway runs keep settings in memory and read a data dir only when given one.
    std::filesystem::path data_dir = options_.data_dir;
    if (options_.memory_settings) {
        settings_ = std::make_unique<platform::MemorySettingsStore>();
    } else {
        if (data_dir.empty()) data_dir = platform::default_data_dir();
        settings_ = platform::SqliteSettingsStore::open(data_dir);
        platform::keep_commits(*settings_);
    }
    // tools/kill_test's hook: the process dies at the Nth step of its settings writes
    // (a write call, a statement of a commit, the moment after a commit).
    if (const char* at = std::getenv("QS_KILL_AT_STORE_STEP")) {
        const long step = std::strtol(at, nullptr, 10);
        if (step > 0)
            settings_->set_write_probe([step, count = 0L]() mutable {
                if (++count == step) std::raise(SIGKILL);
                return true;
            });
    }
    if (options_.headless) {
        auto fake = std::make_unique<platform::FakeAds>(*settings_);
        fake_ads_ = fake.get();
        ads_ = std::move(fake);
    } else {
        ads_ = std::make_unique<platform::DesktopAds>(*settings_);
    }
    urls_ = std::make_unique<platform::RecordingUrlOpener>();
    if (options_.clock.empty()) {
        clock_ = std::make_unique<platform::SystemClock>();
    } else if (auto fixed = platform::FixedClock::from_iso8601(options_.clock)) {
        auto owned = std::make_unique<platform::FixedClock>(*fixed);
        fixed_clock_ = owned.get();
        clock_ = std::move(owned);
    } else {
        Log::error("--clock wants a date and time such as 2026-12-22T10:00:00+01:00, not '" + options_.clock + "'");
        return false;
    }
    world_->set_service<platform::SettingsStore>(settings_.get());
    world_->set_service<platform::Ads>(ads_.get());
    world_->set_service<platform::UrlOpener>(urls_.get());
    world_->set_service<platform::Clock>(clock_.get());
    // "content:" addresses (the build's demo promotion file and icons) read content/.
    http_ = platform::make_http_client(content_root());
    reachability_ = platform::make_network_reachability();
    packages_ = std::make_unique<platform::InstalledPackagesFile>(data_dir);
    promotion_ = game::PromotionSettings::from_build();
    promotion_.url_override = options_.promotion_url;
    world_->set_service<platform::HttpClient>(http_.get());
    world_->set_service<platform::NetworkReachability>(reachability_.get());
    world_->set_service<platform::InstalledPackages>(packages_.get());
    world_->set_service<game::PromotionSettings>(&promotion_);
    world_->set_service<InputState>(&input_);
    world_->set_service<KeyBindings>(&keys_);
    world_->set_service<TextWords>(&words_);
    projection_ = std::make_unique<CameraProjection>(*world_);
    world_->set_service<WorldToScreen>(projection_.get());
    game::key_store::load(*settings_, keys_);
    if (settings_->get_int(game::options::LargeText).value_or(0) == 1) text_scale_.factor = game::options::kLargeTextScale;
    world_->set_service<UiTextScale>(&text_scale_);
    // The camera frames and the HUD lays out for the screen a window would have, so a
    // headless run (and its --screenshot) plays as the window does.
    if (options_.safe_area) safe_area_ = std::make_unique<platform::FixedSafeArea>(*options_.safe_area);
    else safe_area_ = platform::make_safe_area();
    finger_view_ = UiViewport::fit(static_cast<float>(options_.window_width), static_cast<float>(options_.window_height), 0,
                                   safe_insets());
    if (options_.headless) {
        screen_ = finger_view_.screen;
        world_->set_service<UiScreen>(&screen_);
    }
    // Headless runs mix offline so sounds still start and end on time.
    auto& audio = world_->install(SystemOrder::audio, std::make_unique<AudioSystem>(!options_.headless));
    world_->set_service<AudioSystem>(&audio);

    if (!load_catalog()) return false;

    if (!options_.script.empty()) {
        std::vector<std::string> errors;
        script_ = load_script(options_.script, errors);
        if (!script_) {
            for (const auto& e : errors) Log::error(e);
            return false;
        }
    }

    if (options_.stage) {
        // As the level grid would have set them.
        settings_->set_int("AutoPlayLevels", 0);
        settings_->set_int("CurrentSelectedLevel", *options_.stage);
        if (!settings_->get_int("TotalLevelsInGame")) settings_->set_int("TotalLevelsInGame", 200);
    }

    bool opened = options_.scene.empty() ? world_->open_scene_now(0) : world_->open_scene_now(options_.scene);
    if (!opened) return false;
    script_origin_ = options_.scene.empty() ? 0 : world_->unscaled_time();
    return true;
}

namespace {

bool call_on(GameObject& o, const std::string& name, const std::string& method) {
    if (!o.active_in_hierarchy() || o.destroying()) return false;
    if (o.name() == name)
        for (const auto& c : o.components()) {
            Messages m(method);
            c->messages(m);
            if (m.found()) return c->call(method);
        }
    for (const auto& child : o.children())
        if (call_on(*child, name, method)) return true;
    return false;
}

// A button of that name that a tap at its middle would press: keys never press one a
// panel covers (Play under the store, the grid or the calendar).
Button* uncovered_button(World& world, std::string_view name) {
    std::vector<Button*> buttons;
    world.find_components<Button>(buttons);
    for (Button* b : buttons) {
        if (b->object().name() != name || !b->can_be_tapped()) continue;
        auto* rt = b->object().get_component<RectTransform>();
        if (!rt || button_at(world, rt->rect().centre()) == b) return b;
    }
    return nullptr;
}

}  // namespace

bool call_by_name(World& world, const std::string& object_name, const std::string& method) {
    for (Scene* s : {&world.persistent_scene(), &world.active_scene()})
        for (const auto& root : s->roots())
            if (call_on(*root, object_name, method)) return true;
    return false;
}

double Runner::script_clock() const { return world_->unscaled_time() - script_origin_; }

void Runner::play_script(Script script, double origin) {
    script_ = std::move(script);
    next_command_ = 0;
    script_origin_ = origin;
}

std::string Runner::script_line(const ScriptCommand& c) const {
    return (script_ ? script_->name : std::string("script")) + ":" + std::to_string(c.line) + ": ";
}

void Runner::run_command(const ScriptCommand& c) {
    if (c.verb == "click") {
        if (Button* b = find_button(*world_, c.text)) b->click();
        else Log::warning(script_line(c) + "no active, interactable button '" + c.text + "'");
    } else if (c.verb == "ads") {
        if (!fake_ads_) Log::warning(script_line(c) + "'ads' answers only the headless ads");
        else if (c.text == "complete") fake_ads_->complete();
        else fake_ads_->close();
    } else if (c.verb == "call") {
        // For operations no player button reaches (a calendar's test steps).
        if (!call_by_name(*world_, c.text, c.method))
            Log::warning(script_line(c) + "no active object '" + c.text + "' offers '" + c.method + "'");
    } else if (c.verb == "quit") {
        quit_ = true;
    } else if (c.verb == "tap") {
        tap(c);
    } else if (c.verb == "lift") {
        lift_finger();
    } else if (c.verb == "stick") {
        finger_steers_ = false;
        steer_.stick(c.x, c.z);
    } else if (c.verb == "goto" || c.verb == "drag") {
        finger_steers_ = c.verb == "drag";
        steer_.go_to(c.x, c.z, c.run ? ScriptSteer::Pace::run : ScriptSteer::Pace::crouch);
    } else if (c.verb == "key") {
        press_key(c.text);
    } else if (c.verb == "focus") {
        set_focus(c.text == "gained");
    }
}

void Runner::run_script_commands() {
    if (!script_) return;
    double now = script_clock();
    while (next_command_ < script_->commands.size() && script_->commands[next_command_].time <= now + 1e-9) {
        run_command(script_->commands[next_command_++]);
        if (quit_) return;
    }
}

void Runner::press_key(const std::string& key) {
    // The windowed build's meaning of keys: Escape pauses and resumes (and backs out of
    // the exit question), Enter or Space presses the open panel's main button, B and C
    // drop a simple or a C4 bomb, each only where a tap could press it too. An open pause panel goes first; it never
    // shares the screen with the level-complete or game-over panel, which refuse a
    // pause. The consent dialog has no main button: the player answers it.
    static const char* const pause_keys[] = {"Resume", "Pause", "CancelExit"};
    // Until the level-complete panel's Next unlocks, the key turns its magic cards.
    static const char* const confirm_keys[] = {"Resume", "Next", "Card", "Retry", "Play"};
    auto press_first = [&](auto& names) {
        for (const char* n : names)
            if (Button* b = uncovered_button(*world_, n)) {
                b->click();
                return true;
            }
        return false;
    };
    // B and C drop the two bombs through their buttons, so an empty count drops nothing;
    // a bomb lesson's own button, while it shows, goes first.
    static const char* const simple_bomb_keys[] = {"SimpleBombLesson", "SimpleBomb"};
    static const char* const c4_bomb_keys[] = {"C4BombLesson", "C4Bomb"};
    if (key == "Escape") press_first(pause_keys);
    else if (key == "Enter" || key == "Return" || key == "Space") press_first(confirm_keys);
    else if (key == "B") press_first(simple_bomb_keys);
    else if (key == "C") press_first(c4_bomb_keys);
    else Log::warning("Key '" + key + "' does nothing here");
}

const char* Runner::key_event(std::string_view name, bool down) {
    InputState& in = input_;
    if (down) in.device = InputDevice::keys;
    if (keys_.listening >= 0 && down) {
        keys_.heard = name;
        return nullptr;
    }
    // The player's own keys first, then the arrows, which always steer.
    KeyAction action{};
    bool bound = keys_.action_of(name, action);
    if (!bound) {
        bound = true;
        if (name == "Up") action = KeyAction::up;
        else if (name == "Down") action = KeyAction::down;
        else if (name == "Left") action = KeyAction::left;
        else if (name == "Right") action = KeyAction::right;
        // Either Shift sneaks when the binding names one of them.
        else if (name.ends_with("Shift") && keys_.key(KeyAction::sneak).ends_with("Shift")) action = KeyAction::sneak;
        else bound = false;
    }
    if (bound) {
        switch (action) {
            case KeyAction::up: in.key_up = down; break;
            case KeyAction::down: in.key_down = down; break;
            case KeyAction::left: in.key_left = down; break;
            case KeyAction::right: in.key_right = down; break;
            case KeyAction::sneak: in.key_shift = down; break;
            case KeyAction::bomb: return down ? "B" : nullptr;
            case KeyAction::c4: return down ? "C" : nullptr;
            case KeyAction::pause: return down ? "Escape" : nullptr;
        }
        return nullptr;
    }
    if (!down) return nullptr;
    if (name == "Escape") return "Escape";
    if (name == "Return" || name == "Space" || name == "Keypad Enter") return "Enter";
    return nullptr;
}

void Runner::set_focus(bool focused) { world_->set_focus(focused); }

void Runner::tap(const ScriptCommand& c) {
    Button* b = uncovered_button(*world_, c.text);
    auto* rt = b ? b->object().get_component<RectTransform>() : nullptr;
    if (!rt) {
        Log::warning(script_line(c) + "no button '" + c.text + "' a finger could tap");
        return;
    }
    lift_finger();
    Vec2 at = finger_view_.to_screen(rt->rect().centre());
    finger_.down(*world_, input_, finger_view_, at);
    finger_.up(*world_, input_, finger_view_, at);
}

void Runner::lift_finger() {
    if (!finger_.held()) return;
    finger_.up(*world_, input_, finger_view_, {input_.drag_position.x, input_.drag_position.y});
}

CharacterMotor* Runner::player_motor() const {
    // The player is whoever carries the enabled motor.
    if (const auto* motors = Roster<CharacterMotor>::of(*world_))
        for (CharacterMotor* m : *motors)
            if (m) return m;
    return nullptr;
}

void Runner::steer_player() {
    CharacterMotor* m = player_motor();
    if (!m) return;
    if (!finger_steers_) {
        steer_.update(*m);
        return;
    }
    // A drag: the finger goes down in the middle of the screen, clear of the HUD, and is
    // pulled as far as the tilt wants; it lifts on arrival.
    const Joystick* j = m->joystick.get();
    if (!steer_.steering() || !j) return lift_finger();
    JoystickValue v = steer_.wanted(m->object(), m->camera_yaw());
    if (!steer_.steering()) return lift_finger();
    const Vec2 origin{static_cast<float>(options_.window_width) / 2, static_cast<float>(options_.window_height) / 2};
    if (!finger_.held()) finger_.down(*world_, input_, finger_view_, origin);
    const float r = j->drag_length(input_);
    finger_.move(*world_, input_, finger_view_, {origin.x + v.x * r, origin.y - v.z * r});
}

Insets Runner::safe_insets() {
    if (!safe_area_) return {};
    const platform::SafeInsets s = safe_area_->insets();
    return {s.left, s.top, s.right, s.bottom};
}

void Runner::trace_screen() {
    // A driver outside the game (a browser test's finger) plays by these lines as a
    // player plays by eye: where the player stands and which way the camera looks, so a
    // push of the stick can be aimed at a place on the ground, and where the buttons are.
    if (!options_.trace_screen || !Trace::enabled()) return;
    const double now = world_->unscaled_time();
    if (now < screen_traced_at_ + *options_.trace_screen - 1e-9) return;
    screen_traced_at_ = now;
    if (const CharacterMotor* m = player_motor()) {
        const Vec3 p = m->object().position();
        Trace::event("player").num("x", p.x).num("z", p.z).num("yaw", m->camera_yaw()).end();
    }
    // The window lays the UI out when it draws; until then it has no screen to point at.
    if (window_ && !window_->has_drawn()) return;
    const UiViewport& view = window_ ? window_->viewport() : finger_view_;
    buttons_seen_.clear();
    world_->find_components<Button>(buttons_scratch_);
    for (Button* b : buttons_scratch_) {
        auto* rt = b->object().get_component<RectTransform>();
        if (!rt || !b->can_be_tapped()) continue;
        const Rect r = rt->rect();
        if (button_at(*world_, r.centre()) != b) continue;
        // Whole points: a finger needs no finer, and a still screen stays quiet.
        const Vec2 at = view.to_screen(r.centre());
        buttons_seen_.push_back({b->object().name(), std::round(at.x), std::round(at.y), std::round(r.w * view.scale),
                                 std::round(r.h * view.scale)});
    }
    buttons_scratch_.clear();
    if (buttons_seen_ == buttons_traced_) return;
    buttons_traced_.swap(buttons_seen_);
    Trace::event("buttons").integer("count", static_cast<std::int64_t>(buttons_traced_.size())).end();
    for (const TracedButton& b : buttons_traced_)
        Trace::event("button").str("name", b.name).num("x", b.x).num("y", b.y).num("w", b.w).num("h", b.h).end();
}

bool Runner::step(double dt) {
    run_script_commands();
    if (quit_) return false;
    steer_player();
    world_->frame(dt);
    trace_screen();
    if (fixed_clock_) fixed_clock_->advance(dt);
    if (ads_) ads_->update(dt);
    if (world_->exit_requested()) return false;
    if (options_.frames && world_->frame_count() >= *options_.frames) return false;
    if (options_.seconds && world_->unscaled_time() >= *options_.seconds - 1e-9) return false;
    return !quit_;
}

bool Runner::display_frame(double wall_dt, FrontEnd* window) {
    const int frames = pacer_.advance(wall_dt);
    for (int i = 0; i < frames; ++i) {
        const bool more = step(pacer_.game_frame());
        // The picture blends the last two game frames: only those need keeping.
        if (window && (frames - i <= 2 || !more)) window->capture();
        if (!more) return false;
    }
    return true;
}

bool Runner::begin() {
    if (!start()) {
        finish();
        return false;
    }
    if (!options_.headless) {
        window_ = std::make_unique<FrontEnd>(*this, false);
        std::string error;
        if (!window_->open(error)) {
            Log::error("No window could be opened (" + error + "); run with --headless on machines without a display");
            window_.reset();
            finish();
            return false;
        }
        window_->set_ads(dynamic_cast<platform::DesktopAds*>(ads_.get()));
    }
    // What a display frame adds: the wall clock's time in a window; a simulated display's
    // 1/N s with --display-hz; else one game frame (headless runs, and windows with
    // --fixed-dt), so each frame() plays exactly one game frame and draws it as it stands.
    wall_clock_ = window_ && !options_.fixed_dt && !options_.display_hz;
    lockstep_ = !wall_clock_ && !options_.display_hz;
    frame_dt_ = options_.display_hz ? 1.0 / *options_.display_hz : game_frame();
    last_counter_ = SDL_GetPerformanceCounter();
    return true;
}

bool Runner::frame() {
    if (window_ && !window_->poll()) return false;
    if (wall_clock_) {
        std::uint64_t now = SDL_GetPerformanceCounter();
        frame_dt_ = static_cast<double>(now - last_counter_) / static_cast<double>(SDL_GetPerformanceFrequency());
        last_counter_ = now;
    }
    bool more = display_frame(frame_dt_, lockstep_ ? nullptr : window_.get());
    if (window_) window_->draw(static_cast<float>(frame_dt_), lockstep_ ? 1.0f : static_cast<float>(blend()));
    if (more && window_ && wall_clock_) window_->hold_to_display_rate();
    return more;
}

int Runner::end() {
    if (!options_.screenshot.empty()) {
        // Headless runs draw only the last frame, offscreen.
        if (!window_) {
            window_ = std::make_unique<FrontEnd>(*this, true);
            std::string error;
            if (window_->open(error)) window_->draw(0);
            else Log::error("No offscreen GL context for the screenshot: " + error);
        }
        if (!window_->screenshot(options_.screenshot)) Log::error("Cannot write the screenshot '" + options_.screenshot + "'");
    }
    window_.reset();
    finish();
    return 0;
}

int Runner::run() {
    if (!begin()) return 1;
    while (frame()) {
    }
    return end();
}

void Runner::finish() {
    if (finished_ || !world_) return;
    finished_ = true;
    if (!options_.dump.empty()) {
        std::ofstream out(options_.dump);
        out << dump_world_json(*world_);
        if (!out) Log::error("Cannot write the dump to '" + options_.dump + "'");
    }
    world_->quit();
    world_.reset();
    Trace::close();
}

}  // namespace qs::app
