/*
 * Draws a frame's meshes, shadows, sprites and UI with OpenGL into an offscreen target whose
 * picture outlives the frame, then shows it in the window. draw() turns a draw list into a packet
 * of instanced runs and sprite batches, uploads the instances once, and runs the shadow, mesh and
 * sprite passes in that order, since the later ones read the map and depth the earlier ones wrote.
 * begin_frame() merely marks the clear as due, so end_frame() can find that a frame of UI alone
 * matches the stored one and leave the picture untouched. A scaled 3D frame may instead be
 * resolved straight into a window of the target's size. The GL objects live in Gpu, which needs
 * the context current when it is made and destroyed.
 */
#include "engine/render/renderer.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <cstddef>
#include <cstdint>

#include "engine/render/gl_api.h"
#include "engine/render/gl_context.h"
#include "engine/render/gl_frame_target.h"
#include "engine/render/gl_mesh_cache.h"
#include "engine/render/gl_program.h"
#include "engine/render/gl_texture_store.h"
#include "engine/render/gl_ui_painter.h"
#include "engine/render/shaders.h"
#include "engine/render/shadow_fit.h"

namespace qs::render {

// Holds the GL objects and the state that passes share within a frame. An id of zero means not
// made yet, so the destructor can clean up after an init() that stopped half way.
struct Renderer::Gpu {
    explicit Gpu(const GlApi& api) : gl(api), meshes(api), textures(api), target(api), shadow(api) {}
    ~Gpu() {
        for (const MeshProgram& p : lit)
            if (p.id) gl.DeleteProgram(p.id);
        GLuint programs[] = {unlit.id, depth, sprite};
        for (GLuint p : programs)
            if (p) gl.DeleteProgram(p);
        if (sprite_vao) gl.DeleteVertexArrays(1, &sprite_vao);
        if (sprite_vbo) gl.DeleteBuffers(1, &sprite_vbo);
        if (sprite_ibo) gl.DeleteBuffers(1, &sprite_ibo);
        if (instance_vbo) gl.DeleteBuffers(1, &instance_vbo);
    }

    // Borrowed from the context, which has to outlive this struct: the destructor still calls
    // through it.
    const GlApi& gl;
    GlMeshCache meshes;
    GlTextureStore textures;
    GlFrameTarget target;
    GlShadowMap shadow;
    std::unique_ptr<GlUiPainter> ui;
    // The mesh programs share one vertex shader and their uniforms' names; a uniform a
    // program lacks has location -1, which GL ignores.
    struct MeshProgram {
        GLuint id = 0;
        GLint view_projection = -1, light_matrix = -1, texture = -1, shadow_map = -1, to_light = -1, light = -1,
              ambient = -1, shadow_strength = -1, shadow_texel = -1, shadow_bias = -1;
    };
    // Lit: by shadow taps (1, 5), then colour only or textured.
    std::array<MeshProgram, 4> lit{};
    MeshProgram unlit;
    GLuint depth = 0, sprite = 0;
    GLuint sprite_vao = 0, sprite_vbo = 0, sprite_ibo = 0;
    GLuint instance_vbo = 0;  ///< the frame's MeshInstances
    // GL_MAX_SAMPLES as read in init(); set_quality() clamps to it later without asking GL again.
    int max_samples = 1;

    // What the kept frame shows when no 3D item was drawn into it: the UI's draw data
    // over the clear colour. A frame that would draw the same again is left as it is.
    struct Kept {
        // False after a 3D frame, a frame drawn straight to the window or a change of quality,
        // which forces the next frame to be drawn in full.
        bool valid = false;
        int width = 0, height = 0, samples = 0;
        float clear[3] = {0, 0, 0};
        // The draw lists' buffers laid end to end in list order; same_as_kept() walks them with
        // running offsets.
        std::vector<ImDrawVert> vertices;
        std::vector<ImDrawIdx> indices;
        std::vector<ImDrawCmd> commands;
    } kept;
    // Set by begin_frame() and dropped by clear_if_pending(), so the target is cleared at most
    // once a frame, and not at all when the kept picture is reused.
    bool clear_pending = false;
    // Set once draw() gets a list with at least one item; it rules out reuse of the frame.
    bool scene_drawn = false;

