// Sounds of menus and rewards: short, bright and never harsh, since players hear
// them hundreds of times.

#include "game/sounds/sound_recipes.h"

namespace qs::recipes {

using synth::Filter;
using synth::Tone;
using synth::Wave;

// A sine dropping from 1800 to 1150 Hz within 45 ms gives the click a pitch, and 15 ms of
// high-passed noise gives it an edge. Both fit in the 0.06 s buffer, which keeps the clip short
// enough for quick repeated presses.
Samples button_click(synth::Noise& noise) {
    Samples out = synth::silence(0.06f);
    synth::add(out, {.wave = Wave::sine, .length = 0.045f, .freq = 1800, .freq_end = 1150, .gain = 0.8f,
                     .attack = 0.001f, .decay = 0.009f}, noise);
    synth::add(out, {.wave = Wave::noise, .length = 0.015f, .gain = 0.5f, .attack = 0.0005f, .decay = 0.003f,
                     .filter = Filter::highpass, .cutoff = 3000}, noise);
    synth::normalize(out, 0.7f);
    return out;
}

Samples claim_chime(synth::Noise& noise) {
    Samples out = synth::silence(1.1f);
    // Bell partials are inharmonic; the 2.76 and 5.4 ratios give the glassy ring.
    const float notes[] = {synth::note_hz(88), synth::note_hz(95)};
    // Strikes two bells 0.12 s apart, the second while the first still rings; its longest partial
    // ends at 0.12 + 0.9 = 1.02 s, inside the 1.1 s buffer. The higher a partial, the shorter its
    // length and decay, so the glassy part fades first and the plain note stays.
    for (int i = 0; i < 2; ++i) {
        const float start = 0.12f * static_cast<float>(i);
        const float f = notes[i];
        synth::add(out, {.wave = Wave::sine, .start = start, .length = 0.9f, .freq = f, .gain = 0.6f, .decay = 0.35f,
                         .release = 0.2f}, noise);
        synth::add(out, {.wave = Wave::sine, .start = start, .length = 0.5f, .freq = f * 2.76f, .gain = 0.25f,
                         .decay = 0.12f, .release = 0.1f}, noise);
        synth::add(out, {.wave = Wave::sine, .start = start, .length = 0.3f, .freq = f * 5.4f, .gain = 0.12f,
                         .decay = 0.05f, .release = 0.05f}, noise);
    }
    // Six faint sparkles at random times and pitches. The latest can end at 0.7 + 0.08 = 0.78 s,
    // so they stay over the ringing bells. Their values come from the shared generator, so adding
    // a draw before them changes where they land.
    for (int i = 0; i < 6; ++i) {
        synth::add(out, {.wave = Wave::sine, .start = noise.uniform(0.2f, 0.7f), .length = 0.08f,
                         .freq = noise.uniform(3000, 5000), .gain = 0.06f, .decay = 0.02f}, noise);
    }
    synth::normalize(out, 0.75f);
    return out;
}

Samples exclamation_beep(synth::Noise& noise) {
    Samples out = synth::silence(0.3f);
    // The first of two beeps, with a quiet triangle an octave above it at 2640 Hz. It stops at
    // 0.08 s and the second starts at 0.1 s, and that 20 ms gap keeps them apart to the ear.
    synth::add(out, {.wave = Wave::sine, .length = 0.08f, .freq = 1320, .gain = 0.7f, .decay = 0.05f}, noise);
    synth::add(out, {.wave = Wave::triangle, .length = 0.08f, .freq = 2640, .gain = 0.15f, .decay = 0.04f}, noise);
    // The answering beep is higher by a ratio of 4 to 3 (1760 against 1320 Hz), louder and longer,
    // and bends up to 1900 Hz, so the pair rises like a question.
    synth::add(out, {.wave = Wave::sine, .start = 0.1f, .length = 0.18f, .freq = 1760, .freq_end = 1900, .gain = 0.8f,
                     .decay = 0.08f, .release = 0.04f}, noise);
    synth::add(out, {.wave = Wave::triangle, .start = 0.1f, .length = 0.15f, .freq = 3520, .gain = 0.15f,
                     .decay = 0.05f}, noise);
    synth::normalize(out, 0.8f);
    return out;
}

Samples win_jingle(synth::Noise& noise) {
    Samples out = synth::silence(1.9f);
    const int arpeggio[] = {72, 76, 79, 84};
    // Climbs a major chord to its octave: 0, 4, 7 and 12 semitones above the first note. Notes
    // start every 0.12 s but the short ones last 0.25 s, so they overlap. Only the last is held,
    // from 0.36 to 1.66 s, with vibrato and a longer decay and release.
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const float start = 0.12f * static_cast<float>(i);
        const float length = last ? 1.3f : 0.25f;
        const float f = synth::note_hz(static_cast<float>(arpeggio[i]));
        synth::add(out, {.wave = Wave::triangle, .start = start, .length = length, .freq = f, .gain = 0.6f,
                         .attack = 0.005f, .decay = last ? 0.6f : 0.15f, .release = last ? 0.4f : 0.05f,
                         .vibrato_hz = last ? 5.5f : 0.0f, .vibrato = last ? 0.15f : 0.0f}, noise);
        // Doubles the note with a quiet, thin pulse for bite. At 0.8 of the length it stops before
        // the triangle: 0.2 s for a short note, 1.04 s for the held one.
        synth::add(out, {.wave = Wave::square, .start = start, .length = length * 0.8f, .freq = f, .gain = 0.12f,
                         .decay = 0.2f, .release = 0.05f, .pulse_width = 0.25f,
                         .filter = Filter::lowpass, .cutoff = 3000}, noise);
    }
    // The root under the held note makes it land as a chord.
    synth::add(out, {.wave = Wave::sine, .start = 0.36f, .length = 1.3f, .freq = synth::note_hz(60), .gain = 0.35f,
                     .decay = 0.7f, .release = 0.4f}, noise);
    // Sparkles start no earlier than 0.35 s, about when the held note enters, and end by 1.5 s,
    // before that note does. Retiming the arpeggio means moving this range and the root's 0.36 s
    // start with it.
    for (int i = 0; i < 10; ++i) {
        synth::add(out, {.wave = Wave::sine, .start = noise.uniform(0.35f, 1.4f), .length = 0.1f,
                         .freq = noise.uniform(2500, 6000), .gain = 0.07f, .decay = 0.025f}, noise);
    }
    synth::normalize(out, 0.8f);
    return out;
}

}  // namespace qs::recipes
