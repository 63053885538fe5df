/*
 * Renders a song into one buffer exactly as long as its loop. Each track's pattern is split into
 * tokens and repeated over the song's steps; a note or hit token becomes copies of the
 * instrument's tone with start, length and pitch filled in, all added to the same buffer. The
 * level is set once, after the last track.
 */
#include "engine/audio/sequencer.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"

namespace qs::synth {
namespace {

struct Hit {
    float midi;  ///< Negative for a hit at the instrument's own pitch.
    float gain;
};

// Parses one note token such as "C#4" or "Eb2"; negative if it is not a note.
float parse_note(std::string_view token) {
    // Semitones above C, since octaves start there; hence A is 9.
    static constexpr int semitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (token.size() < 2 || token[0] < 'A' || token[0] > 'G') return -1;
    int value = semitone[token[0] - 'A'];
    std::size_t i = 1;
    if (token[i] == '#') {
        ++value;
        ++i;
    } else if (token[i] == 'b') {
        --value;
        ++i;
    }
    if (i + 1 != token.size() || token[i] < '0' || token[i] > '9') return -1;
    // C#4 gives 1 + 12 * 5 = 61. The lowest note, Cb0, gives 11, so -1 is free to mean failure.
    return static_cast<float>(value + 12 * (token[i] - '0' + 1));
}

// Empty parts are dropped, so doubled spaces add no steps. The views point into text, which must
// outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    while (begin <= text.size()) {
        const std::size_t end = std::min(text.find(separator, begin), text.size());
        if (end > begin) parts.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return parts;
}

std::vector<Hit> parse_hits(std::string_view token) {
    if (token == "x") return {{-1, 1.0f}};
    if (token == "o") return {{-1, 0.5f}};
    std::vector<Hit> hits;
    for (std::string_view part : split(token, '+')) {
        const float midi = parse_note(part);
        if (midi < 0) {
            // A typo in a pattern should be loud in the log, not a crash.
            Log::warning(std::string("Sequencer: unknown token \"") + std::string(token) + "\"");
            // One bad part silences the whole token, its valid notes included.
            return {};
        }
        hits.push_back({midi, 1.0f});
    }
    return hits;
}

void play_note(std::vector<float>& out, const Instrument& instrument, const Hit& hit, float start, float length,
               float step_seconds, Noise& noise) {
    Tone tone = instrument.tone;
    tone.start = start;
    tone.length = instrument.fixed_length > 0 ? instrument.fixed_length : length * instrument.gate;
    if (hit.midi >= 0) {
        const float hz = note_hz(hit.midi);
        if (instrument.track_cutoff) {
            // The ratio needs the template's pitch, so tone.freq is overwritten last. A 220 Hz
            // template played at 440 Hz doubles its cutoff.
            tone.cutoff *= hz / tone.freq;
            if (tone.cutoff_end > 0) tone.cutoff_end *= hz / tone.freq;
        }
        if (tone.freq_end > 0) tone.freq_end *= hz / tone.freq;
        tone.freq = hz;
    }
    tone.gain *= hit.gain;
    // Pass 0 is the note itself. With echo_gain 0.35, two echoes sound at 0.35 and 0.1225 of its
    // gain.
    for (int echo = 0; echo <= instrument.echoes; ++echo) {
        add(out, tone, noise, /*wrap=*/true);
        tone.start += instrument.echo_steps * step_seconds;
        tone.gain *= instrument.echo_gain;
    }
}

}  // namespace

std::vector<float> render(const Song& song, Noise& noise) {
    // 120 bpm with 4 steps a beat gives 0.125 s, so 64 steps last 8 s.
    const float step_seconds = 60.0f / (song.bpm * static_cast<float>(song.steps_per_beat));
    std::vector<float> out = silence(step_seconds * static_cast<float>(song.steps));

    for (const Track& track : song.tracks) {
        const std::vector<std::string_view> tokens = split(track.pattern, ' ');
        if (tokens.empty()) continue;
        const int spread = std::max(1, track.steps_per_token);
        const int slots = song.steps / spread;
        const auto token_at = [&](int slot) { return tokens[static_cast<std::size_t>(slot) % tokens.size()]; };
        for (int slot = 0; slot < slots; ++slot) {
            const std::string_view token = token_at(slot);
            // A hold seen here was already counted into the note before it, or has no note to
            // extend.
            if (token == "." || token == "-") continue;
            // "A3 . . -" holds for 3 slots. Holds run on into the pattern's repeat but stop at the
            // song's end.
            int held = 1;
            while (slot + held < slots && token_at(slot + held) == ".") ++held;
            const float start = step_seconds * static_cast<float>(slot * spread);
            const float length = step_seconds * static_cast<float>(held * spread);
            for (const Hit& hit : parse_hits(token)) {
                play_note(out, track.instrument, hit, start, length, step_seconds, noise);
            }
        }
    }
    // Scaling the finished sum keeps the balance between tracks.
    normalize(out, song.peak);
    return out;
}

}  // namespace qs::synth
