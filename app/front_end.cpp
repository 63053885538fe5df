#include "app/front_end.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <cstdio>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/input/joystick.h"
#include "engine/render/gl_context.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_layer.h"
#include "engine/ui/immediate_gui.h"
#include "platform/desktop_ads.h"

namespace qs::app {

FrontEnd::FrontEnd(Runner& runner, bool offscreen) : runner_(runner), offscreen_(offscreen) {}

FrontEnd::~FrontEnd() {
    if (runner_.world().service<UiScreen>() == &screen_) runner_.world().set_service<UiScreen>(nullptr);
    if (runner_.world().service<render::QualityGovernor>() == &quality_)
        runner_.world().set_service<render::QualityGovernor>(nullptr);
    if (gamepad_) SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
    renderer_.reset();
    context_.reset();
}

bool FrontEnd::open(std::string& error) {
    render::ContextDesc desc;
    desc.offscreen = offscreen_;
    desc.hidden = offscreen_;
    desc.width = runner_.options().window_width;
    desc.height = runner_.options().window_height;
    context_ = render::GlContext::create(desc, &error);
    if (!context_) return false;
    // A setting names a quality, or leaves it to the driver and the frame times. Frames
    // drawn offscreen are pictures (tests, screenshots), not paced: they keep the best.
    std::string setting = runner_.options().quality;
    if (setting.empty()) setting = runner_.settings().get_string(kQualityKey).value_or("auto");
    if (offscreen_ && runner_.options().quality.empty()) setting = "high";
    int pixels_w = 0, pixels_h = 0;
    context_->drawable_size(pixels_w, pixels_h);
    drawn_pixels_ = static_cast<double>(pixels_w) * pixels_h;
    if (!quality_.choose(setting, context_->description(), pixels_w, pixels_h))
        Log::warning("Unknown render quality '" + setting + "' (auto, lowest, low, medium or high); choosing by itself");
    render::RendererDesc rd;
    rd.samples = quality_.level().samples;
    rd.shadow_map_size = quality_.level().shadow_map_size;
    rd.scene_scale = quality_.level().scene_scale;
    rd.shadow_taps = quality_.level().shadow_taps;
    // Labels run up to about 80 points on a large window; an atlas made big stays sharp
    // when scaled down, not the other way round.
    rd.ui.font_size = 48;
    renderer_ = render::Renderer::create(*context_, rd, &error);
    if (!renderer_) return false;
    // A run that ends in a screenshot reads the kept frame, so it keeps every frame there.
    renderer_->set_draw_to_window(!offscreen_ && runner_.options().screenshot.empty());
    Log::info("Render quality " + quality_.describe());
    trace_quality("start", 0);
    // The frame-time overlay says which quality the frames it times were drawn at.
    runner_.world().set_service<render::QualityGovernor>(&quality_);
    // Downloaded pictures become textures the first time they are drawn.
    ui_.set_picture_textures([this](int index, const Picture& picture) -> void* {
        auto i = static_cast<std::size_t>(index);
        if (i >= picture_textures_.size()) picture_textures_.resize(i + 1, nullptr);
        if (!picture_textures_[i]) {
            render::Image image;
            image.width = picture.width;
            image.height = picture.height;
            image.rgba = picture.rgba;
            picture_textures_[i] = renderer_->ui_texture(renderer_->create_texture(image));
        }
        return picture_textures_[i];
    });
    Log::info("Rendering with " + context_->description());
    if (!offscreen_ && runner_.settings().get_int(kFullscreenKey).value_or(0) == 1) set_fullscreen(true);
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    for (int i = 0; i < SDL_NumJoysticks() && !gamepad_; ++i) {
        if (SDL_IsGameController(i)) open_gamepad(i);
        else if (const char* name = SDL_JoystickNameForIndex(i)) Log::info(std::string("A joystick that is not a gamepad: ") + name);
    }
    return true;
}

void FrontEnd::open_gamepad(int index) {
    gamepad_ = SDL_GameControllerOpen(index);
    // Said once, so a player's report shows whether the pad was seen at all.
    const char* name = gamepad_ ? SDL_GameControllerName(static_cast<SDL_GameController*>(gamepad_)) : nullptr;
    if (gamepad_) Log::info(std::string("Gamepad: ") + (name ? name : "unnamed"));
    else Log::warning(std::string("A gamepad could not be opened: ") + SDL_GetError());
}

void FrontEnd::set_fullscreen(bool on) {
    if (!context_->window()) return;
    fullscreen_ = on;
    SDL_SetWindowFullscreen(context_->window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void FrontEnd::toggle_fullscreen() {
    set_fullscreen(!fullscreen_);
    // Remembered for the next start.
    runner_.settings().set_int(kFullscreenKey, fullscreen_ ? 1 : 0);
}

void FrontEnd::toggle_frame_time() {
    // The overlay is a scene choice: it switches whatever frame-time overlays the open
    // scenes carry (the persistent one rides with the audio player), on or off together.
    std::vector<GuiDrawer*> drawers;
    runner_.world().find_components<GuiDrawer>(drawers, /*include_inactive=*/true);
    std::erase_if(drawers, [](const GuiDrawer* d) { return std::string_view(d->type_name()) != "FPSDisplay"; });
    if (drawers.empty()) return;
    const bool on = !drawers.front()->object().active_self();
    for (GuiDrawer* d : drawers) d->object().set_active(on);
}

void FrontEnd::paint_gui(ImDrawList& d, int w, int h, float density) {
    ImmediateGui* gui = runner_.world().service<ImmediateGui>();
    if (!gui || gui->size() == 0) return;
    gui->draw(w, h);
    ImFont* font = renderer_->ui()->font();
    // Labels are sized in the screen's pixels; ImGui draws in points.
    for (const GuiLabel& l : gui->labels()) {
        const float size = static_cast<float>(l.style.fontSize > 0 ? l.style.fontSize : 18) / density;
        const ImVec2 a(l.rect.x / density, l.rect.y / density);
        const ImVec2 b((l.rect.x + l.rect.width) / density, (l.rect.y + l.rect.height) / density);
        const std::string_view text = l.view();
        const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, text.data(), text.data() + text.size());
        ImVec2 at = a;
        switch (l.style.alignment) {
            case GuiAnchor::upper_left: break;
            case GuiAnchor::upper_center: at.x = (a.x + b.x - extent.x) / 2; break;
            case GuiAnchor::upper_right: at.x = b.x - extent.x; break;
            case GuiAnchor::middle_left: at.y = (a.y + b.y - extent.y) / 2; break;
            case GuiAnchor::middle_center:
                at = {(a.x + b.x - extent.x) / 2, (a.y + b.y - extent.y) / 2};
                break;
        }
        const Color c = l.style.textColor;
        d.PushClipRect(a, b, true);
        d.AddText(font, size, at, ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}), text.data(),
                  text.data() + text.size());
        d.PopClipRect();
    }
}

