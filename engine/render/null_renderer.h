#pragma once
// The device for headless runs: no window, no GPU. It draws nothing but counts what it
// was given, and still runs the UI layer so UI code behaves as it does on screen.

#include <memory>

#include "engine/render/render_device.h"
#include "engine/render/ui_layer.h"

namespace qs::render {

struct NullRendererDesc {
    int width = 1280;    ///< [Unit: pixels]
    int height = 720;
    bool with_ui = true;
    UiDesc ui;
};

class NullRenderer final : public RenderDevice {
public:
    explicit NullRenderer(const NullRendererDesc& desc = {});
    ~NullRenderer() override;

    int width() const override { return width_; }
    int height() const override { return height_; }
    TextureId create_texture(const Image& image) override;
    void begin_frame(float dt) override;
    void draw(const DrawList& list, const Camera& camera, const Lighting& lighting) override;
    void end_frame() override;
    void present() override {}
    Image read_pixels() override { return {}; }
    UiLayer* ui() override { return ui_.get(); }

    std::uint32_t textures_created() const { return next_texture_ - first_custom_texture; }

private:
    int width_, height_;
    std::unique_ptr<UiLayer> ui_;
    TextureId next_texture_ = first_custom_texture;
};

}  // namespace qs::render
