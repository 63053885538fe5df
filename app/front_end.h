#pragma once
// What a person sees and touches: the window (or an offscreen target), the 3D view of
// the level, the UI drawn over it, the ads stand-in's panels, sound through the sound
// card, and keyboard, mouse, touch and gamepad turned into the game's input.

#include <memory>
#include <string>
#include <vector>

#include "app/runner.h"
#include "app/scene_drawer.h"
#include "app/touch_router.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/quality.h"
#include "engine/render/render_stats.h"
#include "engine/ui/ui_painter.h"

namespace qs::render {
class GlContext;
class Renderer;
}  // namespace qs::render

namespace qs {
class Joystick;
}

namespace qs::platform {
class DesktopAds;
}

namespace qs::app {

class FrontEnd {
public:
    // offscreen: draw into a hidden target (screenshots on machines without a display).
    FrontEnd(Runner& runner, bool offscreen);
    ~FrontEnd();
    FrontEnd(const FrontEnd&) = delete;
    FrontEnd& operator=(const FrontEnd&) = delete;

    // False (with the reason in error) when no GL context could be made.
    bool open(std::string& error);
    // Reads the devices; false once the player closed the window.
    bool poll();
    // Keeps the picture of the game frame just played; a display frame draws the last
    // two blended.
    void capture();
    // Draws a display frame of dt wall seconds, blend of the way from the next-to-last
    // kept game frame to the last; 1 draws the world as it stands.
    void draw(float dt, float blend = 1);
    // Without vsync (Xvfb, some drivers) presenting returns at once and the loop would
    // spin through hundreds of frames a second: once that is seen, frames are held to
    // the display's rate (60 where it does not say).
    void hold_to_display_rate();
    bool screenshot(const std::string& path);
    // The last drawn frame, top-down RGBA.
    render::Image pixels();
    // The drawn UI viewport, for turning reference points into pixels (tests).
    const UiViewport& viewport() const { return view_; }
    bool has_drawn() const { return drawn_; }
    // A click at a screen pixel, as a mouse would make it (tests and scripts).
    void click_at(float x, float y);
    void set_ads(platform::DesktopAds* ads) { ads_ = ads; }
    // The game's next frame starts now: what came since the last present was not the
    // game's (a benchmark drew another window in between), so the governor leaves it out.
    void restart_interval();
    // The render quality in use and how it was chosen, e.g. "low (auto, llvmpipe ...)".
    std::string quality() const { return quality_.describe(); }
    // What the last frame drew (its GL draw calls, for benchmarks); null before open().
    const render::RenderStats* render_stats() const;
    // The stored setting that fixes the render quality: "auto" (the default), "lowest",
    // "low", "medium" or "high"; --quality overrides it for a run.
    static constexpr const char* kQualityKey = "display.quality";

private:
    void handle_key(int sym, bool down);
    void press_key(const char* key);
    void toggle_fullscreen();
    void set_fullscreen(bool on);
    void open_gamepad(int index);
    void read_stick(InputState& in);
    // The stored setting that starts the game full screen (1) or in a window (0).
    static constexpr const char* kFullscreenKey = "display.fullscreen";
    void paint_ads(struct ImDrawList& draw);
    // The immediate-mode interface's labels, over everything else, on a w x h pixel screen.
    void paint_gui(struct ImDrawList& draw, int w, int h, float density);
    // F3: the frame-time overlay on or off.
    void toggle_frame_time();
    void paint_joystick(struct ImDrawList& draw);
    bool ads_click(float x, float y);

    // why: "slow", "room", "resize", or null to tell from the step's direction.
    void apply_quality(const char* why, double frame_ms);
    void trace_quality(const char* why, double frame_ms);

    Runner& runner_;
    bool offscreen_;
    render::QualityGovernor quality_;
    std::uint64_t last_present_ = 0;  ///< SDL performance counter at the last present
    std::uint64_t held_until_ = 0;    ///< SDL performance counter the last held frame waited for
    int unpaced_frames_ = 0;          ///< presents counted while checking for a missing vsync
    std::uint64_t held_ = 0;          ///< SDL performance counts the last frame waited
    bool holding_ = false;
    double drawn_pixels_ = 0;         ///< the window's pixels the governor knows of
    std::size_t applied_step_ = 0;    ///< the governor's step the renderer draws at
    std::unique_ptr<render::GlContext> context_;
    std::unique_ptr<render::Renderer> renderer_;
    render::DrawList list_;
    SceneDrawer scene_;
    UiPainter ui_;
    std::vector<void*> picture_textures_;  ///< by picture index; made on first draw
    UiViewport view_;
    bool drawn_ = false;  ///< view_ has been laid out for the window
    UiScreen screen_;  ///< the world's UI screen, kept to the window's shape
    platform::DesktopAds* ads_ = nullptr;
    Ref<Joystick> joystick_;  // the scene's on-screen stick, found again after a scene change
    void* gamepad_ = nullptr;
    bool fullscreen_ = false;
    TouchRouter touch_{ui_};  ///< fingers and the mouse: to the UI or the joystick
};

}  // namespace qs::app