    struct {
        GLint light_view_projection;
    } depth_u{};
    struct {
        GLint view_projection, texture;
    } sprite_u{};
};

namespace {

// MeshInstance as vertex attributes 3 to 11: the model matrix's four columns, the normal
// matrix's three, the tint and the texture's repeats and offset.
constexpr GLuint kFirstInstanceAttribute = 3, kInstanceAttributes = 9;

// The instanced draw call used here has no argument for a first instance, so a run is reached by
// shifting the attribute pointers: a run with first = 10 starts 10 * sizeof(MeshInstance) bytes
// into the buffer. The shape's vertex array and the instance buffer must both be bound, because
// VertexAttribPointer records the one in the other.
void point_instances_at(const GlApi& gl, std::uint32_t first) {
    const std::size_t base = static_cast<std::size_t>(first) * sizeof(MeshInstance);
    auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
        gl.VertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(MeshInstance), reinterpret_cast<const void*>(base + offset));
    };
    // A matrix attribute takes one location per column: the model's column 2 goes to location 5, 2
    // * 4 * 4 = 32 bytes past the matrix's start.
    for (GLuint c = 0; c < 4; ++c) attribute(3 + c, 4, offsetof(MeshInstance, model) + c * 4 * sizeof(float));
    // These columns are three floats each with no padding between them, so column 1 is at location
    // 8, 12 bytes in.
    for (GLuint c = 0; c < 3; ++c) attribute(7 + c, 3, offsetof(MeshInstance, normal_matrix) + c * 3 * sizeof(float));
    attribute(10, 4, offsetof(MeshInstance, tint));
    attribute(11, 4, offsetof(MeshInstance, uv_transform));
}

}  // namespace

// The constructor just stores its arguments; init() does the work that can fail. On failure the
// half-built renderer is destroyed here and the caller gets null.
std::unique_ptr<Renderer> Renderer::create(GlContext& context, const RendererDesc& desc, std::string* error) {
    std::unique_ptr<Renderer> r(new Renderer(context, desc));
    if (!r->init(error)) return nullptr;
    return r;
}

Renderer::Renderer(GlContext& context, const RendererDesc& desc) : context_(context), desc_(desc) {}

// The GL deletes need this renderer's context current. Resetting gpu_ in the body also destroys
// the UI painter while the UI layer it was given still exists.
Renderer::~Renderer() {
    context_.make_current();
    gpu_.reset();
}

