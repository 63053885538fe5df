#include "engine/render/quality.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qs::render {

namespace {

constexpr std::size_t kFirstScaled = 1, kLastScaled = 7;  // the ladder's steps that differ only in resolution

// What a step costs a rasteriser, in pixels filled: the scene's samples and the shadow
// map's texels (depth only, about a quarter of a lit pixel's work).
double cost(const QualityLevel& q, double window_pixels) {
    const double scale = q.scene_scale;
    const double shadow = q.shadow_map_size;
    return window_pixels * scale * scale * q.samples + 0.25 * shadow * shadow;
}

}  // namespace

bool is_software_renderer(std::string_view gl_renderer) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "swrast"})
        if (gl_renderer.find(soft) != std::string_view::npos) return true;
    return false;
}

bool QualityGovernor::choose(std::string_view setting, std::string_view gl_renderer, double window_pixels) {
    renderer_ = std::string(gl_renderer);
    pixels_ = std::max(window_pixels, 1.0);
    count_ = 0;
    roomy_ = 0;
    wait_.fill(1);
    climbed_from_ = kAutoLadder.size();
    for (std::size_t i = 0; i < kQualityLevels.size(); ++i)
        if (setting == kQualityLevels[i].name) {
            step_ = i;
            automatic_ = false;
            return true;
        }
    automatic_ = true;
    step_ = kAutoLadder.size() - 1;
    if (is_software_renderer(gl_renderer)) {
        step_ = kFirstScaled;
        for (std::size_t s = kFirstScaled; s <= kLastScaled; ++s) {
            const double scale = kAutoLadder[s].scene_scale;
            if (pixels_ * scale * scale <= kSoftwareStartPixels) step_ = s;
        }
    }
    return setting.empty() || setting == "auto";
}

void QualityGovernor::step_to(std::size_t step) {
    step_ = step;
    count_ = 0;
    roomy_ = 0;
}

bool QualityGovernor::frame(double interval_ms) {
    if (!automatic_) return false;
    if (climbed_from_ < kAutoLadder.size() && ++trial_ > 2 * kUpWindow) {
        // The climb has held: the step is worth trying at once another time.
        wait_[step_] = 1;
        climbed_from_ = kAutoLadder.size();
    }
    recent_[count_++] = interval_ms;
    if (count_ < kDownWindow) return false;
    count_ = 0;
    // Judge the frame with a tenth of the window's frames slower than it: a window where
    // more than one in ten misses is not holding 60, even when its median does.
    const std::size_t judged = kDownWindow - kDownWindow / 10 - 1;
    std::nth_element(recent_.begin(), recent_.begin() + static_cast<std::ptrdiff_t>(judged), recent_.end());
    const double slow = recent_[judged];
    const double now = cost(kAutoLadder[step_], pixels_);
    if (slow > kMissedMs) {
        roomy_ = 0;
        if (step_ == 0) return false;
        if (climbed_from_ < kAutoLadder.size()) {
            // The step just climbed to did not hold: wait longer before trying it again.
            wait_[step_] = std::min(wait_[step_] * 2, kLongestWait);
            climbed_from_ = kAutoLadder.size();
        }
        // Down as far as the frames say at once, counting all of a frame's time as fill
        // (so it overshoots rather than stays short), and at least one step.
        const double affordable = now * kBudgetMs / slow;
        std::size_t to = step_ - 1;
        while (to > 0 && cost(kAutoLadder[to], pixels_) > affordable) --to;
        step_to(to);
        return true;
    }
    if (step_ + 1 >= kAutoLadder.size()) return false;
    // Room for the next step: its predicted frame, this one's scaled by what it fills, fits.
    const double next = cost(kAutoLadder[step_ + 1], pixels_);
    if (slow * next / now > kBudgetMs * 0.85) {
        roomy_ = 0;
        return false;
    }
    roomy_ += kDownWindow;
    if (roomy_ < kUpWindow * wait_[step_ + 1]) return false;
    climbed_from_ = step_;
    trial_ = 0;
    step_to(step_ + 1);
    return true;
}

bool QualityGovernor::resize(double window_pixels) {
    window_pixels = std::max(window_pixels, 1.0);
    const double before = pixels_;
    pixels_ = window_pixels;
    if (!automatic_ || std::fabs(window_pixels - before) <= 0.01 * before) return false;
    if (step_ < kFirstScaled || step_ > kLastScaled) return false;
    // The same 3D pixel count in the new window: what the frames measured still holds.
    const double scale = kAutoLadder[step_].scene_scale * std::sqrt(before / window_pixels);
    std::size_t to = kFirstScaled;
    for (std::size_t s = kFirstScaled; s <= kLastScaled; ++s)
        if (kAutoLadder[s].scene_scale <= scale * 1.001) to = s;
    if (to == step_) return false;
    step_to(to);
    return true;
}

std::string QualityGovernor::summary() const {
    char text[48];
    std::snprintf(text, sizeof text, "%s %d%%", level().name, static_cast<int>(std::lround(level().scene_scale * 100)));
    return text;
}

std::string QualityGovernor::describe() const {
    return summary() + (automatic_ ? " (auto, " : " (set, ") + renderer_ + ")";
}

}  // namespace qs::render
