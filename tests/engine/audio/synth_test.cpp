/*
 * Checks synthesised sound by measuring it: crossings_hz estimates the pitch and window_peak reads
 * the level in a span of time. The Synth tests mostly add one tone to a silent buffer and measure
 * the result; the Sequencer tests build a one-track Song, render it and look at its steps of 0.1
 * s. The caller passes in a Noise with a fixed seed, so the noise is the same on each run.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/sequencer.h"
#include "engine/core/log.h"

namespace qs::synth {
namespace {

// Rising zero crossings per second of samples[from, to).
float crossings_hz(const std::vector<float>& samples, std::size_t from, std::size_t to) {
    int count = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        if (samples[i - 1] < 0.0f && samples[i] >= 0.0f) ++count;
    }
    // A wave rises through zero once a cycle, so 441 crossings in 44100 samples read as 441 Hz.
    // The count is whole, so a window of 4410 samples resolves pitch only to 10 Hz. The value of
    // to must be greater than from.
    return static_cast<float>(count) * audio_sample_rate / static_cast<float>(to - from);
}

float window_peak(const std::vector<float>& samples, float from_s, float to_s) {
    float largest = 0;
    for (auto i = static_cast<std::size_t>(from_s * audio_sample_rate);
         i < static_cast<std::size_t>(to_s * audio_sample_rate) && i < samples.size(); ++i) {
        largest = std::max(largest, std::fabs(samples[i]));
    }
    return largest;
}

TEST(Synth, NoteNumbersGiveEqualTemperament) {
    // Note 69 is 440 Hz and twelve notes make an octave, so 57 halves it and 81 doubles it; 60 is
    // nine notes below, 440 * 2^(-9/12) = 261.626.
    const struct {
        float midi;
        float hz;
    } cases[] = {{69, 440}, {57, 220}, {81, 880}, {60, 261.626f}, {45, 110}};
    for (const auto& c : cases) EXPECT_NEAR(note_hz(c.midi), c.hz, 0.01f) << c.midi;
}

class SynthWave : public ::testing::TestWithParam<Wave> {};

TEST_P(SynthWave, OscillatesAtTheRequestedPitch) {
    Noise noise(1);
    std::vector<float> out = silence(1.0f);
    add(out, {.wave = GetParam(), .length = 1.0f, .freq = 441, .gain = 0.5f}, noise);
    EXPECT_NEAR(crossings_hz(out, 0, out.size()), 441.0f, 3.0f);
    EXPECT_LE(window_peak(out, 0, 1), 0.5f * 1.1f);  // the smoothed edges may overshoot a little
    EXPECT_GT(window_peak(out, 0, 1), 0.4f);
}

INSTANTIATE_TEST_SUITE_P(Waves, SynthWave, ::testing::Values(Wave::sine, Wave::triangle, Wave::square, Wave::saw));

TEST(Synth, GlidesExponentiallyToTheEndPitch) {
    Noise noise(1);
    std::vector<float> out = silence(1.0f);
    add(out, {.wave = Wave::sine, .length = 1.0f, .freq = 200, .freq_end = 800}, noise);
    // The pitch at time t is 200 * 4^t, so each window is compared with the pitch at its middle:
    // about 214 Hz at 0.05 s and 746 Hz at 0.95 s.
    EXPECT_NEAR(crossings_hz(out, 0, 4410), 200.0f * std::pow(4.0f, 0.05f), 20.0f);
    EXPECT_NEAR(crossings_hz(out, 39690, 44100), 800.0f * std::pow(4.0f, -0.05f), 30.0f);
}

TEST(Synth, DecayFallsByOneOverETimeConstant) {
    Noise noise(1);
    std::vector<float> out = silence(1.0f);
    add(out, {.wave = Wave::sine, .length = 1.0f, .freq = 1000, .attack = 0.001f, .decay = 0.2f}, noise);
    // With a decay of 0.2 s, the level 0.2 s later should be 1/e, about 0.37, of what it was. Each
    // window of 0.01 s holds ten cycles of the 1000 Hz tone, so both catch a crest.
    EXPECT_NEAR(window_peak(out, 0.2f, 0.21f) / window_peak(out, 0.0f, 0.01f), std::exp(-1.0f), 0.03f);
    EXPECT_LT(std::fabs(out.back()), 1e-3f);  // the release closes the tone
}

struct FilterCase {
    Filter filter;
    float q;
    float tone_hz;
    float gain_min;
    float gain_max;
};

class SynthFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(SynthFilter, PassesAndStopsTheRightBands) {
    const FilterCase c = GetParam();
    Noise noise(1);
    std::vector<float> out = silence(0.5f);
    // The tone peaks at 1 when unfiltered, as the Filter::none case confirms, so the peak measured
    // below is the filter's gain itself.
    add(out, {.wave = Wave::sine, .length = 0.5f, .freq = c.tone_hz, .release = 0.001f, .filter = c.filter,
              .cutoff = 1000, .resonance = c.q}, noise);
    const float gain = window_peak(out, 0.2f, 0.45f);  // once the filter has settled
    EXPECT_GE(gain, c.gain_min);
    EXPECT_LE(gain, c.gain_max);
}

// All at a cutoff of 1000 Hz.
INSTANTIATE_TEST_SUITE_P(Cases, SynthFilter,
                         ::testing::Values(FilterCase{Filter::lowpass, 0.707f, 100, 0.95f, 1.02f},
                                           FilterCase{Filter::lowpass, 0.707f, 8000, 0.0f, 0.05f},
                                           FilterCase{Filter::highpass, 0.707f, 100, 0.0f, 0.05f},
                                           FilterCase{Filter::highpass, 0.707f, 8000, 0.95f, 1.02f},
                                           FilterCase{Filter::bandpass, 5.0f, 1000, 0.95f, 1.02f},
                                           FilterCase{Filter::bandpass, 5.0f, 250, 0.0f, 0.1f},
                                           FilterCase{Filter::bandpass, 5.0f, 4000, 0.0f, 0.1f},
                                           FilterCase{Filter::none, 5.0f, 4000, 0.99f, 1.01f}));

TEST(Synth, WrapsTailsToTheStartOnlyWhenAsked) {
    for (bool wrap : {false, true}) {
        Noise noise(1);
        std::vector<float> out = silence(1.0f);
        // The tone runs from 0.95 s to 1.05 s in a buffer of 1 s. Its last 0.05 s lands at the
        // start with wrap and is dropped without it.
        add(out, {.wave = Wave::sine, .start = 0.95f, .length = 0.1f, .freq = 500}, noise, wrap);
        EXPECT_EQ(window_peak(out, 0.0f, 0.04f) > 0.5f, wrap);
        EXPECT_GT(window_peak(out, 0.96f, 1.0f), 0.5f);
    }
}

TEST(Synth, SameSeedSameNoise) {
    Noise a(seed_of("x")), b(seed_of("x")), c(seed_of("y"));
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float va = a.next();
        ASSERT_EQ(va, b.next());
        ASSERT_GE(va, -1.0f);
        ASSERT_LT(va, 1.0f);
        differs |= va != c.next();
    }
    EXPECT_TRUE(differs);
}

// Steps of 0.1 s, so step n starts at sample 4410 * n.
Song one_track_song(Instrument instrument, std::string_view pattern, int steps, int steps_per_token = 1) {
    Song song{.bpm = 150, .steps_per_beat = 4, .steps = steps, .peak = 0.5f};
    song.tracks.push_back({.instrument = instrument, .pattern = pattern, .steps_per_token = steps_per_token});
    return song;
}

const Instrument organ{.tone = {.wave = Wave::sine, .attack = 0.001f, .release = 0.001f}, .gate = 1.0f};

struct PatternCase {
    const char* pattern;
    int steps_per_token;
    std::vector<bool> sounding;  // per step of 0.1 s
};

class SequencerPattern : public ::testing::TestWithParam<PatternCase> {};

TEST_P(SequencerPattern, PlacesNotesOnTheirSteps) {
    const PatternCase& c = GetParam();
    Noise noise(1);
    // A pattern shorter than the song repeats: "- x" sounds on every second one of the eight
    // steps. A "." holds the note before it and a "-" is a rest.
    const std::vector<float> out = render(one_track_song(organ, c.pattern, 8, c.steps_per_token), noise);
    ASSERT_EQ(out.size(), 8u * 4410u);
    for (std::size_t step = 0; step < c.sounding.size(); ++step) {
        // The middle of each step, away from the fades.
        const float level = window_peak(out, 0.1f * step + 0.03f, 0.1f * step + 0.07f);
        EXPECT_EQ(level > 0.25f, c.sounding[step]) << c.pattern << " step " << step;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SequencerPattern,
    ::testing::Values(PatternCase{"A4 - - -", 1, {1, 0, 0, 0, 1, 0, 0, 0}},
                      PatternCase{"A4 . . - - - - -", 1, {1, 1, 1, 0, 0, 0, 0, 0}},
                      PatternCase{"- x", 1, {0, 1, 0, 1, 0, 1, 0, 1}},
                      PatternCase{"A4 -", 4, {1, 1, 1, 1, 0, 0, 0, 0}},
                      PatternCase{"- - - - - - - C5+E5+G5", 1, {0, 0, 0, 0, 0, 0, 0, 1}}));

TEST(Sequencer, NotesSoundAtTheirPitch) {
    const struct {
        const char* pattern;
        float hz;
    } cases[] = {{"A4", 440}, {"A3", 220}, {"C#5", 554.37f}, {"Bb2", 116.54f}, {"x", 1000}};
    Instrument instrument = organ;
    instrument.tone.freq = 1000;  // what "x" plays
    for (const auto& c : cases) {
        Noise noise(1);
        // The single token repeats on all ten steps, which makes 1 s of sound. The tolerance
        // leaves room for a crossing gained or lost where two notes meet.
        const std::vector<float> out = render(one_track_song(instrument, c.pattern, 10), noise);
        EXPECT_NEAR(crossings_hz(out, 0, out.size()), c.hz, 12.0f) << c.pattern;
    }
}

TEST(Sequencer, UnknownTokensAreLoggedAndSkipped) {
    LogCapture log;
    Log::set_echo(false);
    Noise noise(1);
    // H4 looks like a note but is not one. It still takes up its step, so A4 sounds in the second
    // step and not in the first.
    const std::vector<float> out = render(one_track_song(organ, "H4 A4", 2), noise);
    Log::set_echo(true);
    EXPECT_TRUE(log.contains("Sequencer: unknown token \"H4\"", LogLevel::warning));
    EXPECT_LT(window_peak(out, 0.0f, 0.09f), 0.01f);
    EXPECT_GT(window_peak(out, 0.11f, 0.19f), 0.25f);
}

TEST(Sequencer, RingingPastTheEndWrapsToTheStart) {
    Instrument long_note = organ;
    // The last step starts at 0.3 s and its note ends at 0.55 s, 0.15 s past the end of the 0.4 s
    // song. That tail is laid over the start, so sound is expected up to 0.15 s and silence from
    // there to the note itself.
    long_note.fixed_length = 0.25f;
    Noise noise(1);
    const std::vector<float> out = render(one_track_song(long_note, "- - - x", 4), noise);
    EXPECT_GT(window_peak(out, 0.02f, 0.12f), 0.25f);  // the tail of the last step's note
    EXPECT_LT(window_peak(out, 0.17f, 0.28f), 0.01f);
}

}  // namespace
}  // namespace qs::synth