// Builds the programs, buffers, shadow map, frame target and UI in turn and stops at the first
// that fails. Whatever was made by then is released through ~Gpu.
bool Renderer::init(std::string* error) {
    context_.make_current();
    const GlApi& gl = context_.gl();
    gpu_ = std::make_unique<Gpu>(gl);
    Gpu& g = *gpu_;
    const char* prelude = context_.shader_prelude();
    auto loc = [&](GLuint p, const char* name) { return gl.GetUniformLocation(p, name); };
    auto mesh_program = [&](Gpu::MeshProgram& m, const char* fragment, const char* defines) {
        // The id is stored before the lookups so that it is owned from the start; a failed build
        // leaves it zero.
        m.id = build_program(gl, prelude, shaders::lit_vertex, fragment, error, defines);
        if (!m.id) return false;
        // Positional initialisation: the names must stay in the order of MeshProgram's fields, or
        // a uniform would be set through another one's location.
        m = {m.id,
             loc(m.id, "u_view_projection"),
             loc(m.id, "u_light_matrix"),
             loc(m.id, "u_texture"),
             loc(m.id, "u_shadow_map"),
             loc(m.id, "u_to_light"),
             loc(m.id, "u_light"),
             loc(m.id, "u_ambient"),
             loc(m.id, "u_shadow_strength"),
             loc(m.id, "u_shadow_texel"),
             loc(m.id, "u_shadow_bias")};
        return true;
    };
    // The index is 2 for five taps plus 1 for textured, so five taps with a texture is entry 3.
    // draw_runs() and mesh_pass() do the same sum, so the order here cannot change alone.
    static const char* const lit_defines[] = {
        "#define SHADOW_TAPS 1\n#define TEXTURED 0\n", "#define SHADOW_TAPS 1\n#define TEXTURED 1\n",
        "#define SHADOW_TAPS 5\n#define TEXTURED 0\n", "#define SHADOW_TAPS 5\n#define TEXTURED 1\n"};
    for (std::size_t i = 0; i < g.lit.size(); ++i)
        if (!mesh_program(g.lit[i], shaders::lit_fragment, lit_defines[i])) return false;
    if (!mesh_program(g.unlit, shaders::unlit_fragment, "")) return false;
    g.depth = build_program(gl, prelude, shaders::depth_vertex, shaders::depth_fragment, error);
    // The sprite program is built only if the depth one was, so testing the sprite id covers both.
    if (g.depth) g.sprite = build_program(gl, prelude, shaders::sprite_vertex, shaders::sprite_fragment, error);
    if (!g.sprite) return false;
    g.depth_u = {loc(g.depth, "u_light_view_projection")};
    g.sprite_u = {loc(g.sprite, "u_view_projection"), loc(g.sprite, "u_texture")};

    gl.GenVertexArrays(1, &g.sprite_vao);
    gl.GenBuffers(1, &g.sprite_vbo);
    gl.GenBuffers(1, &g.sprite_ibo);
    // The vertex array records the index buffer and attribute pointers set while it is bound, so
    // it comes first.
    gl.BindVertexArray(g.sprite_vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, g.sprite_vbo);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.sprite_ibo);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<const void*>(offsetof(SpriteVertex, position)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex), reinterpret_cast<const void*>(offsetof(SpriteVertex, uv)));
    gl.EnableVertexAttribArray(2);
    // Normalised, so a colour byte of 255 reaches the shader as 1.0.
    gl.VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SpriteVertex), reinterpret_cast<const void*>(offsetof(SpriteVertex, rgba)));
    // Every shape's vertex array reads the instances' attributes once per instance; where
    // in the buffer a draw's first instance is, is set at each draw.
    gl.GenBuffers(1, &g.instance_vbo);
    // Enabling and divisors are part of each vertex array's state, so they are set once per shape
    // here and not repeated at draws.
    for (int s = 0; s < mesh_shape_count; ++s) {
        gl.BindVertexArray(g.meshes.get(static_cast<MeshShape>(s)).vao);
        for (GLuint a = kFirstInstanceAttribute; a < kFirstInstanceAttribute + kInstanceAttributes; ++a) {
            gl.EnableVertexAttribArray(a);
            gl.VertexAttribDivisor(a, 1);
        }
    }
    // Unbound so that later buffer calls do not alter the last shape's vertex array.
    gl.BindVertexArray(0);

    gl.GetIntegerv(GL_MAX_SAMPLES, &g.max_samples);
    // The inner max keeps the upper bound at 1 or more, which clamp needs. Asking for 8 samples
    // where GL allows 4 gives 4.
    desc_.samples = std::clamp(desc_.samples, 1, std::max(1, g.max_samples));
    if (!g.shadow.ensure(std::max(desc_.shadow_map_size, 16))) {
        if (error) *error = "shadow map framebuffer incomplete";
        return false;
    }
    int w = 0, h = 0;
    context_.drawable_size(w, h);
    // If the wanted samples and scale cannot be had, a plain target with one sample is tried
    // before giving up.
    if (!g.target.ensure(std::max(w, 1), std::max(h, 1), desc_.samples, desc_.scene_scale) && !g.target.ensure(std::max(w, 1), std::max(h, 1), 1)) {
        if (error) *error = "frame target incomplete";
        return false;
    }
    if (desc_.with_ui) {
        ui_ = UiLayer::create_for_window(context_, desc_.ui);
        g.ui = std::make_unique<GlUiPainter>(gl, prelude, *ui_, error);
        if (!g.ui->ok()) return false;
    }
    // The buffer and vertex array calls above are not checked one by one; an error flag they
    // raised is picked up here.
    if (GLenum e = gl.GetError(); e != GL_NO_ERROR) {
        if (error) *error = "GL error " + std::to_string(e) + " while starting the renderer";
        return false;
    }
    return true;
}

// The whole frame's size, which the UI is painted at; the 3D scene may be drawn smaller, at
// scene_width() by scene_height().
int Renderer::width() const { return gpu_->target.width(); }
int Renderer::height() const { return gpu_->target.height(); }

TextureId Renderer::create_texture(const Image& image) { return gpu_->textures.add(image); }

// The UI painter binds an ImGui texture id as the GL texture name.
void* Renderer::ui_texture(TextureId id) const { return reinterpret_cast<void*>(static_cast<std::intptr_t>(gpu_->textures.get(id))); }

// Fits the target to the window's present size and resets the per-frame state. The size is held to
// at least 1 x 1, so a window with no area still has a valid target.
void Renderer::begin_frame(float dt) {
    context_.make_current();  // another device's context may have been current since
    Gpu& g = *gpu_;
    stats_ = {};
    int w = 0, h = 0;
    context_.drawable_size(w, h);
    w = std::max(w, 1);
    h = std::max(h, 1);
    // Tried every frame with the wanted settings, so a change made by set_quality() or a resize
    // takes effect here.
    if (!g.target.ensure(w, h, desc_.samples, desc_.scene_scale)) g.target.ensure(w, h, 1);
    // Cleared, and so bound, when something is drawn: a menu whose picture has not changed keeps it.
    g.clear_pending = true;
    g.scene_drawn = false;
    if (ui_) ui_->begin_frame(dt);
    in_frame_ = true;
}

