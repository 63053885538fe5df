#pragma once
// The GL device: draws a DrawList lit by one sun with a shadow map, through the game's
// orthographic camera, into a multisampled frame kept for screenshots, with the UI
// layer painted on top. Runs on GL 3.3 core and on GLES 3.0.

#include <memory>
#include <span>
#include <string>

#include "engine/render/frame_packet.h"
#include "engine/render/render_device.h"
#include "engine/render/ui_layer.h"

namespace qs::render {

class GlContext;

struct RendererDesc {
    int samples = 4;             ///< Multisampling of the frame; 1 turns it off. [Limit: 1..driver maximum]
    int shadow_map_size = 2048;  ///< Side of the sun's depth map. [Unit: texels]
    int shadow_taps = 5;         ///< Depth compares a lit pixel averages (each smooths 2 x 2 texels). [Limit: 1 or 5]
    float scene_scale = 1;       ///< The 3D scene's resolution against the frame's; the UI is always full. [Limit: 0.25..1]
    bool with_ui = true;
    UiDesc ui;
};

class Renderer final : public RenderDevice {
public:
    // Null when the shaders or buffers cannot be made; why goes to error.
    static std::unique_ptr<Renderer> create(GlContext& context, const RendererDesc& desc = {}, std::string* error = nullptr);
    ~Renderer() override;

    int width() const override;
    int height() const override;
    TextureId create_texture(const Image& image) override;
    void* ui_texture(TextureId id) const override;
    void begin_frame(float dt) override;
    void draw(const DrawList& list, const Camera& camera, const Lighting& lighting) override;
    void end_frame() override;
    void present() override;
    Image read_pixels() override;
    UiLayer* ui() override { return ui_.get(); }

    GlContext& context() const { return context_; }
    // The CPU-side work of the last draw, for inspection.
    const FramePacket& packet() const { return packet_; }
    // Waits for the GPU; benchmarks call it outside their timed part.
    void finish() const;
    // Multisampling (clamped to what the driver has), the shadow map's side and its taps,
    // from the next frame on; between frames only.
    void set_quality(int samples, int shadow_map_size, float scene_scale = 1, int shadow_taps = 5);
    int samples() const { return desc_.samples; }
    // A frame with a scaled-down 3D scene is then stretched straight into the window
    // and its UI painted there, saving software GL a full-screen copy a frame; read_pixels
    // after such a frame sees the last frame kept instead, so pictures leave it off.
    void set_draw_to_window(bool on) { draw_to_window_ = on; }
    int shadow_map_size() const { return desc_.shadow_map_size; }
    int shadow_taps() const { return desc_.shadow_taps; }

private:
    struct Gpu;
    Renderer(GlContext& context, const RendererDesc& desc);
    bool init(std::string* error);
    void shadow_pass(const DrawList& list, const struct ShadowFit& fit);
    void mesh_pass(const DrawList& list, const Camera& camera, const Lighting& lighting, const struct ShadowFit* fit);
    void sprite_pass(const Camera& camera);
    // One instanced draw a run; depth_only keeps the program bound (the depth one).
    void draw_runs(std::span<const MeshRun> runs, bool depth_only);
    void clear_if_pending();
    bool same_as_kept(const struct ImDrawData* d) const;
    void keep(const struct ImDrawData* d);

    GlContext& context_;
    RendererDesc desc_;
    std::unique_ptr<Gpu> gpu_;
    std::unique_ptr<UiLayer> ui_;
    FramePacket packet_;
    bool in_frame_ = false;
    bool draw_to_window_ = false;
    bool drawn_to_window_ = false;  ///< this frame is in the window's buffer already
};

}  // namespace qs::render
