/*
 * Opens an SDL window with a GL context, trying desktop GL 3.3 core first and GLES 3.0 second, and
 * keeps both with the loaded function table in one owning object. The constructor is private, so
 * outside code gets an instance through create(). Each try there sets attributes, makes a window,
 * makes a context, loads the table and checks the version, in that order, because each step relies
 * on the one before. A failed try is undone before the next begins, and its reason is added to the
 * error text.
 */
#include "engine/render/gl_context.h"

#include <SDL2/SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <stdlib.h>
#endif

#include <cstdio>
#include <cstring>

#include "engine/render/gl_api.h"

namespace qs::render {
namespace {

#ifdef __EMSCRIPTEN__
// A browser offers WebGL 2, which is GLES 3.0; a desktop context can only fail there.
constexpr bool kGlesOnly = true;
// WebGL names its renderer "WebKit WebGL" whatever draws; the driver behind it (a GPU,
// or a rasteriser on the CPU such as SwiftShader) is told by an extension, where the
// browser offers it. Null where it does not; else malloc'd text.
// clang-format off
EM_JS(char*, qs_unmasked_gl_renderer, (), {
    const gl = typeof GLctx !== "undefined" ? GLctx : null;
    const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
    const name = info && gl.getParameter(info.UNMASKED_RENDERER_WEBGL);
    return name ? allocateUTF8(String(name)) : 0;
});
// clang-format on
#else
constexpr bool kGlesOnly = false;
#endif

// Must run before SDL_CreateWindow, since SDL picks the window's pixel format from these values.
// The reset clears what an earlier try left behind, so the GLES try starts from defaults rather
// than from the core profile settings.
void set_attributes(bool gles) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // The scene draws into its own targets; the window only receives a blit.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

// Some drivers hand out an older context than asked for rather than failing.
bool version_ok(const GlApi& gl, bool gles) {
    // Goes through the loaded table, so load() must have succeeded and the context must be
    // current.
    const char* v = reinterpret_cast<const char*>(gl.GetString(GL_VERSION));
    if (!v) return false;
    if (gles) {
        // The prefix is ten characters long, so p[10] is the major version digit: "OpenGL ES 3.2"
        // gives '3' and passes, "OpenGL ES 2.0" gives '2' and fails.
        const char* p = std::strstr(v, "OpenGL ES ");
        return p && p[10] >= '3';
    }
    int major = 0, minor = 0;
    // Desktop strings start with the number: "4.6.0 ..." reads as 4 and 6 and passes, "3.2 ..."
    // fails on the minor. Text that starts with a word, as a GLES string does, reads no numbers
    // and is rejected.
    if (std::sscanf(v, "%d.%d", &major, &minor) != 2) return false;
    return major > 3 || (major == 3 && minor >= 3);
}

}  // namespace

std::unique_ptr<GlContext> GlContext::create(const ContextDesc& desc, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<GlContext> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    // The offscreen driver can only be chosen while video is down. If video is already running,
    // the other branch just adds a reference to it and the window opens on the driver in use.
    if (!SDL_WasInit(SDL_INIT_VIDEO) && desc.offscreen) {
        // The hint only picks the driver for this start-up; put back what was there.
        const char* old = SDL_GetHint(SDL_HINT_VIDEODRIVER);
        // Copied because setting the hint again may free the string that SDL_GetHint returned.
        std::string kept = old ? old : "";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        int rc = SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, old ? kept.c_str() : nullptr);
        if (rc != 0) return fail(std::string("SDL video: ") + SDL_GetError());
    } else if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("SDL video: ") + SDL_GetError());
    }

    std::unique_ptr<GlContext> ctx(new GlContext());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= desc.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (desc.resizable) flags |= SDL_WINDOW_RESIZABLE;

    std::string why;
    // Desktop GL comes first, GLES second. With force_gles or in a browser build the first pass is
    // skipped, so only GLES is tried and only its error can be reported.
    for (bool gles : {false, true}) {
        if (!gles && (desc.force_gles || kGlesOnly)) continue;
        set_attributes(gles);
        SDL_Window* w = SDL_CreateWindow(desc.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, desc.width,
                                         desc.height, flags);
        if (!w) {
            why += std::string(why.empty() ? "" : "; ") + (gles ? "GLES window: " : "GL window: ") + SDL_GetError();
            continue;
        }
        // SDL makes the new context current on this thread, which the loading, the version check
        // and the swap interval below depend on.
        SDL_GLContext c = SDL_GL_CreateContext(w);
        if (!c) {
            why += std::string(why.empty() ? "" : "; ") + (gles ? "GLES 3.0: " : "GL 3.3 core: ") + SDL_GetError();
            SDL_DestroyWindow(w);
            continue;
        }
        auto gl = std::make_unique<GlApi>();
        const char* missing = nullptr;
        // The order matters, as version_ok calls through the table that load() fills. When missing
        // is still null after a failure, the message blames the version.
        if (!gl->load(&missing) || !version_ok(*gl, gles)) {
            why += std::string(why.empty() ? "" : "; ") + (gles ? "GLES 3.0: " : "GL 3.3 core: ") + (missing ? missing : "version too old");
            // The window goes too, not just the context, because its pixel format was fixed by
            // this try's attributes and the next try needs its own.
            SDL_GL_DeleteContext(c);
            SDL_DestroyWindow(w);
            continue;
        }
        ctx->window_ = w;
        ctx->context_ = c;
        ctx->gl_ = std::move(gl);
        ctx->gles_ = gles;
        SDL_GL_SetSwapInterval(desc.vsync ? 1 : 0);
        return ctx;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail(why.empty() ? "no GL context" : why);
}

GlContext::~GlContext() {
    // The context is deleted before the window it was made for, and video is released last, as
    // both calls need it running.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

const char* GlContext::shader_prelude() const {
    // The #version line has to come first in a shader, so this text must lead the source. GLSL ES
    // gives fragment shaders no default float precision, and sampler2DShadow none at all, hence
    // the two extra lines.
    return gles_ ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n" : "#version 330 core\n";
}

void GlContext::window_size(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }
void GlContext::drawable_size(int& w, int& h) const { SDL_GL_GetDrawableSize(window_, &w, &h); }

float GlContext::pixel_density() const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    window_size(ww, wh);
    drawable_size(dw, dh);
    // Measured on the width alone: 2560 pixels over 1280 points gives 2. A window reporting no
    // width gives 1 instead of dividing by zero.
    return ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f;
}

std::string GlContext::description() const {
    auto str = [&](GLenum e) {
        const char* s = reinterpret_cast<const char*>(gl_->GetString(e));
        return std::string(s ? s : "?");
    };
    std::string renderer = str(GL_RENDERER);
#ifdef __EMSCRIPTEN__
    if (char* unmasked = qs_unmasked_gl_renderer()) {
        renderer += std::string(" (") + unmasked + ")";
        free(unmasked);
    }
#endif
    return str(GL_VERSION) + " | " + renderer;
}

void GlContext::make_current() const { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }
void GlContext::swap() const { SDL_GL_SwapWindow(window_); }

void GlContext::clear_and_swap(float r, float g, float b) const {
    make_current();
    // The viewport is in pixels, so it takes the drawable size; the window size in points would
    // cover only a quarter of the area at density 2.
    int w = 0, h = 0;
    drawable_size(w, h);
    gl_->BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl_->Viewport(0, 0, w, h);
    gl_->ClearColor(r, g, b, 1);
    gl_->Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    swap();
}

}  // namespace qs::render