// Leaves the scene framebuffer bound when it clears, but does nothing on later calls in the frame,
// so callers must bind what they need themselves.
void Renderer::clear_if_pending() {
    Gpu& g = *gpu_;
    if (!g.clear_pending) return;
    g.clear_pending = false;
    const GlApi& gl = context_.gl();
    gl.BindFramebuffer(GL_FRAMEBUFFER, g.target.scene());
    gl.Viewport(0, 0, g.target.scene_width(), g.target.scene_height());
    // GL's clear obeys the write masks, so depth and colour writes are opened first; with depth
    // writes off, old depth would survive and hide the new scene.
    gl.DepthMask(GL_TRUE);
    gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.ClearColor(clear_colour.r, clear_colour.g, clear_colour.b, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

namespace {
// at is where this list's commands begin in the flattened copy: with at = 5, a[2] is held against
// b[7]. The caller must have checked that b reaches that far.
bool same_commands(const ImVector<ImDrawCmd>& a, const std::vector<ImDrawCmd>& b, std::size_t at) {
    for (int i = 0; i < a.Size; ++i) {
        const ImDrawCmd& x = a[i];
        const ImDrawCmd& y = b[at + static_cast<std::size_t>(i)];
        if (x.ClipRect.x != y.ClipRect.x || x.ClipRect.y != y.ClipRect.y || x.ClipRect.z != y.ClipRect.z ||
            x.ClipRect.w != y.ClipRect.w || x.TextureId != y.TextureId || x.VtxOffset != y.VtxOffset ||
            x.IdxOffset != y.IdxOffset || x.ElemCount != y.ElemCount || x.UserCallback != y.UserCallback)
            return false;
    }
    return true;
}
}  // namespace

// Tells whether drawing now would give the picture already in the target. The cheap tests come
// first: any 3D item, or a new size, sample count or clear colour, ends it before the UI's buffers
// are compared.
bool Renderer::same_as_kept(const ImDrawData* d) const {
    const Gpu& g = *gpu_;
    const Gpu::Kept& k = g.kept;
    if (!k.valid || g.scene_drawn || k.width != g.target.width() || k.height != g.target.height() ||
        k.samples != g.target.samples() || k.clear[0] != clear_colour.r || k.clear[1] != clear_colour.g ||
        k.clear[2] != clear_colour.b)
        return false;
    // A frame without UI matches a kept one that had none either: both are just the clear colour.
    if (!d) return k.vertices.empty() && k.commands.empty();
    std::size_t v = 0, i = 0, c = 0;
    for (int n = 0; n < d->CmdListsCount; ++n) {
        const ImDrawList* list = d->CmdLists[n];
        const auto nv = static_cast<std::size_t>(list->VtxBuffer.Size), ni = static_cast<std::size_t>(list->IdxBuffer.Size),
                   nc = static_cast<std::size_t>(list->CmdBuffer.Size);
        // Checked before the compares below so that they never read past the kept buffers when the
        // UI has grown.
        if (v + nv > k.vertices.size() || i + ni > k.indices.size() || c + nc > k.commands.size()) return false;
        if (nv && std::memcmp(list->VtxBuffer.Data, k.vertices.data() + v, nv * sizeof(ImDrawVert)) != 0) return false;
        if (ni && std::memcmp(list->IdxBuffer.Data, k.indices.data() + i, ni * sizeof(ImDrawIdx)) != 0) return false;
        if (!same_commands(list->CmdBuffer, k.commands, c)) return false;
        v += nv;
        i += ni;
        c += nc;
    }
    // Each offset must end exactly at the end; otherwise the kept frame held more UI than this
    // one, such as a popup that has since closed.
    return v == k.vertices.size() && i == k.indices.size() && c == k.commands.size();
}

// Records what the target now shows, so it has to follow the painting. Clearing the vectors keeps
// their capacity, and a steady UI stops allocating after its first frames.
void Renderer::keep(const ImDrawData* d) {
    Gpu& g = *gpu_;
    Gpu::Kept& k = g.kept;
    k.valid = !g.scene_drawn;
    k.width = g.target.width();
    k.height = g.target.height();
    k.samples = g.target.samples();
    k.clear[0] = clear_colour.r;
    k.clear[1] = clear_colour.g;
    k.clear[2] = clear_colour.b;
    k.vertices.clear();
    k.indices.clear();
    k.commands.clear();
    // With valid set and no draw data the buffers stay empty, which is the state same_as_kept()
    // accepts for a null argument.
    if (!k.valid || !d) return;
    for (int n = 0; n < d->CmdListsCount; ++n) {
        const ImDrawList* list = d->CmdLists[n];
        k.vertices.insert(k.vertices.end(), list->VtxBuffer.begin(), list->VtxBuffer.end());
        k.indices.insert(k.indices.end(), list->IdxBuffer.begin(), list->IdxBuffer.end());
        k.commands.insert(k.commands.end(), list->CmdBuffer.begin(), list->CmdBuffer.end());
    }
}

// May be called several times in a frame: the counts add up and later lists draw over the same
// colour and depth, while the packet is rebuilt for each list.
void Renderer::draw(const DrawList& list, const Camera& camera, const Lighting& lighting) {
    if (!in_frame_) begin_frame(0);
    packet_.build(list, camera);
    stats_.meshes += static_cast<std::uint32_t>(list.meshes().size());
    stats_.beams += static_cast<std::uint32_t>(list.beams().size());
    stats_.particles += static_cast<std::uint32_t>(list.particles().size());
    stats_.texts += static_cast<std::uint32_t>(list.texts().size());
    stats_.glyphs += packet_.glyphs();
    stats_.rings += static_cast<std::uint32_t>(list.rings().size());

    if (list.meshes().empty() && list.beams().empty() && list.particles().empty() && list.texts().empty() &&
        list.rings().empty())
        return;  // only the clear colour, which the frame gets if anything draws
    clear_if_pending();
    gpu_->scene_drawn = true;
    // One upload serves the shadow and mesh passes, whose runs index into this buffer. It must
    // come before either of them.
    if (!packet_.instances().empty()) {
        const GlApi& gl = context_.gl();
        gl.BindBuffer(GL_ARRAY_BUFFER, gpu_->instance_vbo);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packet_.instances().size_bytes()), packet_.instances().data(),
                      GL_STREAM_DRAW);
    }
    // Left empty when there are no shadows; mesh_pass() is then given null instead of reading it.
    ShadowFit fit{};
    bool shadows = lighting.shadows && lighting.shadow_strength > 0;
    if (shadows) {
        fit = fit_shadow(camera, lighting.direction, gpu_->shadow.size());
        shadow_pass(list, fit);
    }
    mesh_pass(list, camera, lighting, shadows ? &fit : nullptr);
    // Last, because sprites are tested against the meshes' depth and blended over their colour.
    sprite_pass(camera);
}

