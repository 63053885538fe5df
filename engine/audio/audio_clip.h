#pragma once
// A clip is immutable mono PCM shared between whoever holds it (the sound bank, an
// audio source, a mixer voice still playing it). Everything in the engine runs at
// one sample rate, so clips never need converting before they are mixed.

#include <memory>
#include <string>
#include <vector>

namespace qs {

inline constexpr int audio_sample_rate = 44100;  ///< Frames per second of clips and output.

struct AudioClip {
    std::string name;
    std::vector<float> samples;  ///< Mono, nominally in [-1, 1].

    int frames() const { return static_cast<int>(samples.size()); }
    double seconds() const { return static_cast<double>(samples.size()) / audio_sample_rate; }
};

using ClipPtr = std::shared_ptr<const AudioClip>;

ClipPtr make_clip(std::string name, std::vector<float> samples);

}  // namespace qs
