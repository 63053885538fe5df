#pragma once

#include <cstdint>

namespace qs::render {

// What the last frame drew; the null device counts the same items, so headless runs
// can check that things were submitted.
struct RenderStats {
    std::uint32_t meshes = 0;
    std::uint32_t shadow_casters = 0;
    std::uint32_t beams = 0;
    std::uint32_t particles = 0;
    std::uint32_t texts = 0;
    std::uint32_t glyphs = 0;
    std::uint32_t rings = 0;
    std::uint32_t gpu_draw_calls = 0;  ///< 0 on the null device
    std::uint32_t ui_commands = 0;     ///< ImGui draw commands of the frame
    bool reused = false;               ///< nothing changed: the kept frame was shown again

    std::uint32_t items() const { return meshes + beams + particles + texts + rings; }
};

}  // namespace qs::render
