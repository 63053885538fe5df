#pragma once
// What the engine draws through, with or without a GPU. A frame goes:
//
//   device.begin_frame(dt);          // the UI layer's draw lists open here
//   device.draw(list, camera, light);
//   ... UI code draws with device.ui()->draw_list() ...
//   device.end_frame();              // UI painted over the scene; frame kept
//   device.present();                // shown (a no-op offscreen or headless)
//
// screenshot() and read_pixels() read the kept frame at any time until the next one.

#include <cstdint>
#include <string>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "engine/render/lighting.h"
#include "engine/render/render_stats.h"

namespace qs::render {

class UiLayer;

class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual int width() const = 0;   ///< of the frame [Unit: pixels]
    virtual int height() const = 0;
    float aspect() const { return height() > 0 ? static_cast<float>(width()) / static_cast<float>(height()) : 1.0f; }

    // A texture our code generated; its id is valid in any later draw.
    virtual TextureId create_texture(const Image& image) = 0;
    // What the UI layer's draw lists take for that texture (ImTextureID); null where
    // the UI cannot draw textures (headless).
    virtual void* ui_texture(TextureId /*id*/) const { return nullptr; }

    virtual void begin_frame(float dt) = 0;
    virtual void draw(const DrawList& list, const Camera& camera, const Lighting& lighting) = 0;
    virtual void end_frame() = 0;
    virtual void present() = 0;

    // The kept frame as top-down RGBA (empty when there is none to read).
    virtual Image read_pixels() = 0;
    bool screenshot(const std::string& png_path) { return write_png(png_path, read_pixels()); }

    // The UI layer, or null when the device was made without one.
    virtual UiLayer* ui() = 0;

    const RenderStats& stats() const { return stats_; }  ///< of the last frame
    std::uint64_t frames() const { return frames_; }      ///< frames ended so far

    colour clear_colour{0.12f, 0.13f, 0.16f, 1};

protected:
    RenderStats stats_;
    std::uint64_t frames_ = 0;
};

}  // namespace qs::render
