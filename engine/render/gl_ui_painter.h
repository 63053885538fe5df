#pragma once
// Paints ImGui's draw data with our own GL table and shaders, so the UI runs on GL 3.3
// and GLES 3 alike without the stock backend's own GL loader.

#include <string>

#include "engine/render/gl_api.h"

struct ImDrawData;

namespace qs::render {

class UiLayer;

class GlUiPainter {
public:
    GlUiPainter(const GlApi& gl, const char* prelude, UiLayer& ui, std::string* error);
    ~GlUiPainter();
    GlUiPainter(const GlUiPainter&) = delete;
    GlUiPainter& operator=(const GlUiPainter&) = delete;

    bool ok() const { return program_ != 0; }
    // Draws into the bound framebuffer of that size in pixels; returns the draw calls.
    int paint(const ImDrawData& data, int fb_width, int fb_height);

private:
    const GlApi& gl_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0, font_ = 0;
    GLint u_projection_ = -1, u_texture_ = -1;
};

}  // namespace qs::render
