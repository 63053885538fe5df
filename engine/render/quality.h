#pragma once
// How much the renderer spends on a frame: multisampling and the shadow map's size.
//
// "auto" starts from what the driver is (a software rasteriser such as llvmpipe draws
// every sample and every shadow texel on the CPU, so it starts low; a GPU starts high)
// and then watches the frames: when more than one interval in ten between presented
// frames over the last second is longer than the 60 fps budget allows, it steps down one level, and
// waits a second before judging again. It never steps up by itself, so the picture does
// not pump between levels. A named level ("lowest", "low", "medium", "high") is kept as it is.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace qs::render {

struct QualityLevel {
    const char* name;
    int samples;          ///< Multisampling; 1 is none.
    int shadow_map_size;  ///< Side of the sun's depth map. [Unit: texels]
    float scene_scale;    ///< The 3D scene's resolution against the window's; the UI stays sharp.
};

// Software GL fills pixels on the CPU: at low the 3D scene has a quarter of them, and
// when even that misses the budget, lowest draws a ninth of them with a coarser shadow.
// Software GL starts at low; only the frames it measures take it lower.
inline constexpr std::array<QualityLevel, 4> kQualityLevels{{
    {"lowest", 1, 512, 1.0f / 3},
    {"low", 1, 1024, 0.5f},
    {"medium", 2, 2048, 1.0f},
    {"high", 4, 2048, 1.0f},
}};

// Where a software rasteriser starts.
inline constexpr std::size_t kSoftwareStartLevel = 1;

// Whether the GL renderer string names a rasteriser that runs on the CPU.
bool is_software_renderer(std::string_view gl_renderer);

class QualityGovernor {
public:
    static constexpr double kBudgetMs = 1000.0 / 60;
    static constexpr double kMissedMs = kBudgetMs * 1.1;  ///< A frame longer than this missed 60 fps.
    static constexpr std::size_t kWindow = 60;            ///< Frames judged at once.

    // setting: "auto" (or empty) or a level's name. False when it is neither; the
    // governor then runs as "auto".
    bool choose(std::string_view setting, std::string_view gl_renderer);

    const QualityLevel& level() const { return kQualityLevels[level_]; }
    bool automatic() const { return automatic_; }
    // One presented frame's interval. True when the level has just changed.
    bool frame(double interval_ms);
    // "low (auto, llvmpipe ...)": for the log and tools.
    std::string describe() const;

private:
    std::size_t level_ = kQualityLevels.size() - 1;
    bool automatic_ = true;
    std::string renderer_;
    std::array<double, kWindow> recent_{};
    std::size_t count_ = 0;
};

}  // namespace qs::render
