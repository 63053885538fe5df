// Sounds of the level's machinery and dangers. Warnings (alarm, bomb beep) sit in
// the range the ear picks out best; blasts and buzzes carry the weight low down.

#include "game/sounds/sound_recipes.h"

namespace qs::recipes {
namespace {

using synth::Filter;
using synth::Tone;
using synth::Wave;

// Short bursts of bright noise at random moments: sparks, crackles, arcing.
void crackles(Samples& out, int count, float from, float to, float gain, synth::Noise& noise) {
    // The uniform calls sit in a braced list, which C++ evaluates from left to right, so each
    // burst draws its start, length, gain and cutoff in that order before synth::add gets the same
    // generator. Reordering them changes the sound. A burst may start as late as to and last 0.03
    // s more, so callers leave that room; a count of zero adds nothing.
    for (int i = 0; i < count; ++i) {
        synth::add(out, {.wave = Wave::noise, .start = noise.uniform(from, to), .length = noise.uniform(0.008f, 0.03f),
                         .gain = gain * noise.uniform(0.4f, 1.0f), .attack = 0.0005f, .decay = 0.006f,
                         .release = 0.003f, .filter = Filter::bandpass, .cutoff = noise.uniform(1500, 5000),
                         .resonance = 1.2f}, noise);
    }
}

}  // namespace

Samples door_open(synth::Noise& noise) {
    Samples out = synth::silence(1.3f);
    // Stick-slip of a dry hinge: a wobbling saw, chopped by the tremolo, through a narrow band.
    synth::add(out, {.wave = Wave::saw, .length = 0.8f, .freq = 140, .freq_end = 190, .gain = 0.8f, .attack = 0.05f,
                     .release = 0.2f, .vibrato_hz = 7, .vibrato = 1.5f, .tremolo_hz = 18, .tremolo = 0.6f,
                     .filter = Filter::bandpass, .cutoff = 900, .resonance = 4.0f}, noise);
    // The drag of the door lasts from 0.1 to 1.05 s, ending exactly where the two layers of the
    // closing thump begin. Move one of these times and the others must follow, or a hole opens
    // between slide and stop.
    synth::add(out, {.wave = Wave::noise, .start = 0.1f, .length = 0.95f, .gain = 0.35f, .attack = 0.2f,
                     .release = 0.3f, .filter = Filter::lowpass, .cutoff = 800, .cutoff_end = 400}, noise);
    // The thump is a falling sine for weight and a short low-passed noise for contact, both at
    // 1.05 s so that they are heard as one knock. The sine ends at 1.27 s, inside the 1.3 s
    // buffer.
    synth::add(out, {.wave = Wave::sine, .start = 1.05f, .length = 0.22f, .freq = 110, .freq_end = 70, .gain = 0.8f,
                     .decay = 0.05f, .release = 0.05f}, noise);
    synth::add(out, {.wave = Wave::noise, .start = 1.05f, .length = 0.1f, .gain = 0.6f, .decay = 0.02f,
                     .filter = Filter::lowpass, .cutoff = 600}, noise);
    synth::normalize(out, 0.8f);
    return out;
}

Samples laser_cut(synth::Noise& noise) {
    Samples out = synth::silence(0.45f);
    // The zap is a fast fall in pitch, 2400 to 180 Hz in 0.3 s. The sine below it starts and ends
    // an octave lower, 1200 to 90 Hz, but takes 0.38 s, so it trails behind and leaves a softer
    // tail once the harsh pulse has stopped.
    synth::add(out, {.wave = Wave::square, .length = 0.3f, .freq = 2400, .freq_end = 180, .gain = 0.6f,
                     .decay = 0.12f, .release = 0.05f, .pulse_width = 0.3f}, noise);
    synth::add(out, {.wave = Wave::sine, .length = 0.38f, .freq = 1200, .freq_end = 90, .gain = 0.5f, .decay = 0.15f,
                     .release = 0.05f}, noise);
    synth::add(out, {.wave = Wave::noise, .length = 0.2f, .gain = 0.3f, .decay = 0.05f, .filter = Filter::highpass,
                     .cutoff = 4000}, noise);
    synth::normalize(out, 0.8f);
    return out;
}

Samples circuit_cut(synth::Noise& noise) {
    Samples out = synth::silence(0.8f);
    synth::add(out, {.wave = Wave::noise, .length = 0.06f, .gain = 0.9f, .decay = 0.012f,
                     .filter = Filter::highpass, .cutoff = 2000}, noise);
    // Twelve sparks begin within 0.02 to 0.5 s, so the first can overlap the opening snap and the
    // last is over by 0.53 s, leaving the hum to finish alone. Their gains vary from 0.32 to 0.8,
    // since crackles scales the 0.8 given here.
    crackles(out, 12, 0.02f, 0.5f, 0.8f, noise);
    // The hum of the circuit winding down as the power goes.
    synth::add(out, {.wave = Wave::saw, .length = 0.7f, .freq = 120, .freq_end = 55, .gain = 0.45f, .decay = 0.22f,
                     .release = 0.1f, .filter = Filter::lowpass, .cutoff = 900, .cutoff_end = 300}, noise);
    synth::normalize(out, 0.8f);
    return out;
}

Samples alarm_siren(synth::Noise& noise) {
    Samples out = synth::silence(2.4f);
    synth::add(out, {.wave = Wave::saw, .length = 2.4f, .freq = 800, .gain = 0.5f, .attack = 0.02f, .release = 0.1f,
                     .vibrato_hz = 1.25f, .vibrato = 6.0f, .filter = Filter::lowpass, .cutoff = 3000}, noise);
    // Detuned by 3 Hz from the saw so that the two beat against each other and sound rough. It
    // must keep the same vibrato rate and depth, or the two sweeps would drift apart into separate
    // sirens.
    synth::add(out, {.wave = Wave::square, .length = 2.4f, .freq = 803, .gain = 0.2f, .attack = 0.02f,
                     .release = 0.1f, .vibrato_hz = 1.25f, .vibrato = 6.0f, .filter = Filter::lowpass,
                     .cutoff = 2000}, noise);
    synth::normalize(out, 0.8f);
    return out;
}

Samples tornado_wind(synth::Noise& noise) {
    Samples out = synth::silence(3.5f);
    // All three layers fill the whole 3.5 s and fade in and out slowly, so this looping clip
    // restarts from near silence instead of with a click. Their tremolos run at 0.45, 0.7 and 0.3
    // Hz, so the swells seldom line up and the wind does not pulse evenly.
    synth::add(out, {.wave = Wave::noise, .length = 3.5f, .gain = 1.0f, .attack = 0.8f, .release = 1.0f,
                     .tremolo_hz = 0.45f, .tremolo = 0.4f, .filter = Filter::bandpass, .cutoff = 250,
                     .cutoff_end = 700, .resonance = 2.0f}, noise);
    // The whistle of the funnel, slowly falling against the rising roar.
    synth::add(out, {.wave = Wave::noise, .length = 3.5f, .gain = 0.6f, .attack = 1.0f, .release = 1.0f,
                     .tremolo_hz = 0.7f, .tremolo = 0.6f, .filter = Filter::bandpass, .cutoff = 1200,
                     .cutoff_end = 500, .resonance = 8.0f}, noise);
    // A low-pass at 150 Hz throws away most of the energy of the noise, so this rumble needs a
    // gain of 2.0 to be heard under the other two. Normalising afterwards brings the sum back into
    // range.
    synth::add(out, {.wave = Wave::noise, .length = 3.5f, .gain = 2.0f, .attack = 0.5f, .release = 1.0f,
                     .tremolo_hz = 0.3f, .tremolo = 0.5f, .filter = Filter::lowpass, .cutoff = 150}, noise);
    synth::normalize(out, 0.8f);
    return out;
}

Samples zombie_button(synth::Noise& noise) {
    Samples out = synth::silence(0.9f);
    synth::add(out, {.wave = Wave::square, .length = 0.08f, .freq = 220, .freq_end = 110, .gain = 0.6f,
                     .decay = 0.02f, .filter = Filter::lowpass, .cutoff = 1500}, noise);
    // The groan begins at 0.08 s, as the button's click ends, and runs to 0.88 s in a 0.9 s
    // buffer. It is kept as a named constant because the second formant is copied from it.
    const Tone groan{.wave = Wave::saw, .start = 0.08f, .length = 0.8f, .freq = 90, .freq_end = 70, .gain = 0.9f,
                     .attack = 0.1f, .release = 0.3f, .vibrato_hz = 5, .vibrato = 0.8f, .filter = Filter::bandpass,
                     .cutoff = 600, .resonance = 3.0f};
    synth::add(out, groan, noise);
    // Only gain, cutoff and resonance change, so both copies share pitch, vibrato and timing and
    // fuse into one throat with resonances at 600 and 1100 Hz. Edit the voice in groan, not here,
    // to keep them together.
    Tone formant = groan;
    formant.gain = 0.45f;
    formant.cutoff = 1100;
    formant.resonance = 5.0f;
    synth::add(out, formant, noise);
    synth::normalize(out, 0.8f);
    return out;
}

Samples bomb_beep(synth::Noise& noise) {
    Samples out = synth::silence(0.12f);
    // Has no decay, only a 0.02 s release, so the beep holds its level and stops sharply. The sine
    // at 2000 Hz, an octave up, brightens it.
    synth::add(out, {.wave = Wave::square, .length = 0.1f, .freq = 1000, .gain = 0.5f, .release = 0.02f,
                     .filter = Filter::lowpass, .cutoff = 4000}, noise);
    synth::add(out, {.wave = Wave::sine, .length = 0.1f, .freq = 2000, .gain = 0.2f, .release = 0.02f}, noise);
    synth::normalize(out, 0.7f);
    return out;
}

Samples bomb_blast(synth::Noise& noise) {
    Samples out = synth::silence(2.5f);
    // The layers build up by their attacks: this unfiltered crack in 0.5 ms, the body of noise in
    // 3 ms, the falling sine in 4 ms and the rumble in 50 ms. The crack is heard first, and the
    // low end swells behind it.
    synth::add(out, {.wave = Wave::noise, .length = 0.15f, .gain = 1.0f, .attack = 0.0005f, .decay = 0.04f}, noise);
    synth::add(out, {.wave = Wave::noise, .length = 2.3f, .gain = 1.0f, .attack = 0.003f, .decay = 0.5f,
                     .release = 0.4f, .filter = Filter::lowpass, .cutoff = 5000, .cutoff_end = 200}, noise);
    synth::add(out, {.wave = Wave::sine, .length = 1.6f, .freq = 90, .freq_end = 28, .gain = 1.0f, .attack = 0.004f,
                     .decay = 0.4f, .release = 0.3f}, noise);
    // Noise below 120 Hz keeps little of its energy, hence the gain of 3.0. With the longest decay
    // of the four layers, it is what remains at the end of the blast.
    synth::add(out, {.wave = Wave::noise, .length = 2.45f, .gain = 3.0f, .attack = 0.05f, .decay = 0.8f,
                     .release = 0.5f, .filter = Filter::lowpass, .cutoff = 120}, noise);
    synth::normalize(out, 0.95f);
    return out;
}

Samples electric_field(synth::Noise& noise) {
    Samples out = synth::silence(1.2f);
    synth::add(out, {.wave = Wave::saw, .length = 1.2f, .freq = 100, .gain = 0.5f, .attack = 0.01f, .release = 0.3f,
                     .tremolo_hz = 8, .tremolo = 0.3f}, noise);
    // Half a hertz off the saw, which matters most in the harmonics this band-pass keeps: the 24th
    // lie at 2400 and 2412 Hz and beat 12 times a second, giving the buzz its restless edge.
    synth::add(out, {.wave = Wave::square, .length = 1.2f, .freq = 100.5f, .gain = 0.4f, .attack = 0.01f,
                     .release = 0.3f, .pulse_width = 0.2f, .filter = Filter::bandpass, .cutoff = 2500,
                     .resonance = 1.5f}, noise);
    // Sparks start by 1.0 s and end by 1.03 s, clear of the end of this looping clip, so none is
    // cut off at the seam.
    crackles(out, 15, 0.0f, 1.0f, 0.7f, noise);
    synth::normalize(out, 0.8f);
    return out;
}

}  // namespace qs::recipes
