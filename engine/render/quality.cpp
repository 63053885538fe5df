#include "engine/render/quality.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace qs::render {

namespace {

constexpr std::size_t kFirstScaled = 1, kLastScaled = 7;  // the ladder's steps that differ only in resolution

// What a level costs a rasteriser, in the scene's pixels filled: its samples, the shadow
// map's texels, the window's pixels and the frame's fixed work. Each weight is against a
// lit scene pixel, read off llvmpipe on two cores: a map texel a sixteenth (only the
// casters' outlines are filled, depth alone; 512 texels a side cost about 1 ms at
// 1280 x 720), a window pixel an eighth (the stretch into the window, the UI and the
// present touch every one at any scale: 1080 x 2340 at a third took 34 ms where 1280 x 720
// at half took 20), and the game's own work and the driver's per frame about 50,000
// pixels' worth. Counting only the scene and weighing the map at a quarter made the step
// off the floor look 1.7 (1280 x 720) to 3 (small windows) times the floor's cost, so
// auto never climbed back.
double fill_cost(const QualityLevel& q, double window_pixels) {
    const double scale = q.scene_scale;
    const double shadow = q.shadow_map_size;
    return window_pixels * scale * scale * q.samples + shadow * shadow / 16 + window_pixels / 8 + 50'000;
}

}  // namespace

bool is_software_renderer(std::string_view gl_renderer) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer", "swrast"})
        if (gl_renderer.find(soft) != std::string_view::npos) return true;
    return false;
}

void QualityGovernor::set_window(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    pixels_ = static_cast<double>(width) * height;
    // Never below a quarter, which the frame target holds to.
    const double floor = std::clamp(kFloorShortSide / std::min(width, height), 0.25, 0.5);
    exponent_ = std::log(floor) / std::log(0.5);
}

QualityLevel QualityGovernor::fitted(const QualityLevel& q) const {
    QualityLevel f = q;
    f.scene_scale = static_cast<float>(std::pow(static_cast<double>(q.scene_scale), exponent_));
    return f;
}

double QualityGovernor::cost(std::size_t step) const { return fill_cost(fitted(kAutoLadder[step]), pixels_); }

bool QualityGovernor::choose(std::string_view setting, std::string_view gl_renderer, int width, int height) {
    renderer_ = std::string(gl_renderer);
    set_window(width, height);
    count_ = 0;
    roomy_ = 0;
    settling_ = kSettleFrames;
    wait_.fill(1);
    climbed_from_ = kAutoLadder.size();
    for (std::size_t i = 0; i < kQualityLevels.size(); ++i)
        if (setting == kQualityLevels[i].name) {
            automatic_ = false;
            step_to(i);
            return true;
        }
    automatic_ = true;
    std::size_t start = kAutoLadder.size() - 1;
    if (is_software_renderer(gl_renderer)) {
        start = kFirstScaled;
        for (std::size_t s = kFirstScaled; s <= kLastScaled; ++s) {
            const double scale = fitted(kAutoLadder[s]).scene_scale;
            if (pixels_ * scale * scale <= kSoftwareStartPixels) start = s;
        }
    }
    step_to(start);
    return setting.empty() || setting == "auto";
}

void QualityGovernor::step_to(std::size_t step) {
    step_ = step;
    level_ = fitted(automatic_ ? kAutoLadder[step] : kQualityLevels[step]);
    count_ = 0;
    roomy_ = 0;
}

bool QualityGovernor::frame(double interval_ms) {
    if (!automatic_) return false;
    if (settling_ > 0) {
        --settling_;
        return false;
    }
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
    const double now = cost(step_);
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
        while (to > 0 && cost(to) > affordable) --to;
        step_to(to);
        return true;
    }
    if (step_ + 1 >= kAutoLadder.size()) return false;
    // Room for the next step: its predicted frame, this one's scaled by what it fills, fits.
    const double next = cost(step_ + 1);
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

bool QualityGovernor::resize(int width, int height) {
    const double before = pixels_, scale_before = level_.scene_scale;
    set_window(width, height);
    if (!automatic_) {
        step_to(step_);  // a named level's scale follows the window's span
        return level_.scene_scale != scale_before;
    }
    if (step_ < kFirstScaled || step_ > kLastScaled || std::fabs(pixels_ - before) <= 0.01 * before) {
        level_ = fitted(kAutoLadder[step_]);
        return level_.scene_scale != scale_before;
    }
    // The same 3D pixel count in the new window: what the frames measured still holds.
    const double scale = scale_before * std::sqrt(before / pixels_);
    std::size_t to = kFirstScaled;
    for (std::size_t s = kFirstScaled; s <= kLastScaled; ++s)
        if (fitted(kAutoLadder[s]).scene_scale <= scale * 1.001) to = s;
    const bool changed = to != step_;
    if (changed) step_to(to);
    else level_ = fitted(kAutoLadder[step_]);
    return changed || level_.scene_scale != scale_before;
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
