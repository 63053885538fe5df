/*
 * Stands in for a GPU device by tallying what each draw list holds. A frame runs begin_frame,
 * which clears the tallies, then draw as often as needed, which adds to them, then end_frame,
 * which closes the UI frame and counts its commands. The UI layer is optional, so ui_ is tested
 * before use.
 */
#include "engine/render/null_renderer.h"

#include <imgui.h>

#include "engine/render/font.h"

namespace qs::render {

NullRenderer::NullRenderer(const NullRendererDesc& desc) : width_(desc.width), height_(desc.height) {
    if (desc.with_ui) ui_ = UiLayer::create_headless(desc.width, desc.height, desc.ui);
}

NullRenderer::~NullRenderer() = default;

TextureId NullRenderer::create_texture(const Image& image) {
    // An empty image gets 0 and uses up no id, which keeps textures_created exact.
    if (image.empty()) return 0;
    return next_texture_++;
}

void NullRenderer::begin_frame(float dt) {
    stats_ = {};
    if (ui_) ui_->begin_frame(dt);
}

void NullRenderer::draw(const DrawList& list, const Camera&, const Lighting& lighting) {
    // Counted as the GL device counts, so a test written headless means the same on screen.
    stats_.meshes += static_cast<std::uint32_t>(list.meshes().size());
    if (lighting.shadows)
        for (const MeshDraw& m : list.meshes()) stats_.shadow_casters += m.material.cast_shadows ? 1 : 0;
    stats_.beams += static_cast<std::uint32_t>(list.beams().size());
    stats_.particles += static_cast<std::uint32_t>(list.particles().size());
    stats_.texts += static_cast<std::uint32_t>(list.texts().size());
    for (const TextDraw& t : list.texts()) stats_.glyphs += static_cast<std::uint32_t>(glyph_count(list.text_of(t)));
    stats_.rings += static_cast<std::uint32_t>(list.rings().size());
}

void NullRenderer::end_frame() {
    // A UI frame that is no longer open is not ended again, and its commands go uncounted.
    if (ui_ && ui_->in_frame()) {
        ui_->end_frame();
        if (ImDrawData* d = ui_->draw_data())
            for (int i = 0; i < d->CmdListsCount; ++i) stats_.ui_commands += static_cast<std::uint32_t>(d->CmdLists[i]->CmdBuffer.Size);
    }
    ++frames_;
}

}  // namespace qs::render