// Draws the casters' depth as the light sees them. It leaves the map's framebuffer and viewport
// set, which mesh_pass() replaces.
void Renderer::shadow_pass(const DrawList&, const ShadowFit& fit) {
    const GlApi& gl = context_.gl();
    Gpu& g = *gpu_;
    gl.BindFramebuffer(GL_FRAMEBUFFER, g.shadow.framebuffer());
    gl.Viewport(0, 0, g.shadow.size(), g.shadow.size());
    // Needed for the clear on the next line to reach the depth buffer.
    gl.DepthMask(GL_TRUE);
    gl.Clear(GL_DEPTH_BUFFER_BIT);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.Disable(GL_BLEND);
    // Both faces cast: floors are one-sided planes, and thin boxes leak light otherwise.
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on steep slopes, so that a lit surface
    // does not shadow itself.
    gl.PolygonOffset(1.5f, 2.0f);
    gl.UseProgram(g.depth);
    gl.UniformMatrix4fv(g.depth_u.light_view_projection, 1, GL_FALSE, fit.view_projection.m);
    // Counts instances, not runs: two runs of 3 and 5 boxes add 8 casters.
    for (const MeshRun& r : packet_.shadow_runs()) stats_.shadow_casters += r.count;
    draw_runs(packet_.shadow_runs(), true);
    // Left on, it would shift the scene's own depth in the mesh pass.
    gl.Disable(GL_POLYGON_OFFSET_FILL);
}

// Draws each run with one instanced call and skips binds that would repeat the last one. With
// depth_only the caller must already have a program in use, since none is chosen here. The tracked
// state starts afresh at each call, so nothing is assumed about what was bound before.
void Renderer::draw_runs(std::span<const MeshRun> runs, bool depth_only) {
    const GlApi& gl = context_.gl();
    Gpu& g = *gpu_;
    const std::size_t taps = desc_.shadow_taps > 1 ? 2 : 0;
    GLuint program = 0, texture = 0;
    // Matches no shape, so the first run binds its vertex array.
    int shape = -1;
    gl.BindBuffer(GL_ARRAY_BUFFER, g.instance_vbo);  // what the instances' attributes point into
    for (const MeshRun& r : runs) {
        if (!depth_only) {
            const Gpu::MeshProgram& p = r.look == MeshLook::unlit ? g.unlit : g.lit[taps + (r.look == MeshLook::lit_textured ? 1 : 0)];
            if (p.id != program) {
                gl.UseProgram(p.id);
                program = p.id;
            }
            // A colour-only lit mesh samples nothing: whatever is bound serves.
            if (const GLuint tex = g.textures.get(r.texture); r.look != MeshLook::lit && tex != texture) {
                gl.BindTexture(GL_TEXTURE_2D, tex);
                texture = tex;
            }
        }
        const GlMesh& mesh = g.meshes.get(r.shape);
        if (shape != static_cast<int>(r.shape)) {
            gl.BindVertexArray(mesh.vao);
            shape = static_cast<int>(r.shape);
        }
        // Follows the vertex array's bind, which holds these pointers, and is repeated even for
        // the same shape because each run starts at its own instance.
        point_instances_at(gl, r.first);
        gl.DrawElementsInstanced(GL_TRIANGLES, mesh.index_count, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(r.count));
        ++stats_.gpu_draw_calls;
    }
}

