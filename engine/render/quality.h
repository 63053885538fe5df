#pragma once
// How much the renderer spends on a frame: the 3D scene's resolution, multisampling and
// the shadow map's size.
//
// "auto" walks a ladder of steps, cheapest first. Its first lever is the 3D scene's
// resolution (the UI stays at the window's): a software rasteriser such as llvmpipe fills
// every pixel on the CPU, so it starts at the step whose 3D pixel count its budget allows
// for the window's size, and a GPU starts at the top. Then it watches the presented frames:
// when more than one in ten of half a second misses the 60 fps budget it steps down at once,
// further the more the frames miss; when two seconds of frames leave room for the next
// step (its frame predicted from what it fills) it
// climbs one step, and waits longer before trying a step again that it had to leave. A
// window that grows or shrinks keeps about the same 3D pixel count. A named level
// ("lowest", "low", "medium", "high") is kept as it is.
//
// The scales below are a 1280 x 720 window's. A bigger window's floor goes by its short
// side (a tall phone's 1080 x 2340 holds 2.7 times the pixels of 1280 x 720 at one scale),
// and the steps between the floor and full resolution are spread to match, so a phone's
// lowest step costs about what 1280 x 720's does.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace qs::render {

struct QualityLevel {
    const char* name;
    int samples;          ///< Multisampling; 1 is none.
    int shadow_map_size;  ///< Side of the sun's depth map. [Unit: texels]
    float scene_scale;    ///< The 3D scene's resolution against the window's; the UI stays sharp. [Limit: 0.25..1]
    int shadow_taps;      ///< Depth compares a lit pixel averages: 5 soften a shadow's edge more than 1. [Limit: 1 or 5]
};

// What a setting may name.
inline constexpr std::array<QualityLevel, 4> kQualityLevels{{
    {"lowest", 1, 512, 0.5f, 1},
    {"low", 1, 1024, 0.71f, 1},
    {"medium", 2, 2048, 1.0f, 5},
    {"high", 4, 2048, 1.0f, 5},
}};

// Where auto walks, cheapest first. Each resolution step has about 1.26 times the pixels
// of the one below; a scaled scene is stretched one sample a pixel, so multisampling only
// comes back at full resolution. Below half the window's resolution the hazards' edges and
// the switches' hints stop reading, so half is the floor, and past it only the shadow gets
// coarser.
inline constexpr std::array<QualityLevel, 10> kAutoLadder{{
    {"lowest", 1, 512, 0.5f, 1},
    {"low", 1, 1024, 0.5f, 1},
    {"low", 1, 1024, 0.56f, 1},
    {"low", 1, 1024, 0.63f, 1},
    {"low", 1, 1024, 0.71f, 1},
    {"low", 1, 1024, 0.79f, 1},
    {"low", 1, 1024, 0.89f, 1},
    {"low", 1, 1024, 1.0f, 1},
    {"medium", 2, 2048, 1.0f, 5},
    {"high", 4, 2048, 1.0f, 5},
}};

// The 3D scene's short side at the floor, in pixels: half of 720. A window whose short
// side is shorter keeps half its resolution as the floor; none goes below a quarter.
// [Unit: pixels]
inline constexpr double kFloorShortSide = 360;

// How many 3D pixels a software rasteriser starts with, whatever the window's size; the
// frames it measures then move it. [Unit: pixels]
inline constexpr double kSoftwareStartPixels = 300'000;

// Whether the GL renderer string names a rasteriser that runs on the CPU.
bool is_software_renderer(std::string_view gl_renderer);

class QualityGovernor {
public:
    static constexpr double kBudgetMs = 1000.0 / 60;
    static constexpr double kMissedMs = kBudgetMs * 1.1;  ///< A frame longer than this missed 60 fps.
    static constexpr std::size_t kDownWindow = 30;        ///< Frames judged at once before stepping down.
    // Frames not judged after choosing: the driver compiles its programs' code at their
    // first draws, and those frames say nothing of the ones after.
    static constexpr std::size_t kSettleFrames = 60;
    static constexpr std::size_t kUpWindow = 120;         ///< Frames that must all have room before a step up.
    static constexpr std::size_t kLongestWait = 16;       ///< Up-windows waited at most before retrying a step left.

    // setting: "auto" (or empty) or a level's name; width, height: the window's size in
    // pixels. False when the setting is neither; the governor then runs as "auto".
    bool choose(std::string_view setting, std::string_view gl_renderer, int width = 1280, int height = 720);

    // The level in use, its scale fitted to the window.
    const QualityLevel& level() const { return level_; }
    bool automatic() const { return automatic_; }
    // Where auto stands on its ladder (cheapest 0), or the named level's index.
    std::size_t step() const { return step_; }
    // One presented frame's interval. True when the level has just changed.
    bool frame(double interval_ms);
    // The window's size changed. True when the level has just changed.
    bool resize(int width, int height);
    // "low 71% (auto, llvmpipe ...)": for the log and tools.
    std::string describe() const;
    // "low 71%": for the frame-time overlay and the trace.
    std::string summary() const;

private:
    void step_to(std::size_t step);
    void set_window(int width, int height);
    // A level as this window draws it: its 1280 x 720 scale moved onto this window's span.
    QualityLevel fitted(const QualityLevel& q) const;
    double cost(std::size_t step) const;

    std::size_t step_ = kAutoLadder.size() - 1;
    bool automatic_ = true;
    std::string renderer_;
    double pixels_ = 0;
    double exponent_ = 1;  ///< a 1280 x 720 scale s is s to this power here
    QualityLevel level_ = kAutoLadder.back();
    std::array<double, kDownWindow> recent_{};
    std::size_t count_ = 0;
    std::size_t settling_ = 0;  ///< frames still to pass unjudged
    std::size_t roomy_ = 0;  ///< frames in a row with room to spare
    // Up-windows to wait before climbing to each step; doubled each time a climb there failed.
    std::array<std::size_t, kAutoLadder.size()> wait_{};
    std::size_t climbed_from_ = kAutoLadder.size();  ///< the step left by the last climb, while it is on trial
    std::size_t trial_ = 0;                           ///< frames since that climb
};

}  // namespace qs::render