void FrontEnd::handle_key(int sym, bool down) {
    // The window's own keys are no one's to bind.
    if (down && sym == SDLK_F11) return toggle_fullscreen();
    if (down && sym == SDLK_F3) return toggle_frame_time();
    if (const char* key = runner_.key_event(SDL_GetKeyName(sym), down)) press_key(key);
}

void FrontEnd::press_key(const char* key) {
    // A full-screen ad covers the buttons: their keys wait until it has gone, as taps do.
    // Escape is its close button, as the X is; an interstitial closes at once, as test
    // ads do, since ours stands in for no advertiser.
    if (ads_ && ads_->panel_visible()) {
        if (std::string_view(key) == "Escape") ads_->close_panel();
        return;
    }
    runner_.press_key(key);
}

bool FrontEnd::ads_click(float x, float y) {
    if (!ads_ || !ads_->panel_visible()) return false;
    // The close button sits in the top-right corner of the full-screen panel, inside the
    // notch and the rounded corner.
    Vec2 p = view_.to_reference({x, y});
    const UiScreen& s = view_.screen;
    if (p.x > s.width - s.inset_right - 110 && p.y < s.inset_top + 90) ads_->close_panel();
    return true;  // a full-screen ad takes every tap
}

void FrontEnd::click_at(float x, float y) {
    World& w = runner_.world();
    if (ads_click(x, y)) return;
    if (ui_.pointer_down(w, view_, {x, y})) ui_.pointer_up(w, view_, {x, y});
}

