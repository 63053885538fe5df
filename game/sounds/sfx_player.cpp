// Sounds the player character makes. Footsteps play constantly, so they stay soft
// and dull; the two feet differ a little so that walking does not sound mechanical.

#include "game/sounds/sound_recipes.h"

namespace qs::recipes {
namespace {

using synth::Filter;
using synth::Tone;
using synth::Wave;

// What sets one foot apart from the other; footstep holds the rest. The members have no defaults,
// so one left out of a braced list becomes zero, and designators must follow the order below.
struct Foot {
    float cutoff;      ///< Hz where the thud's noise starts to close.
    float thump_hz;    ///< Pitch of the body of the step.
    float grit_hz;     ///< Centre of the scuff on the ground.
    float grit_delay;  ///< Seconds after the heel.
};

// Builds a step from a noise thud, a low sine and a late scuff. The end values are fractions of
// the foot's own, so the feet keep the same shape: the left closes from 520 to 208 Hz, the right
// from 430 to 172 Hz.
Samples footstep(const Foot& foot, synth::Noise& noise) {
    Samples out = synth::silence(0.16f);
    synth::add(out, {.wave = Wave::noise, .length = 0.14f, .gain = 1.0f, .attack = 0.003f, .decay = 0.03f,
                     .release = 0.03f, .filter = Filter::lowpass, .cutoff = foot.cutoff,
                     .cutoff_end = foot.cutoff * 0.4f}, noise);
    synth::add(out, {.wave = Wave::sine, .length = 0.1f, .freq = foot.thump_hz, .freq_end = foot.thump_hz * 0.65f,
                     .gain = 0.6f, .attack = 0.002f, .decay = 0.025f, .release = 0.02f}, noise);
    synth::add(out, {.wave = Wave::noise, .start = foot.grit_delay, .length = 0.035f, .gain = 0.15f,
                     .decay = 0.007f, .filter = Filter::bandpass, .cutoff = foot.grit_hz, .resonance = 1.5f},
               noise);
    // Both feet get the same level here, so they differ in tone but not in loudness. At 0.55 it is
    // the lowest level among these effects, because steps repeat so often.
    synth::normalize(out, 0.55f);
    return out;
}

// A few short rising chirps scattered over [from, to] seconds.
void bubbles(Samples& out, int count, float from, float to, float low_hz, float high_hz, synth::Noise& noise) {
    for (int i = 0; i < count; ++i) {
        // Drawn into a variable first because the end pitch depends on it: a bubble at 500 Hz
        // rises to 900 Hz. The rise is what makes a short sine sound like a bubble. One can start
        // at to and last 0.08 s more, so callers end the range that much before their buffer does.
        const float f = noise.uniform(low_hz, high_hz);
        synth::add(out, {.wave = Wave::sine, .start = noise.uniform(from, to), .length = noise.uniform(0.04f, 0.08f),
                         .freq = f, .freq_end = f * 1.8f, .gain = noise.uniform(0.12f, 0.3f), .attack = 0.004f,
                         .decay = 0.02f}, noise);
    }
}

}  // namespace

// The brighter foot: its thud, thump and scuff are all higher than the right one's, and its scuff
// follows sooner, after 12 ms instead of 18.
Samples footstep_left(synth::Noise& noise) {
    return footstep({.cutoff = 520, .thump_hz = 95, .grit_hz = 2500, .grit_delay = 0.012f}, noise);
}

Samples footstep_right(synth::Noise& noise) {
    return footstep({.cutoff = 430, .thump_hz = 84, .grit_hz = 2100, .grit_delay = 0.018f}, noise);
}

Samples power_speed(synth::Noise& noise) {
    Samples out = synth::silence(0.7f);
    // The three layers have attacks of 0.2 to 0.25 s and no decay, so the sound swells instead of
    // striking. All of them rise together: the noise band from 300 to 5000 Hz, the saw fivefold
    // and the sine by two octaves. A short attack on one would turn the rush into a hit.
    synth::add(out, {.wave = Wave::noise, .length = 0.65f, .gain = 1.0f, .attack = 0.25f, .release = 0.35f,
                     .filter = Filter::bandpass, .cutoff = 300, .cutoff_end = 5000, .resonance = 2.0f}, noise);
    synth::add(out, {.wave = Wave::saw, .length = 0.55f, .freq = 180, .freq_end = 900, .gain = 0.3f, .attack = 0.2f,
                     .release = 0.25f, .filter = Filter::lowpass, .cutoff = 1200, .cutoff_end = 4000}, noise);
    synth::add(out, {.wave = Wave::sine, .length = 0.5f, .freq = 400, .freq_end = 1600, .gain = 0.2f, .attack = 0.2f,
                     .release = 0.2f}, noise);
    synth::normalize(out, 0.8f);
    return out;
}

Samples splash_in(synth::Noise& noise) {
    Samples out = synth::silence(1.1f);
    // The low-pass closes from 6000 to 500 Hz, from bright spray to muffled water, as if the ear
    // went under with the player. The sine falling from 300 to 80 Hz adds the plunge of the body.
    synth::add(out, {.wave = Wave::noise, .length = 0.75f, .gain = 1.0f, .attack = 0.005f, .decay = 0.2f,
                     .release = 0.2f, .filter = Filter::lowpass, .cutoff = 6000, .cutoff_end = 500}, noise);
    synth::add(out, {.wave = Wave::sine, .length = 0.25f, .freq = 300, .freq_end = 80, .gain = 0.5f, .decay = 0.08f,
                     .release = 0.05f}, noise);
    // Bubbles wait until 0.15 s so that the splash is heard first, and the last is over by 0.95 +
    // 0.08 = 1.03 s, inside the 1.1 s buffer.
    bubbles(out, 10, 0.15f, 0.95f, 400, 900, noise);
    synth::normalize(out, 0.85f);
    return out;
}

Samples splash_out(synth::Noise& noise) {
    Samples out = synth::silence(0.9f);
    // The reverse of going in: a softer attack of 0.08 s and a band that opens from 800 to 3000
    // Hz, so the sound clears as the player surfaces.
    synth::add(out, {.wave = Wave::noise, .length = 0.4f, .gain = 0.8f, .attack = 0.08f, .decay = 0.15f,
                     .release = 0.12f, .filter = Filter::bandpass, .cutoff = 800, .cutoff_end = 3000,
                     .resonance = 1.0f}, noise);
    // These act as drips, fewer and higher than the bubbles of splash_in, and may sound until 0.88
    // s, long after the 0.4 s rush has ended.
    bubbles(out, 8, 0.25f, 0.8f, 900, 1600, noise);
    synth::normalize(out, 0.75f);
    return out;
}

Samples hide_swish(synth::Noise& noise) {
    Samples out = synth::silence(0.45f);
    // The band sweeps up from 500 to 3500 Hz under a 0.12 s attack, which gives the rush of cloth
    // moving past. The duller layer enters at 0.15 s, once this one has peaked, and carries the
    // tail to 0.4 s.
    synth::add(out, {.wave = Wave::noise, .length = 0.35f, .gain = 1.0f, .attack = 0.12f, .release = 0.2f,
                     .filter = Filter::bandpass, .cutoff = 500, .cutoff_end = 3500, .resonance = 1.5f}, noise);
    synth::add(out, {.wave = Wave::noise, .start = 0.15f, .length = 0.25f, .gain = 0.3f, .attack = 0.05f,
                     .release = 0.15f, .filter = Filter::lowpass, .cutoff = 1500}, noise);
    synth::normalize(out, 0.7f);
    return out;
}

Samples player_cry(synth::Noise& noise) {
    Samples out = synth::silence(0.9f);
    // Two band-passes on one falling saw act as the formants of an "ah".
    const Tone voice{.wave = Wave::saw, .length = 0.8f, .freq = 520, .freq_end = 330, .gain = 1.0f, .attack = 0.03f,
                     .release = 0.3f, .vibrato_hz = 6, .vibrato = 0.5f, .filter = Filter::bandpass, .cutoff = 800,
                     .resonance = 4.0f};
    synth::add(out, voice, noise);
    // Copied so that pitch, vibrato and envelope stay identical and the ear hears one voice; only
    // the resonance moves, from 800 to 1200 Hz. Changing the pitch of one copy alone would split
    // the cry in two.
    Tone second = voice;
    second.gain = 0.6f;
    second.cutoff = 1200;
    second.resonance = 6.0f;
    synth::add(out, second, noise);
    // A trace of breath, at a tenth of the voice's gain, to take the synthetic edge off the saw.
    synth::add(out, {.wave = Wave::noise, .length = 0.7f, .gain = 0.1f, .attack = 0.05f, .release = 0.3f,
                     .filter = Filter::bandpass, .cutoff = 1500}, noise);
    synth::normalize(out, 0.8f);
    return out;
}

Samples player_death(synth::Noise& noise) {
    Samples out = synth::silence(1.7f);
    const int falling[] = {67, 66, 65, 64};
    // Steps down a semitone every 0.3 s. The first three notes last 0.28 s, leaving a gap of 0.02
    // s between them; the fourth starts at 0.9 s and is held until 1.65 s, inside the 1.7 s
    // buffer.
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const float start = 0.3f * static_cast<float>(i);
        const float f = synth::note_hz(static_cast<float>(falling[i]));
        // Only the last note glides, to 0.94 of its pitch, which is about one more semitone, so
        // the fall seems to go on as it fades. The first three get zero for the glide and vibrato
        // values.
        synth::add(out, {.wave = Wave::triangle, .start = start, .length = last ? 0.75f : 0.28f, .freq = f,
                         .freq_end = last ? f * 0.94f : 0.0f, .gain = 0.7f, .attack = 0.01f,
                         .release = last ? 0.35f : 0.05f, .vibrato_hz = last ? 6.0f : 0.0f,
                         .vibrato = last ? 0.4f : 0.0f}, noise);
        // An octave below the tune and low-passed at 900 Hz for body. It does not glide, so the
        // held note sags against a steady bass.
        synth::add(out, {.wave = Wave::square, .start = start, .length = last ? 0.75f : 0.28f, .freq = f * 0.5f,
                         .gain = 0.25f, .attack = 0.01f, .release = 0.1f, .filter = Filter::lowpass, .cutoff = 900},
                   noise);
    }
    synth::normalize(out, 0.8f);
    return out;
}

}  // namespace qs::recipes
