/*
 * Draws ImGui's command lists through the engine's own GL table. The constructor builds the
 * program, uploads the font atlas and stores its GL name in ImGui, so that text commands carry it
 * back to paint() as their texture. paint() then refills one shared vertex and index buffer for
 * each list and issues a scissored draw for each visible command. If the program fails to build,
 * the object stays empty: ok() is false and paint() draws nothing.
 */
#include "engine/render/gl_ui_painter.h"

#include <imgui.h>

#include <cstddef>
#include <cstdint>

#include "engine/render/gl_program.h"
#include "engine/render/shaders.h"
#include "engine/render/ui_layer.h"

namespace qs::render {

GlUiPainter::GlUiPainter(const GlApi& gl, const char* prelude, UiLayer& ui, std::string* error) : gl_(gl) {
    program_ = build_program(gl, prelude, shaders::ui_vertex, shaders::ui_fragment, error);
    // Leaves the other handles at 0, which the destructor and paint() both check for.
    if (!program_) return;
    u_projection_ = gl.GetUniformLocation(program_, "u_projection");
    u_texture_ = gl.GetUniformLocation(program_, "u_texture");

    // ImGui works on a global current context, so the caller's is put back once the atlas has been
    // set up in the UI's own.
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(ui.context());
    unsigned char* pixels = nullptr;
    int w = 0, h = 0;
    ImGuiIO& io = ImGui::GetIO();
    io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
    gl.GenTextures(1, &font_);
    gl.BindTexture(GL_TEXTURE_2D, font_);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // The GL name travels inside ImGui's texture id as an integer; paint() casts it back the same
    // way, so any other texture given to ImGui must be wrapped likewise.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::intptr_t>(font_)));
    io.BackendRendererName = "quietstep_gl";
    // Tells ImGui that VtxOffset is honoured, so with 16-bit indices it may put more than 65536
    // vertices in one list. paint() has to keep applying that offset.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    ImGui::SetCurrentContext(previous);

    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vbo_);
    gl.GenBuffers(1, &ibo_);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<const void*>(offsetof(ImDrawVert, pos)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<const void*>(offsetof(ImDrawVert, uv)));
    gl.EnableVertexAttribArray(2);
    // Colour is four packed bytes; normalising maps 0..255 to 0..1 for the shader.
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert), reinterpret_cast<const void*>(offsetof(ImDrawVert, col)));
    gl.BindVertexArray(0);
}

GlUiPainter::~GlUiPainter() {
    if (program_) gl_.DeleteProgram(program_);
    if (vao_) gl_.DeleteVertexArrays(1, &vao_);
    if (vbo_) gl_.DeleteBuffers(1, &vbo_);
    if (ibo_) gl_.DeleteBuffers(1, &ibo_);
    if (font_) gl_.DeleteTextures(1, &font_);
}

// The result counts commands actually drawn, leaving out those with an empty clip box. Blending
// stays on and culling and depth testing stay off afterwards, so a 3D pass that follows must set
// its own state.
int GlUiPainter::paint(const ImDrawData& data, int fb_width, int fb_height) {
    if (!program_ || data.CmdListsCount == 0 || fb_width <= 0 || fb_height <= 0) return 0;
    gl_.Enable(GL_BLEND);
    gl_.BlendEquation(GL_FUNC_ADD);
    // Colour blends over the scene; the frame's alpha stays opaque for screenshots.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.Disable(GL_CULL_FACE);
    gl_.Disable(GL_DEPTH_TEST);
    gl_.Enable(GL_SCISSOR_TEST);
    gl_.Viewport(0, 0, fb_width, fb_height);

    float l = data.DisplayPos.x, r = data.DisplayPos.x + data.DisplaySize.x;
    float t = data.DisplayPos.y, b = data.DisplayPos.y + data.DisplaySize.y;
    // Column by column, this maps points to clip space with y pointing down. For a 1280 x 720
    // display at the origin, x = 0 gives -1 and x = 1280 gives 2 - 1 = 1, while y = 0 gives 1 (the
    // top) and y = 720 gives -2 + 1 = -1.
    const float projection[16] = {2 / (r - l), 0, 0, 0, 0, 2 / (t - b), 0, 0, 0, 0, -1, 0, (r + l) / (l - r), (t + b) / (b - t), 0, 1};
    gl_.UseProgram(program_);
    gl_.UniformMatrix4fv(u_projection_, 1, GL_FALSE, projection);
    // The sampler reads unit 0, so that unit is made active for the texture binds in the loop.
    gl_.Uniform1i(u_texture_, 0);
    gl_.ActiveTexture(GL_TEXTURE0);
    gl_.BindVertexArray(vao_);
    gl_.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);

    // Draw data is in points; the target may have more pixels than points.
    ImVec2 scale{static_cast<float>(fb_width) / data.DisplaySize.x, static_cast<float>(fb_height) / data.DisplaySize.y};
    int calls = 0;
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList* list = data.CmdLists[n];
        // Replaces the buffer's whole contents, so a list's commands must all be drawn before the
        // next list is uploaded.
        gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list->VtxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                       list->VtxBuffer.Data, GL_STREAM_DRAW);
        gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                       static_cast<GLsizeiptr>(list->IdxBuffer.Size) * static_cast<GLsizeiptr>(sizeof(ImDrawIdx)), list->IdxBuffer.Data,
                       GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) continue;  // no callbacks are registered by the game
            // ClipRect holds left, top, right and bottom in points. At scale 2 with the display at
            // the origin, (10, 20, 110, 70) becomes 20, 40, 220, 140 in pixels.
            float x0 = (cmd.ClipRect.x - data.DisplayPos.x) * scale.x, y0 = (cmd.ClipRect.y - data.DisplayPos.y) * scale.y;
            float x1 = (cmd.ClipRect.z - data.DisplayPos.x) * scale.x, y1 = (cmd.ClipRect.w - data.DisplayPos.y) * scale.y;
            if (x1 <= x0 || y1 <= y0) continue;
            // GL measures the scissor box from the bottom edge, so its y is the height minus the
            // clip's bottom: with 1440 rows and y1 = 140 the box starts at 1300 and is 100 high.
            gl_.Scissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(fb_height) - y1), static_cast<GLsizei>(x1 - x0),
                        static_cast<GLsizei>(y1 - y0));
            gl_.BindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::intptr_t>(cmd.TextureId)));
            // GLES 3.0 has no base-vertex draws, so offsets go into the attribute pointers.
            const auto base = static_cast<std::size_t>(cmd.VtxOffset) * sizeof(ImDrawVert);
            gl_.VertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<const void*>(base + offsetof(ImDrawVert, pos)));
            gl_.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(ImDrawVert), reinterpret_cast<const void*>(base + offsetof(ImDrawVert, uv)));
            gl_.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(ImDrawVert),
                                    reinterpret_cast<const void*>(base + offsetof(ImDrawVert, col)));
            // IdxOffset counts indices, while GL wants a byte offset into the bound index buffer.
            // The index type follows ImDrawIdx, which an ImGui build can set to 32 bits.
            gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount), sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                             reinterpret_cast<const void*>(static_cast<std::size_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)));
            ++calls;
        }
    }
    // Left on, the last clip box would also cut later clears and framebuffer blits.
    gl_.Disable(GL_SCISSOR_TEST);
    gl_.BindVertexArray(0);
    return calls;
}

}  // namespace qs::render