bool FrontEnd::poll() {
    World& w = runner_.world();
    InputState& in = runner_.input();
    int win_w = 1280, win_h = 720;
    context_->window_size(win_w, win_h);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (renderer_->ui()) renderer_->ui()->process_event(e);
        switch (e.type) {
            case SDL_QUIT: return false;
            case SDL_WINDOWEVENT:
                // The game decides what losing the window means (a level pauses).
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) runner_.set_focus(false);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) runner_.set_focus(true);
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) handle_key(e.key.keysym.sym, true);
                break;
            case SDL_KEYUP: handle_key(e.key.keysym.sym, false); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_FINGERDOWN: {
                if (e.type == SDL_MOUSEBUTTONDOWN && (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)) break;
                float x = e.type == SDL_FINGERDOWN ? e.tfinger.x * static_cast<float>(win_w) : static_cast<float>(e.button.x);
                float y = e.type == SDL_FINGERDOWN ? e.tfinger.y * static_cast<float>(win_h) : static_cast<float>(e.button.y);
                if (ads_click(x, y)) break;
                touch_.down(w, in, view_, {x, y});
                break;
            }
            case SDL_MOUSEMOTION:
            case SDL_FINGERMOTION: {
                if (e.type == SDL_MOUSEMOTION && e.motion.which == SDL_TOUCH_MOUSEID) break;
                float x = e.type == SDL_FINGERMOTION ? e.tfinger.x * static_cast<float>(win_w) : static_cast<float>(e.motion.x);
                float y = e.type == SDL_FINGERMOTION ? e.tfinger.y * static_cast<float>(win_h) : static_cast<float>(e.motion.y);
                touch_.move(w, in, view_, {x, y});
                break;
            }
            case SDL_MOUSEBUTTONUP:
            case SDL_FINGERUP: {
                if (e.type == SDL_MOUSEBUTTONUP && (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)) break;
                float x = e.type == SDL_FINGERUP ? e.tfinger.x * static_cast<float>(win_w) : static_cast<float>(e.button.x);
                float y = e.type == SDL_FINGERUP ? e.tfinger.y * static_cast<float>(win_h) : static_cast<float>(e.button.y);
                touch_.up(w, in, view_, {x, y});
                break;
            }
            case SDL_CONTROLLERDEVICEADDED:
                if (!gamepad_) open_gamepad(e.cdevice.which);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                in.device = InputDevice::pad;
                if (e.cbutton.button == SDL_CONTROLLER_BUTTON_A) press_key("Enter");
                else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_X) press_key("B");
                else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_Y) press_key("C");
                else if (e.cbutton.button == SDL_CONTROLLER_BUTTON_B || e.cbutton.button == SDL_CONTROLLER_BUTTON_START)
                    press_key("Escape");
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (gamepad_ && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(static_cast<SDL_GameController*>(gamepad_))) ==
                                    e.cdevice.which) {
                    SDL_GameControllerClose(static_cast<SDL_GameController*>(gamepad_));
                    gamepad_ = nullptr;
                    in.stick_x = in.stick_y = 0;  // a pad pulled out mid-push must not walk on
                    Log::info("Gamepad removed");
                }
                break;
            default: break;
        }
    }
    read_stick(in);
    return true;
}

// The stick is read as it stands each frame rather than from its motion events: SDL
// takes an axis's first reading for its rest position and sends no event for it, and a
// browser's pad (sampled once a frame through navigator.getGamepads) can go from rest to
// full tilt between two samples and stay there, a push that never arrived as an event.
void FrontEnd::read_stick(InputState& in) {
    auto* pad = static_cast<SDL_GameController*>(gamepad_);
    if (!pad) return;
    const float x = static_cast<float>(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)) / 32767.0f;
    const float y = -static_cast<float>(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)) / 32767.0f;  // up is positive
    // A resting stick's drift says nothing of which control the player holds.
    if (std::abs(x) > 0.5f || std::abs(y) > 0.5f) in.device = InputDevice::pad;
    in.stick_x = std::clamp(x, -1.0f, 1.0f);
    in.stick_y = std::clamp(y, -1.0f, 1.0f);
}

void FrontEnd::paint_joystick(ImDrawList& d) {
    if (!joystick_) joystick_ = runner_.world().find_component<Joystick>();
    const Joystick* stick = joystick_.get();
    if (!stick) return;
    JoystickView v = stick->view();
    if (!v.shown) return;
    // A dark, see-through base with a light rim where the finger went down, and the
    // knob under the finger: the player sees how far the stick is pushed.
    // While the player cannot move yet (held at the start), the stick is drawn grey: the
    // drag is kept and steers once they can.
    const ImVec2 base(v.base.x, v.base.y), knob(v.knob.x, v.knob.y);
    const ImU32 light = v.waiting ? IM_COL32(150, 155, 160, 110) : IM_COL32(235, 240, 245, 170);
    d.AddCircleFilled(base, v.radius, IM_COL32(20, 24, 30, 90), 48);
    d.AddCircle(base, v.radius, light, 48, 3);
    d.AddCircleFilled(knob, v.radius * 0.42f, v.waiting ? IM_COL32(150, 155, 160, 130) : IM_COL32(235, 240, 245, 200), 32);
    d.AddCircle(knob, v.radius * 0.42f, IM_COL32(40, 48, 60, 200), 32, 2);
}

