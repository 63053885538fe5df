#include "game/flow/FPSDisplay.h"

#include <cstdio>
#include <limits>

#include "engine/core/registry.h"
#include "engine/render/quality.h"

namespace qs::game {

void FPSDisplay::fields(Fields& f) { QS_STATE(f, deltaTime); }

void FPSDisplay::update() {
    deltaTime += (static_cast<float>(world().unscaled_delta_time()) - deltaTime) * 0.1f;
}

void FPSDisplay::on_gui(ImmediateGui& gui) {
    const int w = gui.screen_width(), h = gui.screen_height();
    const int size = h * 2 / 100;
    GuiStyle style;
    style.alignment = GuiAnchor::upper_left;
    style.fontSize = size;
    style.textColor = Color{0.0f, 0.0f, 0.5f, 1.0f};
    const float msec = deltaTime * 1000.0f;
    // Before the first frame the rate is infinite, and says so.
    const float fps = deltaTime > 0 ? 1.0f / deltaTime : std::numeric_limits<float>::infinity();
    char text[64];
    std::snprintf(text, sizeof text, "%.1f ms (%.0f fps)", static_cast<double>(msec), static_cast<double>(fps));
    gui.label({0, 0, static_cast<float>(w), static_cast<float>(size)}, text, style);
    // Where the renderer chooses its quality by itself, the line below says what it chose,
    // so a frame time is read against the resolution it was drawn at.
    if (const auto* quality = world().service<render::QualityGovernor>()) {
        const render::QualityLevel& q = quality->level();
        std::snprintf(text, sizeof text, "3D %d%%, %s (%s)", static_cast<int>(q.scene_scale * 100 + 0.5f), q.name,
                      quality->automatic() ? "auto" : "set");
        gui.label({0, static_cast<float>(size), static_cast<float>(w), static_cast<float>(size)}, text, style);
    }
}

QS_REGISTER_COMPONENT(FPSDisplay)

}  // namespace qs::game
