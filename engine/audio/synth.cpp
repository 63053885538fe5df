#include "engine/audio/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/audio/audio_clip.h"

namespace qs::synth {
namespace {

constexpr float rate = static_cast<float>(audio_sample_rate);
constexpr float pi = std::numbers::pi_v<float>;
// Filter coefficients and vibrato follow their sweeps in steps this long (0.7 ms):
// tan() and exp2() per sample would be most of the cost of building the bank.
constexpr int control_interval = 32;

// sin(2 pi phase) by a corrected parabola: within 0.1 % and several times cheaper
// than std::sin, which would dominate building the bank.
float sine(float phase) {
    // Truncation instead of std::floor, which is a library call on baseline x86-64.
    float x = phase - static_cast<float>(static_cast<std::int64_t>(phase));  // (-1, 1)
    if (x >= 0.5f) x -= 1.0f;
    if (x < -0.5f) x += 1.0f;
    const float y = 8.0f * x - 16.0f * x * std::fabs(x);
    return 0.225f * (y * std::fabs(y) - y) + y;
}

// Smooths the jump of a saw or square edge so that high notes do not alias.
float poly_blep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

template <Wave W>
float oscillate(float phase, float dt, float pulse_width, Noise& noise) {
    if constexpr (W == Wave::sine) return sine(phase);
    if constexpr (W == Wave::triangle) return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
    if constexpr (W == Wave::saw) return 2.0f * phase - 1.0f - poly_blep(phase, dt);
    if constexpr (W == Wave::square) {
        float v = phase < pulse_width ? 1.0f : -1.0f;
        v += poly_blep(phase, dt);
        float shifted = phase + 1.0f - pulse_width;
        if (shifted >= 1.0f) shifted -= 1.0f;
        return v - poly_blep(shifted, dt);
    }
    if constexpr (W == Wave::noise) return noise.next();
}

// Trapezoidal state-variable filter (after Simper): stays stable however fast the
// cutoff sweeps, which the classic form does not.
class StateVariableFilter {
public:
    void tune(float cutoff, float q) {
        const float g = std::tan(pi * std::clamp(cutoff, 10.0f, 0.45f * rate) / rate);
        k_ = 1.0f / q;
        a1_ = 1.0f / (1.0f + g * (g + k_));
        a2_ = g * a1_;
        a3_ = g * a2_;
    }
    template <Filter F>
    float process(float v0) {
        const float v3 = v0 - ic2_;
        const float v1 = a1_ * ic1_ + a2_ * v3;
        const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
        ic1_ = 2.0f * v1 - ic1_;
        ic2_ = 2.0f * v2 - ic2_;
        if constexpr (F == Filter::lowpass) return v2;
        if constexpr (F == Filter::bandpass) return k_ * v1;  // unity gain at the centre, whatever the Q
        if constexpr (F == Filter::highpass) return v0 - k_ * v1 - v2;
        if constexpr (F == Filter::none) return v0;
    }

private:
    float k_ = 1, a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
};

// Per-sample factor of an exponential glide from `from` to `to` over n samples.
float glide_factor(float from, float to, int n) {
    if (to <= 0.0f || from <= 0.0f || n <= 1) return 1.0f;
    return std::pow(to / from, 1.0f / static_cast<float>(n - 1));
}

}  // namespace

std::uint32_t seed_of(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

std::vector<float> silence(float seconds) {
    return std::vector<float>(static_cast<std::size_t>(std::lround(seconds * rate)), 0.0f);
}

float note_hz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

namespace {

// One loop per wave and filter, so that neither is a branch inside the loop.
template <Wave W, Filter F>
void render_tone(std::vector<float>& out, const Tone& tone, Noise& noise, bool wrap) {
    const auto size = static_cast<std::int64_t>(out.size());
    const int n = static_cast<int>(std::lround(tone.length * rate));
    if (size == 0 || n <= 0) return;
    const std::int64_t first = std::lround(tone.start * rate);

    const int attack = std::max(1, static_cast<int>(tone.attack * rate));
    const int release = std::max(1, static_cast<int>(tone.release * rate));
    const float decay_factor = tone.decay > 0.0f ? std::exp(-1.0f / (tone.decay * rate)) : 1.0f;
    float decay_level = 1.0f;

    float freq = tone.freq;
    const float freq_factor = glide_factor(tone.freq, tone.freq_end, n);
    float cutoff = tone.cutoff;
    const float cutoff_factor = glide_factor(tone.cutoff, tone.cutoff_end, n);
    StateVariableFilter filter;

    float phase = 0.0f;
    float vibrato_factor = 1.0f;
    for (int t = 0; t < n; ++t) {
        std::int64_t at = first + t;
        if (at >= size) {
            if (!wrap) break;
            at %= size;
        }
        if (at < 0) continue;

        const bool retune = t % control_interval == 0;
        if (retune && tone.vibrato != 0.0f) {
            vibrato_factor = std::exp2(tone.vibrato / 12.0f * sine(tone.vibrato_hz * static_cast<float>(t) / rate));
        }
        const float dt = std::min(freq * vibrato_factor * (1.0f / rate), 0.5f);
        float v = oscillate<W>(phase, dt, tone.pulse_width, noise);
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;

        if constexpr (F != Filter::none) {
            if (retune) filter.tune(cutoff, tone.resonance);
            v = filter.process<F>(v);
        }

        float level = tone.gain;
        if (t < attack) {
            level *= static_cast<float>(t) / static_cast<float>(attack);
        } else {
            // 80 dB down nobody hears the rest; long decaying notes end early.
            if (decay_level < 1e-4f) break;
            level *= decay_level;
            decay_level *= decay_factor;
        }
        if (t >= n - release) level *= static_cast<float>(n - t) / static_cast<float>(release);
        if (tone.tremolo != 0.0f) {
            level *= 1.0f - tone.tremolo * (0.5f + 0.5f * sine(tone.tremolo_hz * static_cast<float>(t) / rate));
        }
        out[static_cast<std::size_t>(at)] += v * level;

        freq *= freq_factor;
        cutoff *= cutoff_factor;
    }
}

using RenderTone = void (*)(std::vector<float>&, const Tone&, Noise&, bool);

template <Wave W>
constexpr std::array<RenderTone, 4> renderers_of = {&render_tone<W, Filter::none>, &render_tone<W, Filter::lowpass>,
                                                    &render_tone<W, Filter::bandpass>, &render_tone<W, Filter::highpass>};

constexpr std::array<std::array<RenderTone, 4>, 5> renderers = {
    renderers_of<Wave::sine>, renderers_of<Wave::triangle>, renderers_of<Wave::square>, renderers_of<Wave::saw>,
    renderers_of<Wave::noise>};

}  // namespace

void add(std::vector<float>& out, const Tone& tone, Noise& noise, bool wrap) {
    renderers[static_cast<std::size_t>(tone.wave)][static_cast<std::size_t>(tone.filter)](out, tone, noise, wrap);
}

void normalize(std::vector<float>& samples, float peak) {
    float largest = 0.0f;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    if (largest == 0.0f) return;
    const float scale = peak / largest;
    for (float& s : samples) s *= scale;
}

}  // namespace qs::synth