// Draws opaque meshes, then blended ones, then the faded walls' depth, then the silhouettes. Each
// stage relies on the depth left by those before it and puts back the state it changed. A null fit
// means no shadows.
void Renderer::mesh_pass(const DrawList&, const Camera& camera, const Lighting& lighting, const ShadowFit* fit) {
    const GlApi& gl = context_.gl();
    Gpu& g = *gpu_;
    // The shadow pass may have left its own framebuffer and viewport in place.
    gl.BindFramebuffer(GL_FRAMEBUFFER, g.target.scene());
    gl.Viewport(0, 0, g.target.scene_width(), g.target.scene_height());
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthFunc(GL_LEQUAL);
    gl.DepthMask(GL_TRUE);
    gl.Disable(GL_BLEND);
    gl.Enable(GL_CULL_FACE);
    gl.CullFace(GL_BACK);
    gl.FrontFace(GL_CW);  // the camera's view keeps +X right, a reflection (see Camera::view)

    // What every mesh program sees this frame, set on each before any draws.
    const mat4 vp = camera.view_projection();
    const mat4 light_matrix = fit ? fit->texture_matrix : mat4{};
    // The light's direction is the way it travels; the shaders get the opposite, from the surface
    // to the light.
    const vec3 to_light = -normalize(lighting.direction);
    const float texel = 1.0f / static_cast<float>(std::max(g.shadow.size(), 1));
    // A texel or two of slack in depth, more where the surface grazes the light.
    const float bias = fit ? fit->texel / fit->depth_range : 0.0f;
    auto frame_uniforms = [&](const Gpu::MeshProgram& p) {
        gl.UseProgram(p.id);
        gl.UniformMatrix4fv(p.view_projection, 1, GL_FALSE, vp.m);
        gl.UniformMatrix4fv(p.light_matrix, 1, GL_FALSE, light_matrix.m);
        gl.Uniform3f(p.to_light, to_light.x, to_light.y, to_light.z);
        gl.Uniform3f(p.light, lighting.light.r * lighting.intensity, lighting.light.g * lighting.intensity,
                     lighting.light.b * lighting.intensity);
        gl.Uniform3f(p.ambient, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
        // Zero without a fit, because the shadow texture is bound below in either case and may
        // hold an earlier map.
        gl.Uniform1f(p.shadow_strength, fit ? std::clamp(lighting.shadow_strength, 0.0f, 1.0f) : 0.0f);
        gl.Uniform2f(p.shadow_texel, texel, texel);
        // The bias is one texel's size as a fraction of the map's depth range: a texel of 0.05
        // over a range of 50 gives 0.001, so the pair sent is 0.001 and 0.004.
        gl.Uniform2f(p.shadow_bias, 1.0f * bias, 4.0f * bias);
        gl.Uniform1i(p.texture, 0);
        gl.Uniform1i(p.shadow_map, 1);
    };
    const std::size_t taps = desc_.shadow_taps > 1 ? 2 : 0;
    // Uniforms belong to a program, so each that draw_runs() can pick is set up. The lit pair for
    // the other tap count is skipped, as the same taps value rules it out there.
    frame_uniforms(g.lit[taps]);
    frame_uniforms(g.lit[taps + 1]);
    frame_uniforms(g.unlit);
    gl.ActiveTexture(GL_TEXTURE1);
    gl.BindTexture(GL_TEXTURE_2D, g.shadow.texture());
    // Back to unit 0, since draw_runs() binds mesh textures to whichever unit is active.
    gl.ActiveTexture(GL_TEXTURE0);

    draw_runs(packet_.opaque_runs(), false);
    if (!packet_.blended_runs().empty()) {
        gl.Enable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: a source alpha of 0.25
        // over 1 gives 0.25 + 1 * 0.75 = 1.
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // Blended meshes are tested against depth but do not write it, so one does not cut away
        // another drawn after it.
        gl.DepthMask(GL_FALSE);
        draw_runs(packet_.blended_runs(), false);
        gl.DepthMask(GL_TRUE);
        gl.Disable(GL_BLEND);
        // A faded wall's depth goes in only now, after every blended mesh was drawn (a
        // long wall sorts by its middle, and would hide the nearer end of what lies
        // behind it): the silhouettes below still find it in front of the player.
        // Depth alone needs no shading: the shadow pass's program, through the camera.
        if (!packet_.faded_depth_runs().empty()) {
            gl.ColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
            gl.UseProgram(g.depth);
            // The uniform is named for the light but takes any view-projection; the shadow pass
            // sets its own again before it draws.
            gl.UniformMatrix4fv(g.depth_u.light_view_projection, 1, GL_FALSE, vp.m);
            draw_runs(packet_.faded_depth_runs(), true);
            // Colour writes must return before the silhouettes and sprites, or neither would show.
            gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        }
    }
    if (!packet_.silhouette_runs().empty()) {
        // Only where something nearer already stands: the stand-in is drawn where it is
        // hidden, and pulled a little toward the camera so the floor under a figure's
        // feet never counts as hiding it.
        gl.Enable(GL_BLEND);
        gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        gl.DepthMask(GL_FALSE);
        gl.DepthFunc(GL_GREATER);
        gl.Enable(GL_POLYGON_OFFSET_FILL);
        gl.PolygonOffset(-1.0f, -8.0f);
        draw_runs(packet_.silhouette_runs(), false);
        gl.Disable(GL_POLYGON_OFFSET_FILL);
        // sprite_pass() sets no depth function of its own and relies on this one.
        gl.DepthFunc(GL_LEQUAL);
        gl.DepthMask(GL_TRUE);
        gl.Disable(GL_BLEND);
    }
}

// Uploads all the sprites at once and draws them batch by batch in the packet's order. It binds no
// framebuffer, so it has to follow mesh_pass(), which leaves the scene's bound.
void Renderer::sprite_pass(const Camera& camera) {
    auto batches = packet_.sprite_batches();
    if (batches.empty()) return;
    const GlApi& gl = context_.gl();
    Gpu& g = *gpu_;
    auto vertices = packet_.sprite_vertices();
    auto indices = packet_.sprite_indices();
    // Bound before the index buffer, whose binding is stored in the current vertex array;
    // otherwise the last mesh shape's indices would be replaced.
    gl.BindVertexArray(g.sprite_vao);
    gl.BindBuffer(GL_ARRAY_BUFFER, g.sprite_vbo);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.sprite_ibo);
    gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(), GL_STREAM_DRAW);

    gl.UseProgram(g.sprite);
    mat4 vp = camera.view_projection();
    gl.UniformMatrix4fv(g.sprite_u.view_projection, 1, GL_FALSE, vp.m);
    gl.Uniform1i(g.sprite_u.texture, 0);
    gl.ActiveTexture(GL_TEXTURE0);
    // The mesh pass leaves culling on, which would drop sprites whose winding faces away.
    gl.Disable(GL_CULL_FACE);
    gl.Enable(GL_DEPTH_TEST);
    gl.DepthMask(GL_FALSE);  // sprites are seen through each other, never hide the scene
    gl.Enable(GL_BLEND);
    for (const SpriteBatch& b : batches) {
        gl.BindTexture(GL_TEXTURE_2D, g.textures.get(b.texture));
        // Either way the frame's alpha stays opaque, which screenshots rely on.
        if (b.blend == BlendMode::additive)
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else
            gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        // The last argument is a byte offset into the index buffer: first_index 6 becomes 6 * 4 =
        // 24.
        gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.index_count), GL_UNSIGNED_INT,
                        reinterpret_cast<const void*>(static_cast<std::size_t>(b.first_index) * sizeof(std::uint32_t)));
        ++stats_.gpu_draw_calls;
    }
    gl.Disable(GL_BLEND);
    gl.DepthMask(GL_TRUE);
    gl.BindVertexArray(0);
}

