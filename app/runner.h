#pragma once
// The program: builds the world with its platform services and scenes, and runs
// frames until the script, the frame or time limit, or the player ends the run.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/script.h"
#include "app/touch_router.h"
#include "engine/core/frame_pacer.h"
#include "engine/core/world.h"
#include "engine/input/camera_projection.h"
#include "engine/input/input_state.h"
#include "engine/input/key_bindings.h"
#include "engine/input/character_motor.h"
#include "engine/input/script_steer.h"
#include "game/core/ControlWords.h"
#include "engine/ui/widgets.h"
#include "game/promotion/promotion_services.h"
#include "platform/ads.h"
#include "platform/clock.h"
#include "platform/safe_area.h"
#include "platform/http_client.h"
#include "platform/installed_packages.h"
#include "platform/network_reachability.h"
#include "platform/settings_store.h"
#include "platform/url_opener.h"

namespace qs::platform {
class FakeAds;
class FixedClock;
}

namespace qs::app {

class FrontEnd;

class Runner {
public:
    explicit Runner(Options options);
    ~Runner();
    Runner(const Runner&) = delete;
    Runner& operator=(const Runner&) = delete;

    // Sets everything up and opens the first scene; false (after logging why) when
    // the run cannot start.
    bool start();
    // Runs one game frame of dt seconds (scripts first). False once the run should end.
    bool step(double dt);
    // Runs one display frame of wall_dt seconds: the game frames (of game_frame() each)
    // that wall time calls for, none, one or several, letting window keep the picture of
    // the last two. False once the run should end.
    bool display_frame(double wall_dt, FrontEnd* window = nullptr);
    // The game frame's length: --fixed-dt, else 1/60 s. [Unit: s]
    double game_frame() const { return pacer_.game_frame(); }
    // How far the display stands past the last game frame (for blending the picture).
    double blend() const { return pacer_.blend(); }
    // Runs to the end; returns the exit code.
    int run();
    // run() a frame at a time, for platforms whose main loop is not ours (the browser
    // calls frame() from its own frame callback): begin() false means exit code 1;
    // frame() false means the run is over; end() returns the exit code.
    bool begin();
    bool frame();
    int end();
    void finish();

    World& world() { return *world_; }
    const Options& options() const { return options_; }
    platform::SettingsStore& settings() { return *settings_; }
    platform::FakeAds* fake_ads() { return fake_ads_; }
    double script_clock() const;
    // Drives the run from script from now on, its times counted from the world's
    // unscaled time origin (tools that play one stage after another in one run: the
    // moment each scene opened).
    void play_script(Script script, double origin);

    // Keys of the windowed build, and "key" commands of scripts: Escape pauses and
    // resumes; Enter and Space press the open panel's main button.
    void press_key(const std::string& key);
    // A key of the keyboard went down or up, by the name SDL gives it ("W", "Left
    // Shift", "Escape"): steers through the player's bindings, and returns the panel key
    // it presses ("Escape", "Enter", "B", "C") for the caller to press_key, or null.
    // While the options wait for a key to bind, a key going down is handed to them only.
    const char* key_event(std::string_view name, bool down);
    // The window gained or lost the focus ("focus" commands of scripts).
    void set_focus(bool focused);
    InputState& input() { return input_; }
    // The window's edges a notch or the home bar cover now: --safe-area's, else the
    // platform's. [Unit: dp]
    Insets safe_insets();
    KeyBindings& key_bindings() { return keys_; }

private:
    bool load_catalog();
    void run_script_commands();
    void run_command(const ScriptCommand& c);
    // "file:line: ", where a warning about a script line starts.
    std::string script_line(const ScriptCommand& c) const;

    void steer_player();
    CharacterMotor* player_motor() const;
    void trace_screen();
    struct TracedButton {
        std::string name;
        float x = 0, y = 0, w = 0, h = 0;  ///< centre and size in window points
        bool operator==(const TracedButton&) const = default;
    };
    std::vector<TracedButton> buttons_traced_, buttons_seen_;
    std::vector<Button*> buttons_scratch_;

    Options options_;
    FramePacer pacer_;
    InputState input_;
    KeyBindings keys_;
    UiTextScale text_scale_;
    std::unique_ptr<CameraProjection> projection_;  ///< where world labels stand
    std::unique_ptr<platform::SafeArea> safe_area_;
    game::ControlWords words_{input_, keys_};
    ScriptSteer steer_;
    // Scripts' fingers: the same way to the UI and the joystick as the window's, laid
    // out for the --window size.
    UiPainter finger_ui_;
    TouchRouter finger_{finger_ui_};
    UiViewport finger_view_;
    bool finger_steers_ = false;  ///< the running goto is a drag
    void tap(const ScriptCommand& c);
    void lift_finger();
    UiScreen screen_;  ///< headless: the UI screen of --window, laid out as a window of that size would be
    std::unique_ptr<World> world_;
    std::unique_ptr<platform::SettingsStore> settings_;
    std::unique_ptr<platform::Ads> ads_;
    platform::FakeAds* fake_ads_ = nullptr;
    std::unique_ptr<platform::UrlOpener> urls_;
    std::unique_ptr<platform::Clock> clock_;
    platform::FixedClock* fixed_clock_ = nullptr;  ///< --clock: runs on with the frames
    std::unique_ptr<platform::HttpClient> http_;
    std::unique_ptr<platform::NetworkReachability> reachability_;
    std::unique_ptr<platform::InstalledPackages> packages_;
    game::PromotionSettings promotion_;
    std::optional<Script> script_;
    std::size_t next_command_ = 0;
    double script_origin_ = 0;   ///< unscaled time the script's clock counts from
    bool quit_ = false;
    bool finished_ = false;
    std::unique_ptr<FrontEnd> window_;
    bool wall_clock_ = false;
    bool lockstep_ = true;  ///< one game frame a display frame, drawn as it stands
    double frame_dt_ = 1.0 / 60.0;
    double screen_traced_at_ = -1e300;  ///< unscaled time of the last look for the trace
    std::uint64_t last_counter_ = 0;
};

// Calls method (offered by name) on the first active object called object_name that
// offers it; false when none does.
bool call_by_name(World& world, const std::string& object_name, const std::string& method);

// The content folder: --content, else $QS_CONTENT_DIR, else the one in the sources.
std::string find_content_dir(const Options& options);

// The scenes of the build (content/build.list): one a line, "index name file".
struct BuildListEntry {
    int index = 0;
    std::string name, file;
    int line = 0;
};
// False when the list cannot be read; malformed lines go to errors as file:line: message.
bool read_build_list(const std::string& path, std::vector<BuildListEntry>& out, std::vector<std::string>& errors);

}  // namespace qs::app
