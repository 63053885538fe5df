#pragma once
// Helpers that run a Mixer without a device, the way the headless runner does.

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"

namespace qs::test {

// Left channel of the next `frames` frames, mixed in device-sized blocks. The right
// channel is checked to be identical, since clips are mono and centred.
inline std::vector<float> render_left(Mixer& mixer, int frames, int block = 512) {
    std::vector<float> stereo(static_cast<std::size_t>(frames) * 2);
    for (int done = 0; done < frames; done += block) {
        mixer.mix(stereo.data() + 2 * done, std::min(block, frames - done));
    }
    std::vector<float> left(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        left[i] = stereo[2 * i];
        if (stereo[2 * i] != stereo[2 * i + 1]) left[i] = NAN;  // fails any later comparison
    }
    return left;
}

inline ClipPtr constant_clip(int frames, float value) {
    return make_clip("constant", std::vector<float>(static_cast<std::size_t>(frames), value));
}

inline ClipPtr ramp_clip(int frames) {
    std::vector<float> samples(static_cast<std::size_t>(frames));
    for (int i = 0; i < frames; ++i) samples[i] = static_cast<float>(i) / static_cast<float>(frames);
    return make_clip("ramp", std::move(samples));
}

// One past the last frame that is not exactly zero; 0 for silence.
inline int sounding_frames(const std::vector<float>& samples) {
    for (int i = static_cast<int>(samples.size()); i > 0; --i) {
        if (samples[i - 1] != 0.0f) return i;
    }
    return 0;
}

inline float rms(const std::vector<float>& samples, std::size_t count) {
    count = std::min(count, samples.size());
    double sum = 0;
    for (std::size_t i = 0; i < count; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return count == 0 ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

inline float peak(const std::vector<float>& samples) {
    float largest = 0;
    for (float s : samples) largest = std::isnan(s) ? INFINITY : std::max(largest, std::fabs(s));
    return largest;
}

}  // namespace qs::test