// Closes the UI, then takes one of three ways: reuse the kept picture, draw straight to the
// window, or resolve the scene into the kept buffer and paint the UI there. Without an open frame
// it does nothing.
void Renderer::end_frame() {
    if (!in_frame_) return;
    const GlApi& gl = context_.gl();
    Gpu& g = *gpu_;
    ImDrawData* d = nullptr;
    if (ui_ && ui_->in_frame()) {
        ui_->end_frame();
        d = ui_->draw_data();
        if (d)
            for (int i = 0; i < d->CmdListsCount; ++i) stats_.ui_commands += static_cast<std::uint32_t>(d->CmdLists[i]->CmdBuffer.Size);
    }
    // No 3D item and the same UI as the kept frame: that frame is this one. Software GL
    // spends most of a menu's frame filling its UI's pixels.
    int window_w = 0, window_h = 0;
    // The sizes stay 0 when frames are not drawn to the window, and the direct path is then ruled
    // out by its first test.
    if (draw_to_window_) context_.drawable_size(window_w, window_h);
    if (same_as_kept(d)) {
        stats_.reused = true;
    } else if (draw_to_window_ && g.scene_drawn && g.target.scaled() && window_w == g.target.width() &&
               window_h == g.target.height()) {
        // Nothing of a 3D frame is kept for the next, so it need not pass through the kept buffer.
        g.target.resolve_into(0);
        // The UI goes on after the scene has been stretched, so it is painted at the window's full
        // resolution.
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        if (d) stats_.gpu_draw_calls += static_cast<std::uint32_t>(g.ui->paint(*d, window_w, window_h));
        // The kept buffer was passed over, so a later UI frame must not be matched against it.
        g.kept.valid = false;
        drawn_to_window_ = true;
    } else {
        // A frame with UI alone, or with nothing, has not been cleared yet; after a 3D draw this
        // does nothing.
        clear_if_pending();
        g.target.resolve();
        gl.BindFramebuffer(GL_FRAMEBUFFER, g.target.resolved());
        // Painted after the resolve, so the UI is neither scaled nor multisampled with the scene.
        if (d) stats_.gpu_draw_calls += static_cast<std::uint32_t>(g.ui->paint(*d, g.target.width(), g.target.height()));
        keep(d);
    }
    in_frame_ = false;
    ++frames_;
}

