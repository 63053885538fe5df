#pragma once
// A window with a GL context: GL 3.3 core where the driver has it, GLES 3.0 otherwise.
// Offscreen (SDL's offscreen video driver) it is a real context with no display, which
// is how tests and --screenshot runs on servers draw.

#include <memory>
#include <string>

struct SDL_Window;

namespace qs::render {

struct GlApi;

struct ContextDesc {
    std::string title = "Quietstep";
    int width = 1280;         ///< Window size. [Unit: screen points] [Limit: > 0]
    int height = 720;         ///< [Unit: screen points] [Limit: > 0]
    bool offscreen = false;   ///< Use SDL's offscreen driver when video is not yet started.
    bool hidden = false;      ///< Create the window without showing it.
    bool resizable = true;
    bool vsync = true;
    bool force_gles = false;  ///< Skip desktop GL, as a phone would; also how the GLES path is tested.
};

class GlContext {
public:
    // nullptr when no GL 3.3 or GLES 3.0 context can be had; why goes to error.
    static std::unique_ptr<GlContext> create(const ContextDesc& desc, std::string* error = nullptr);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    const GlApi& gl() const { return *gl_; }
    bool is_gles() const { return gles_; }
    // The first lines of every shader: the version line of this context's language
    // and, for GLES, default precisions.
    const char* shader_prelude() const;
    SDL_Window* window() const { return window_; }
    void* native_context() const { return context_; }
    void window_size(int& w, int& h) const;
    void drawable_size(int& w, int& h) const;
    // Physical pixels per window point (2 on a high-density screen).
    float pixel_density() const;
    std::string description() const;  ///< version and renderer strings, for the log
    void make_current() const;
    void swap() const;
    // The cheapest frame a window can show, cleared to one colour: the floor the drawing
    // benchmark measures a level's frames against.
    void clear_and_swap(float r, float g, float b) const;

private:
    GlContext() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::unique_ptr<GlApi> gl_;
    bool gles_ = false;
};

}  // namespace qs::render
