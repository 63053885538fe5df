// The three music loops. Gameplay music must sit under the sound effects without
// masking footsteps and alarms, so it stays sparse and mostly below 2 kHz.

#include "engine/audio/sequencer.h"
#include "game/sounds/sound_recipes.h"

namespace qs::recipes {
namespace {

using synth::Filter;
using synth::Instrument;
using synth::Tone;
using synth::Track;
using synth::Wave;

// The pitch drops from 150 to 45 Hz within the hit, which makes a sine sound like a drum and not a
// note. The length is fixed, so it stays the same at each song's tempo. Fields left out keep their
// defaults; the named ones must stay in declaration order to compile.
Instrument kick(float gain) {
    return {.tone = {.wave = Wave::sine, .freq = 150, .freq_end = 45, .gain = gain, .attack = 0.001f, .decay = 0.08f,
                     .release = 0.05f},
            .fixed_length = 0.25f};
}

// Noise has no pitch, so no freq is given; the band around 1800 Hz gives the hit its colour.
// Attack, decay and release add up to 0.091, inside the fixed 0.18.
Instrument snare(float gain) {
    return {.tone = {.wave = Wave::noise, .gain = gain, .attack = 0.001f, .decay = 0.05f, .release = 0.04f,
                     .filter = Filter::bandpass, .cutoff = 1800, .resonance = 0.8f},
            .fixed_length = 0.18f};
}

// A low tone to lie under snare(), well below its 1800 Hz band. The two tracks must carry the same
// pattern, or they are heard as separate hits.
Instrument snare_body(float gain) {
    return {.tone = {.wave = Wave::sine, .freq = 190, .freq_end = 160, .gain = gain, .decay = 0.04f,
                     .release = 0.03f},
            .fixed_length = 0.1f};
}

// The highpass at 7000 Hz keeps the hat clear of tune and bass. At 0.05 it is shorter than half a
// step in either song that uses it, so hits on neighbouring steps stay apart.
Instrument hat(float gain) {
    return {.tone = {.wave = Wave::noise, .gain = gain, .attack = 0.0005f, .decay = 0.015f, .release = 0.01f,
                     .filter = Filter::highpass, .cutoff = 7000},
            .fixed_length = 0.05f};
}

}  // namespace

// A step is a quarter of a beat: 60 / 110 / 4 = 0.136 s, so the 128 steps last about 17.5 s.
Samples main_menu_music(synth::Noise& noise) {
    // A minor, 8 bars: Am F C G Am F E E, an unhurried tune with a plucked lead.
    synth::Song song{.bpm = 110, .steps = 128, .peak = 0.6f};
    // Tokens times steps_per_token gives a pattern's length: 8 chords of 16 steps and 64 bass or
    // lead tokens of 2 both make 128, so adding a token to one puts it out of line with the
    // others. A drum pattern is one bar of 16 single steps. The lead's echoes are 3 steps apart
    // while its tokens start every 2, so the first echo falls between tokens and the second, 6
    // steps on, lands on one.
    song.tracks = {
        {.instrument = {.tone = {.wave = Wave::saw, .freq = synth::note_hz(57), .gain = 0.22f, .attack = 0.4f,
                                 .release = 0.5f, .vibrato_hz = 4, .vibrato = 0.08f, .filter = Filter::lowpass,
                                 .cutoff = 1100},
                        .gate = 1.0f},
         .pattern = "A3+C4+E4 F3+A3+C4 C4+E4+G4 G3+B3+D4 A3+C4+E4 F3+A3+C4 E3+G#3+B3 E3+G#3+B3",
         .steps_per_token = 16},
        {.instrument = {.tone = {.wave = Wave::square, .freq = synth::note_hz(45), .gain = 0.35f, .decay = 0.25f,
                                 .release = 0.03f, .pulse_width = 0.3f, .filter = Filter::lowpass, .cutoff = 700},
                        .gate = 0.8f,
                        .track_cutoff = true},
         .pattern = "A2 . - A2 A3 - A2 - F2 . - F2 F3 - F2 - C2 . - C2 C3 - C2 - G2 . - G2 G3 - G2 - "
                    "A2 . - A2 A3 - A2 - F2 . - F2 F3 - F2 - E2 . - E2 E3 - E2 - E2 . - E2 E3 - B2 -",
         .steps_per_token = 2},
        {.instrument = {.tone = {.wave = Wave::triangle, .gain = 0.3f, .attack = 0.005f, .decay = 0.25f,
                                 .release = 0.06f},
                        .echoes = 2,
                        .echo_gain = 0.35f,
                        .echo_steps = 3},
         .pattern = "E5 - C5 - A4 . B4 C5 A4 . . - F4 - A4 C5 G5 . E5 - C5 . D5 E5 D5 . . . B4 - G4 - "
                    "E5 - A5 - G5 . E5 - F5 . E5 - C5 . A4 - B4 . G#4 - E4 . G#4 B4 E5 . . . . . - -",
         .steps_per_token = 2},
        {.instrument = kick(0.8f), .pattern = "x - - - - - - - x - - - - - - -"},
        {.instrument = snare(0.35f), .pattern = "- - - - - - - - - - - - x - - -"},
        {.instrument = hat(0.2f), .pattern = "- - o - - - o - - - o - - - o o"},
    };
    return synth::render(song, noise);
}

// A step lasts 60 / 124 / 4 = 0.121 s, and the loop about 15.5 s. The peak is 0.55, against 0.6 in
// the other two songs.
Samples game_play_music(synth::Noise& noise) {
    // D minor, a ticking sixteenth-note bass under a sparse, echoing lead: sneaking music.
    synth::Song song{.bpm = 124, .steps = 128, .peak = 0.55f};
    // Bass notes fall on every other step and last 0.1, less than one step, so there is a gap
    // before the next. The filters serve the 2 kHz limit: bass cutoff 500, chords 900, lead 2000.
    // Bass and chords change harmony in the same bars, so edit them together; the last bar is A
    // major, whose C# pulls back to the D minor of the first bar when the music loops.
    song.tracks = {
        {.instrument = {.tone = {.wave = Wave::saw, .freq = synth::note_hz(38), .gain = 0.4f, .attack = 0.002f,
                                 .decay = 0.08f, .release = 0.02f, .filter = Filter::lowpass, .cutoff = 500,
                                 .resonance = 2.0f},
                        .fixed_length = 0.1f,
                        .track_cutoff = true},
         .pattern = "D2 - D2 - D3 - D2 - F2 - D2 - C3 - A2 - D2 - D2 - D3 - D2 - F2 - D2 - C3 - A2 - "
                    "Bb1 - Bb1 - Bb2 - Bb1 - D2 - Bb1 - A2 - F2 - Bb1 - Bb1 - Bb2 - Bb1 - D2 - Bb1 - A2 - F2 - "
                    "D2 - D2 - D3 - D2 - F2 - D2 - C3 - A2 - D2 - D2 - D3 - D2 - F2 - D2 - C3 - A2 - "
                    "C2 - C2 - C3 - C2 - E2 - C2 - G2 - E2 - A1 - A1 - A2 - A1 - C#2 - A1 - E2 - G2 -"},
        {.instrument = {.tone = {.wave = Wave::triangle, .freq = synth::note_hz(50), .gain = 0.12f, .attack = 0.6f,
                                 .release = 0.6f, .filter = Filter::lowpass, .cutoff = 900},
                        .gate = 1.0f},
         .pattern = "D3+F3+A3 D3+F3+A3 Bb2+D3+F3 Bb2+D3+F3 D3+F3+A3 D3+F3+A3 C3+E3+G3 A2+C#3+E3",
         .steps_per_token = 16},
        {.instrument = {.tone = {.wave = Wave::square, .gain = 0.16f, .attack = 0.01f, .decay = 0.4f, .release = 0.1f,
                                 .vibrato_hz = 5, .vibrato = 0.1f, .pulse_width = 0.25f, .filter = Filter::lowpass,
                                 .cutoff = 2000},
                        .echoes = 2,
                        .echo_gain = 0.3f,
                        .echo_steps = 3},
         .pattern = "A4 . . . - - - - G4 . F4 . E4 . . . F4 . . . - - D4 . E4 . . . . . - - "
                    "A4 . . . - - C5 . Bb4 . A4 . G4 . . . G4 . . . E4 . C4 . C#4 . . . E4 . A4 .",
         .steps_per_token = 2},
        {.instrument = kick(0.9f), .pattern = "x - - - - - - x - - x - - - - -"},
        {.instrument = snare(0.5f), .pattern = "- - - - x - - - - - - - x - - -"},
        {.instrument = snare_body(0.3f), .pattern = "- - - - x - - - - - - - x - - -"},
        {.instrument = hat(0.22f), .pattern = "x - o - x - o o x - o - x - o o"},
    };
    return synth::render(song, noise);
}

// A step lasts 60 / 80 / 4 = 0.1875 s, so 64 steps make 4 bars of 3 s, a 12 s loop.
Samples zombie_music(synth::Noise& noise) {
    // E Phrygian: a drone that leans on the F above it, a heartbeat and a slow bell.
    synth::Song song{.bpm = 80, .steps = 64, .peak = 0.6f};
    // A drone chord's 16 steps last 3 s and gate 1.33 stretches that to 3.99 s, about the 1 s of
    // its fades; a change of tempo, gate or fade must keep that match. The kick's two hits are 3
    // steps, 0.56 s, apart. The two bell tracks strike on the same tokens, the quieter one higher:
    // E5 is paired with E6, G5 with B6. Each noise swell has a slot of 32 steps, 6 s, and lasts 5.
    song.tracks = {
        // Notes overlap their neighbours by the length of their fades, so the drone never dips.
        {.instrument = {.tone = {.wave = Wave::saw, .freq = synth::note_hz(40), .gain = 0.3f, .attack = 1.0f,
                                 .release = 1.0f, .vibrato_hz = 0.2f, .vibrato = 0.15f, .filter = Filter::lowpass,
                                 .cutoff = 400, .resonance = 1.5f},
                        .gate = 1.33f},
         .pattern = "E2+B2 E2+B2 F2+C3 E2+B2",
         .steps_per_token = 16},
        {.instrument = kick(1.0f), .pattern = "x - - o - - - - - - - - - - - -"},
        {.instrument = {.tone = {.wave = Wave::sine, .gain = 0.35f, .attack = 0.002f, .decay = 0.8f, .release = 0.3f},
                        .fixed_length = 2.0f,
                        .echoes = 3,
                        .echo_gain = 0.4f,
                        .echo_steps = 6},
         .pattern = "E5 - - G5 F5 - - - E5 - B4 - C5 - - -",
         .steps_per_token = 4},
        {.instrument = {.tone = {.wave = Wave::sine, .gain = 0.08f, .attack = 0.002f, .decay = 0.5f, .release = 0.3f},
                        .fixed_length = 1.5f},
         .pattern = "E6 - - B6 Bb6 - - - E6 - F6 - G6 - - -",
         .steps_per_token = 4},
        {.instrument = {.tone = {.wave = Wave::noise, .gain = 0.5f, .attack = 2.0f, .release = 2.0f,
                                 .filter = Filter::bandpass, .cutoff = 700, .cutoff_end = 1800, .resonance = 4.0f},
                        .fixed_length = 5.0f},
         .pattern = "x x",
         .steps_per_token = 32},
        {.instrument = {.tone = {.wave = Wave::triangle, .gain = 0.2f, .decay = 0.3f, .release = 0.1f},
                        .fixed_length = 0.6f},
         .pattern = "- - - - - - - - - - - - Bb3 - - - - - - - - - - - - - - - - Bb3 - A#3 -",
         .steps_per_token = 1},
    };
    return synth::render(song, noise);
}

}  // namespace qs::recipes