void FrontEnd::paint_ads(ImDrawList& d) {
    if (!ads_) return;
    auto px = [&](float x, float y) {
        Vec2 s = view_.to_screen({x, y});
        return ImVec2{s.x, s.y};
    };
    ImFont* font = renderer_->ui()->font();
    float k = view_.scale;
    // Banners and full-screen ads keep to the window's edges, as the HUD does.
    const UiScreen& s = view_.screen;
    const float W = s.width, H = s.height;
    const float cx = W / 2, cy = H / 2;
    if (ads_->banner_visible()) {
        bool top = ads_->banner_position() == platform::BannerPosition::top;
        float y0 = top ? s.inset_top : H - s.inset_bottom - 50;
        d.AddRectFilled(px(cx - 300, y0), px(cx + 300, y0 + 50), IM_COL32(245, 245, 245, 235), 6 * k);
        d.AddText(font, 20 * k, px(cx - 280, y0 + 14), IM_COL32(60, 60, 60, 255), "Ad  -  a banner would show here");
    }
    if (ads_->panel_visible()) {
        d.AddRectFilled(px(0, 0), px(W, H), IM_COL32(20, 24, 30, 250));
        bool rewarded = ads_->panel_kind() == platform::AdPanelKind::rewarded;
        char line[96];
        std::snprintf(line, sizeof line, "%s  -  %d s", rewarded ? "Rewarded video" : "Advertisement",
                      static_cast<int>(std::ceil(ads_->seconds_left())));
        d.AddText(font, 40 * k, px(cx - 200, cy - 40), IM_COL32(230, 230, 230, 255), line);
        if (rewarded)
            d.AddText(font, 22 * k, px(cx - 260, cy + 20), IM_COL32(180, 190, 200, 255), "Watch to the end to earn the reward");
        const float R = W - s.inset_right, T = s.inset_top;
        d.AddRectFilled(px(R - 100, T + 20), px(R - 30, T + 80), IM_COL32(80, 80, 90, 255), 8 * k);
        d.AddText(font, 36 * k, px(R - 78, T + 28), IM_COL32(255, 255, 255, 255), "X");
        // Said outright: the close button works from the first moment, not after the count.
        d.AddText(font, 22 * k, px(R - 250, T + 36), IM_COL32(200, 205, 215, 255), rewarded ? "Close (no reward)" : "Close now");
    }
}

void FrontEnd::capture() { scene_.capture(runner_.world(), renderer_->aspect()); }

void FrontEnd::draw(float dt, float blend) {
    int w = 1280, h = 720;
    context_->drawable_size(w, h);
    render::UiLayer* ui = renderer_->ui();
    float density = ui ? ui->pixel_density() : 1.0f;
    // The UI is laid out in window points; the renderer draws in pixels.
#ifdef __EMSCRIPTEN__
    // A browser's points are CSS pixels, which phones' browsers size as dp.
    const float points_per_dp = 1;
#else
    // A desktop's reported DPI says nothing of how far away its screen is read.
    const float points_per_dp = 0;
#endif
    view_ = UiViewport::fit(static_cast<float>(w) / density, static_cast<float>(h) / density, points_per_dp,
                            runner_.safe_insets());
    if (const double pixels = static_cast<double>(w) * h; pixels != drawn_pixels_) {
        drawn_pixels_ = pixels;
        if (quality_.resize(w, h)) apply_quality("resize", 0);
    }
    screen_ = view_.screen;
    drawn_ = true;
    runner_.world().set_service<UiScreen>(&screen_);
    renderer_->begin_frame(dt);
    // Between two game frames, their pictures blended; else the world as it stands
    // (lockstep runs, and tests that change it between frames).
    render::Camera camera;
    if (blend < 1) {
        if (!scene_.current(runner_.world())) capture();
        camera = scene_.blended(blend, list_);
        camera.aspect = renderer_->aspect();
    } else {
        scene_.fill(runner_.world(), list_);
        camera = scene_.camera(runner_.world(), renderer_->aspect());
    }
    render::Lighting light;
    renderer_->draw(list_, camera, light);
    if (ui && ui->draw_list()) {
        // The stick is drawn over the UI: world labels keep off it while a finger steers.
        Rect stick[1];
        std::span<const Rect> over_ui;
        if (!joystick_) joystick_ = runner_.world().find_component<Joystick>();
        if (const Joystick* j = joystick_.get(); j && j->view().shown) {
            const JoystickView v = j->view();
            const Vec2 lo = view_.to_reference({v.base.x - v.radius, v.base.y - v.radius});
            const Vec2 hi = view_.to_reference({v.base.x + v.radius, v.base.y + v.radius});
            stick[0] = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
            over_ui = stick;
        }
        ui_.paint(runner_.world(), *ui->draw_list(), view_, ui->font(), over_ui);
        paint_joystick(*ui->draw_list());
        paint_ads(*ui->foreground_draw_list());
        paint_gui(*ui->foreground_draw_list(), w, h, density);
    }
    renderer_->end_frame();
    renderer_->present();
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (last_present_ != 0) {
        // The quality is judged by what a frame costs, not by the wait that holds it to the
        // display's rate.
        const double ms = 1000.0 * static_cast<double>(now - last_present_ - std::min(held_, now - last_present_)) /
                          static_cast<double>(SDL_GetPerformanceFrequency());
        if (quality_.frame(ms)) apply_quality(nullptr, ms);
    }
    last_present_ = now;
    held_ = 0;
}

