// Impacts of the hurdles that knock the player out. Each has its own material, so
// players learn which hurdle got them by ear: stone, blades, wood, metal, fist, gears.

#include "game/sounds/sound_recipes.h"

namespace qs::recipes {
namespace {

using synth::Filter;
using synth::Tone;
using synth::Wave;

// The low body every impact shares.
void thud(Samples& out, float start, float hz, float gain, synth::Noise& noise) {
    // Mixes one 0.3 s sine into the caller's buffer, its pitch sinking to 55 % of hz, so 100 Hz
    // ends at 55 Hz. The fan, hammer and grari recipes call it and keep start + 0.3 inside the
    // buffers they made; cube and punch shape falling sines of their own.
    synth::add(out, {.wave = Wave::sine, .start = start, .length = 0.3f, .freq = hz, .freq_end = hz * 0.55f,
                     .gain = gain, .attack = 0.002f, .decay = 0.07f, .release = 0.08f}, noise);
}

}  // namespace

// Two layers carry the weight: a sine falling from 70 to 40 Hz, and noise whose low-pass closes
// from 900 to 200 Hz, so the brightness goes and a dull boom is left. A quiet 0.08 s band of noise
// adds the chip of stone on top.
Samples cube_hurdle(synth::Noise& noise) {
    Samples out = synth::silence(0.6f);
    synth::add(out, {.wave = Wave::sine, .length = 0.5f, .freq = 70, .freq_end = 40, .gain = 1.0f, .attack = 0.002f,
                     .decay = 0.12f, .release = 0.1f}, noise);
    synth::add(out, {.wave = Wave::noise, .length = 0.3f, .gain = 0.9f, .decay = 0.06f, .release = 0.05f,
                     .filter = Filter::lowpass, .cutoff = 900, .cutoff_end = 200}, noise);
    synth::add(out, {.wave = Wave::noise, .length = 0.08f, .gain = 0.2f, .decay = 0.02f, .filter = Filter::bandpass,
                     .cutoff = 2000}, noise);
    // Comes after the last layer so that the level is set for the finished mix; the gains above
    // only weigh the layers against each other.
    synth::normalize(out, 0.9f);
    return out;
}

Samples fan_hurdle(synth::Noise& noise) {
    Samples out = synth::silence(0.8f);
    // The 24 Hz tremolo cuts 0.75 s of noise into 18 pulses (24 × 0.75), which the ear takes for
    // passing blades.
    synth::add(out, {.wave = Wave::noise, .length = 0.75f, .gain = 1.0f, .attack = 0.05f, .release = 0.3f,
                     .tremolo_hz = 24, .tremolo = 0.9f, .filter = Filter::bandpass, .cutoff = 1200,
                     .resonance = 2.0f}, noise);
    // 880 and 1410 Hz stand at about 1 to 1.6, not a whole-number ratio, so the pair rings like
    // struck metal instead of merging into one note.
    synth::add(out, {.wave = Wave::sine, .length = 0.3f, .freq = 880, .gain = 0.35f, .decay = 0.1f}, noise);
    synth::add(out, {.wave = Wave::sine, .length = 0.3f, .freq = 1410, .gain = 0.2f, .decay = 0.07f}, noise);
    thud(out, 0.0f, 110, 0.7f, noise);
    synth::normalize(out, 0.85f);
    return out;
}

Samples badawa_hurdle(synth::Noise& noise) {
    Samples out = synth::silence(0.5f);
    // A wooden knock and its smaller bounce.
    const float knocks[][2] = {{0.0f, 1.0f}, {0.13f, 0.45f}};
    // Each row gives a start in seconds and a gain that scales both layers, so the bounce keeps
    // the knock's balance: 0.8 × 0.45 = 0.36. It ends at 0.13 + 0.25 = 0.38 s, inside the 0.5 s
    // buffer.
    for (const auto& [start, gain] : knocks) {
        synth::add(out, {.wave = Wave::sine, .start = start, .length = 0.25f, .freq = 260, .freq_end = 200,
                         .gain = 0.8f * gain, .decay = 0.05f, .release = 0.05f}, noise);
        synth::add(out, {.wave = Wave::noise, .start = start, .length = 0.08f, .gain = 0.8f * gain, .decay = 0.015f,
                         .filter = Filter::bandpass, .cutoff = 900, .resonance = 5.0f}, noise);
    }
    synth::normalize(out, 0.85f);
    return out;
}

Samples hammer_hurdle(synth::Noise& noise) {
    Samples out = synth::silence(1.0f);
    // Inharmonic partials make the clang metallic rather than musical.
    const float partials[][3] = {{420, 0.5f, 0.4f}, {1090, 0.35f, 0.25f}, {1730, 0.25f, 0.15f}, {2650, 0.15f, 0.1f}};
    // The rows hold pitch, gain and decay. Higher partials are both quieter and shorter, from 0.4
    // s at 420 Hz down to 0.1 s at 2650 Hz, so the clang starts bright and darkens as it rings.
    for (const auto& [hz, gain, decay] : partials) {
        synth::add(out, {.wave = Wave::sine, .length = 0.95f, .freq = hz, .gain = gain, .attack = 0.001f,
                         .decay = decay, .release = 0.2f}, noise);
    }
    synth::add(out, {.wave = Wave::noise, .length = 0.03f, .gain = 0.6f, .decay = 0.006f, .filter = Filter::highpass,
                     .cutoff = 3000}, noise);
    thud(out, 0.0f, 90, 0.9f, noise);
    synth::normalize(out, 0.85f);
    return out;
}

Samples punch_hurdle(synth::Noise& noise) {
    Samples out = synth::silence(0.35f);
    synth::add(out, {.wave = Wave::sine, .length = 0.2f, .freq = 160, .freq_end = 50, .gain = 1.0f, .attack = 0.001f,
                     .decay = 0.04f, .release = 0.04f}, noise);
    synth::add(out, {.wave = Wave::noise, .length = 0.12f, .gain = 0.9f, .decay = 0.02f, .filter = Filter::lowpass,
                     .cutoff = 2500, .cutoff_end = 400}, noise);
    synth::add(out, {.wave = Wave::noise, .length = 0.02f, .gain = 0.4f, .decay = 0.004f, .filter = Filter::highpass,
                     .cutoff = 5000}, noise);
    synth::normalize(out, 0.9f);
    return out;
}

Samples grari_hurdle(synth::Noise& noise) {
    Samples out = synth::silence(0.9f);
    // A ratchet whose clicks slow down as the gears bite, then the final knock.
    float at = 0.0f;
    for (int i = 0; i < 14; ++i) {
        synth::add(out, {.wave = Wave::noise, .start = at, .length = 0.012f, .gain = 0.7f, .decay = 0.003f,
                         .filter = Filter::bandpass, .cutoff = 3000, .resonance = 3.0f}, noise);
        // The gap grows by 3 ms per click, from 30 ms after the first to 66 ms before the last,
        // which puts the last click at about 0.624 s. Changing the count or the step moves that
        // end against the thud's fixed start.
        at += 0.03f + 0.003f * static_cast<float>(i);
    }
    synth::add(out, {.wave = Wave::saw, .length = 0.7f, .freq = 60, .gain = 0.5f, .attack = 0.02f, .release = 0.2f,
                     .tremolo_hz = 30, .tremolo = 0.5f, .filter = Filter::lowpass, .cutoff = 400}, noise);
    // Starts at 0.58 s and lasts until 0.88 s, just inside the 0.9 s buffer, while the 0.7 s growl
    // of the saw is still fading beneath it.
    thud(out, 0.58f, 100, 0.9f, noise);
    synth::normalize(out, 0.85f);
    return out;
}

}  // namespace qs::recipes