// Ends a frame still open, then swaps. A frame already in the window's buffer must skip the copy,
// which would paint the kept buffer over it.
void Renderer::present() {
    if (in_frame_) end_frame();
    if (drawn_to_window_) {
        drawn_to_window_ = false;
        context_.swap();
        return;
    }
    const GlApi& gl = context_.gl();
    int w = 0, h = 0;
    context_.drawable_size(w, h);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, gpu_->target.resolved());
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Pixel for pixel unless the window's buffer differs in size: a filtered copy costs
    // software GL a good part of its frame.
    const bool same = w == gpu_->target.width() && h == gpu_->target.height();
    gl.BlitFramebuffer(0, 0, gpu_->target.width(), gpu_->target.height(), 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                       same ? GL_NEAREST : GL_LINEAR);
    context_.swap();
}

// Reads the resolved buffer, not the scene's, and returns an empty image when the target has no
// area.
Image Renderer::read_pixels() {
    const GlApi& gl = context_.gl();
    Gpu& g = *gpu_;
    Image img(g.target.width(), g.target.height());
    if (img.empty()) return {};
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, g.target.resolved());
    gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
    // Rows are read with no padding between them, to match the tightly packed image.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL hands back the bottom row first, while images here run from the top down.
    flip_rows(img);
    // Every fourth byte from index 3 is an alpha, set to opaque whatever blending left there.
    for (std::size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    return img;
}

// Blocks until GL has carried out the commands issued so far.
void Renderer::finish() const { context_.gl().Finish(); }

// Stores the settings, brought into range, and remakes the shadow map at once; the frame target
// follows at the next begin_frame(). The shadow taps merely choose between programs that init()
// has already built.
void Renderer::set_quality(int samples, int shadow_map_size, float scene_scale, int shadow_taps) {
    context_.make_current();
    Gpu& g = *gpu_;
    // There are programs for 1 and 5 taps alone, so 3 becomes 5 and 0 becomes 1.
    desc_.shadow_taps = shadow_taps > 1 ? 5 : 1;
    desc_.samples = std::clamp(samples, 1, std::max(1, g.max_samples));
    desc_.scene_scale = std::clamp(scene_scale, 0.25f, 1.0f);
    // same_as_kept() does not compare the scene's scale, so the kept frame is dropped here.
    g.kept.valid = false;
    // The old map stays when a new one cannot be made.
    const int size = std::max(shadow_map_size, 16);
    // desc_ takes the new size only once the map exists, so it still names the last size that
    // worked and the next line can ask for that again.
    if (size != g.shadow.size() && g.shadow.ensure(size)) desc_.shadow_map_size = size;
    else if (size != g.shadow.size()) g.shadow.ensure(std::max(desc_.shadow_map_size, 16));
}

}  // namespace qs::render
