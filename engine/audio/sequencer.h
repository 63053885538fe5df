#pragma once
// A step sequencer for the game's music loops. A song is a handful of tracks, each an
// instrument (a Tone used as a template) and a pattern written one token per step:
//
//   "A3"  a note (letter, optional # or b, octave); "A3+C4+E4" several at once
//   "x"   a hit at the instrument's own pitch, "o" a softer one (drums)
//   "."   holds the previous note one step longer
//   "-"   rest
//
// A pattern shorter than the song repeats. Everything that rings past the end of the
// song wraps round to its start, so the loop point cannot be heard.

#include <string_view>
#include <vector>

#include "engine/audio/synth.h"

namespace qs::synth {

struct Instrument {
    Tone tone;               ///< Wave, envelope and filter; start, length and pitch come from the pattern.
    float gate = 0.9f;       ///< Share of the held steps the note sounds. [Limit: > 0]
    float fixed_length = 0;  ///< Seconds every note lasts regardless of holds (drums); 0 uses gate.
    bool track_cutoff = false;  ///< Scales the filter with the note's pitch, as real instruments brighten.
    int echoes = 0;          ///< Repeats of each note, each echo_gain quieter.
    float echo_gain = 0.35f;
    float echo_steps = 3;    ///< Delay of each repeat, in steps.
};

struct Track {
    Instrument instrument{};
    std::string_view pattern{};
    int steps_per_token = 1;  ///< 16 writes a chord track as one token a bar. [Limit: > 0]
};

struct Song {
    float bpm = 120;
    int steps_per_beat = 4;
    int steps = 64;          ///< Length of the loop.
    float peak = 0.6f;       ///< Level of the loudest sample after mixing.
    std::vector<Track> tracks{};
};

std::vector<float> render(const Song& song, Noise& noise);

}  // namespace qs::synth
