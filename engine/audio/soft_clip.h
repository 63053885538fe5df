#pragma once
// Keeps the mixed sum inside [-1, 1] without the hard edge that makes a crowded mix
// crackle: untouched below the knee, then bent smoothly towards full scale.

#include <cmath>

namespace qs {

inline constexpr float soft_clip_knee = 0.8f;

inline float soft_clip(float x) {
    const float magnitude = std::fabs(x);
    if (magnitude <= soft_clip_knee) return x;
    // tanh has slope 1 at 0, so the curve joins the straight part without a kink.
    constexpr float headroom = 1.0f - soft_clip_knee;
    const float bent = soft_clip_knee + headroom * std::tanh((magnitude - soft_clip_knee) / headroom);
    return std::copysign(bent, x);
}

}  // namespace qs
