#pragma once
// Dear ImGui set up for the game's UI: one ImGui context, a font from the system's
// packages, and a frame bracket. The UI code draws with ImGui draw lists between
// begin_frame and end_frame; the render device then paints the result over the scene.
// Headless, the same calls work and the draw data is only counted, so UI code needs no
// window to be exercised.

#include <memory>
#include <string>

#include "engine/render/math.h"

struct ImDrawList;
struct ImDrawData;
struct ImFont;
struct ImGuiContext;
struct SDL_Window;
union SDL_Event;

namespace qs::render {

class GlContext;

struct UiDesc {
    std::string font_path;  ///< TTF to load; empty: the first usual system font found, else ImGui's own.
    float font_size = 18;   ///< [Unit: points]
};

class UiLayer {
public:
    // A display of that size in points, drawn nowhere.
    static std::unique_ptr<UiLayer> create_headless(int width, int height, const UiDesc& desc = {});
    // Input from the window's SDL events; sizes and density follow the window.
    static std::unique_ptr<UiLayer> create_for_window(const GlContext& context, const UiDesc& desc = {});
    ~UiLayer();
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;

    // Hands an SDL event to ImGui; true when ImGui would keep it from the game.
    bool process_event(const SDL_Event& event);

    void begin_frame(float dt);
    void end_frame();
    bool in_frame() const { return in_frame_; }

    // Valid between begin_frame and end_frame. The background list lies over the 3D
    // scene and under ImGui windows; the foreground list over everything.
    ImDrawList* draw_list() const;
    ImDrawList* foreground_draw_list() const;
    // Physical pixels per ImGui point: lines and fonts are sized in points and come
    // out sharp at this density.
    float pixel_density() const { return density_; }
    vec2 display_size() const;  ///< [Unit: points]
    ImFont* font() const { return font_; }
    // Where the font came from: its path, or "built-in".
    const std::string& font_source() const { return font_source_; }
    // The last finished frame's draw data (null before the first end_frame).
    ImDrawData* draw_data() const;
    ImGuiContext* context() const { return context_; }
    bool wants_mouse() const;
    bool wants_keyboard() const;

private:
    UiLayer() = default;
    void init(const UiDesc& desc, float density);
    void make_current() const;

    ImGuiContext* context_ = nullptr;
    ImFont* font_ = nullptr;
    SDL_Window* window_ = nullptr;  // null when headless
    std::string font_source_;
    float density_ = 1;
    bool in_frame_ = false;
    bool rendered_ = false;
};

}  // namespace qs::render
