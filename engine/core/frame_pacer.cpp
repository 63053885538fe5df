#include "engine/core/frame_pacer.h"

#include <algorithm>

namespace qs {

// A display whose frame divides the game's (120 Hz into 60) adds up to a whole game frame
// only within rounding; without the allowance every other game frame would slip a display
// frame late.
constexpr double kRounding = 1e-9;

int FramePacer::advance(double wall_dt) {
    if (!(wall_dt > 0)) return 0;  // also a NaN from a broken clock
    accumulator_ += std::min(wall_dt, kMostWall);
    int frames = 0;
    while (accumulator_ >= frame_ - kRounding) {
        accumulator_ -= frame_;
        ++frames;
    }
    return frames;
}

double FramePacer::blend() const { return std::clamp(accumulator_ / frame_, 0.0, 1.0); }

}  // namespace qs
