#pragma once
// The little synthesiser behind the sound bank. Every sound of the game is a sum of
// Tones: one oscillator or noise source, shaped by an envelope, optionally swept in
// pitch and passed through a swept filter. Deterministic: noise comes from a seeded
// generator, never from the clock.

#include <cstdint>
#include <string_view>
#include <vector>

namespace qs::synth {

enum class Wave : std::uint8_t { sine, triangle, square, saw, noise };
enum class Filter : std::uint8_t { none, lowpass, bandpass, highpass };

struct Tone {
    Wave wave = Wave::sine;
    float start = 0;           ///< Seconds from the start of the buffer.
    float length = 0.1f;       ///< Seconds from the attack to the end of the release.
    float freq = 440;          ///< Hz at the start; ignored by noise.
    float freq_end = 0;        ///< Hz at the end, reached along an exponential glide; 0 keeps freq.
    float gain = 1;            ///< Peak amplitude.
    float attack = 0.002f;     ///< Seconds of linear rise.
    float decay = 0;           ///< Seconds for the level to fall to 1/e after the attack; 0 holds.
    float release = 0.01f;     ///< Seconds of linear fade at the end of length.
    float vibrato_hz = 0;      ///< Rate of the pitch wobble.
    float vibrato = 0;         ///< Depth of the pitch wobble in semitones.
    float tremolo_hz = 0;      ///< Rate of the level wobble.
    float tremolo = 0;         ///< Depth of the level wobble. [Limit: 0..1]
    float pulse_width = 0.5f;  ///< Square only. [Limit: 0.05..0.95]
    Filter filter = Filter::none;
    float cutoff = 1000;       ///< Filter frequency in Hz at the start.
    float cutoff_end = 0;      ///< Filter frequency at the end; 0 keeps cutoff.
    float resonance = 0.707f;  ///< Filter Q. [Limit: > 0.1]
};

// xorshift32: cheap, and the same numbers on every platform.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed != 0 ? seed : 0x9e3779b9u) {}
    float next() {  ///< Uniform in [-1, 1).
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }
    float uniform(float lo, float hi) { return lo + (next() * 0.5f + 0.5f) * (hi - lo); }

private:
    std::uint32_t state_;
};

// Seeds each sound from its name, so adding a sound never changes another one.
std::uint32_t seed_of(std::string_view name);

std::vector<float> silence(float seconds);

// Adds tone into out. Past the end of out the tone wraps to the start when wrap is
// set (seamless music loops) and is cut off otherwise.
void add(std::vector<float>& out, const Tone& tone, Noise& noise, bool wrap = false);

// Scales so that the largest magnitude becomes peak; silence stays silence.
void normalize(std::vector<float>& samples, float peak);

// Hz of a MIDI note number (69 = A4 = 440 Hz).
float note_hz(float midi);

}  // namespace qs::synth
