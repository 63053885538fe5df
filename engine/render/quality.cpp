#include "engine/render/quality.h"

#include <algorithm>

namespace qs::render {

bool is_software_renderer(std::string_view gl_renderer) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "swrast"})
        if (gl_renderer.find(soft) != std::string_view::npos) return true;
    return false;
}

bool QualityGovernor::choose(std::string_view setting, std::string_view gl_renderer) {
    renderer_ = std::string(gl_renderer);
    count_ = 0;
    for (std::size_t i = 0; i < kQualityLevels.size(); ++i)
        if (setting == kQualityLevels[i].name) {
            level_ = i;
            automatic_ = false;
            return true;
        }
    automatic_ = true;
    level_ = is_software_renderer(gl_renderer) ? kSoftwareStartLevel : kQualityLevels.size() - 1;
    return setting.empty() || setting == "auto";
}

bool QualityGovernor::frame(double interval_ms) {
    if (!automatic_ || level_ == 0) return false;
    recent_[count_++] = interval_ms;
    if (count_ < kWindow) return false;
    count_ = 0;
    // A second where more than one frame in ten misses is not holding 60, even when its
    // median does: judge the frame with a tenth of the second's frames slower than it.
    const std::size_t judged = kWindow - kWindow / 10 - 1;
    std::nth_element(recent_.begin(), recent_.begin() + judged, recent_.end());
    if (recent_[judged] <= kMissedMs) return false;
    --level_;
    return true;
}

std::string QualityGovernor::describe() const {
    return std::string(level().name) + (automatic_ ? " (auto, " : " (set, ") + renderer_ + ")";
}

}  // namespace qs::render