void FrontEnd::hold_to_display_rate() {
#ifdef __EMSCRIPTEN__
    // The browser's frame callback paces a page; a wait here would stall the page's one
    // thread (on a display past 120 Hz, presents come faster than the test below allows).
    return;
#endif
    if (offscreen_ || !context_->window()) return;
    int hz = 0;
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(context_->window(), &mode) == 0) hz = mode.refresh_rate;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto period = static_cast<std::uint64_t>(freq / (hz > 0 ? hz : 60));
    const std::uint64_t now = SDL_GetPerformanceCounter();
    if (!holding_) {
        // Sixty presents in less than half the time sixty display frames take: nothing
        // waits for the display. Held frames with a working vsync would sit a frame
        // behind it, so until then the swap alone paces.
        if (unpaced_frames_++ == 0) held_until_ = now;
        if (unpaced_frames_ <= 60) return;
        const bool unpaced = now - held_until_ < 30 * period;
        unpaced_frames_ = 0;
        if (!unpaced) return;
        holding_ = true;
        held_until_ = now;
        Log::info("Presenting does not wait for the display: frames held to " + std::to_string(hz > 0 ? hz : 60) +
                  " a second");
    }
    // Deadlines a period apart keep the average on the rate; after a long frame the next
    // one starts at once rather than a burst catching up.
    held_until_ = held_until_ + period < now ? now : held_until_ + period;
    if (held_until_ > now)
        std::this_thread::sleep_for(std::chrono::nanoseconds(static_cast<long long>(1e9 * static_cast<double>(held_until_ - now) / freq)));
    held_ = SDL_GetPerformanceCounter() - now;
}

const render::RenderStats* FrontEnd::render_stats() const { return renderer_ ? &renderer_->stats() : nullptr; }

void FrontEnd::apply_quality(const char* why, double frame_ms) {
    const render::QualityLevel& q = quality_.level();
    renderer_->set_quality(q.samples, q.shadow_map_size, q.scene_scale, q.shadow_taps);
    if (!why) why = quality_.step() < applied_step_ ? "slow" : "room";
    const std::string_view w = why;
    Log::info(std::string(w == "slow"   ? "Frames miss 60 per second: render quality lowered to "
                          : w == "room" ? "Frames have room to spare: render quality raised to "
                                        : "Window resized: render quality ") +
              quality_.describe());
    trace_quality(why, frame_ms);
}

void FrontEnd::trace_quality(const char* why, double frame_ms) {
    const render::QualityLevel& q = quality_.level();
    applied_step_ = quality_.step();
    Trace::event("quality")
        .str("op", why)
        .str("level", q.name)
        .num("scale", q.scene_scale)
        .integer("samples", q.samples)
        .integer("shadow", q.shadow_map_size)
        .boolean("auto", quality_.automatic())
        .num("frame_ms", frame_ms)
        .end();
}

void FrontEnd::restart_interval() { last_present_ = SDL_GetPerformanceCounter(); }

render::Image FrontEnd::pixels() { return renderer_ ? renderer_->read_pixels() : render::Image{}; }

bool FrontEnd::screenshot(const std::string& path) { return renderer_ && renderer_->screenshot(path); }

}  // namespace qs::app
