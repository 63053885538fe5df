#pragma once
// The software mixer: a fixed pool of voices, each playing one mono clip at its own
// volume and pitch, summed into interleaved stereo float frames.
//
// Control calls (play, stop, set_*) come from the game's main thread; mix() runs on
// SDL's audio thread, or on the caller's thread when rendering offline (tests, the
// headless runner). One std::mutex guards the voice table. We chose it over
// SDL_LockAudioDevice because the mixer must work with no device at all, and the
// lock belongs with the data it guards; over a spin lock because the main thread may
// wait for a whole buffer's mix, which is too long to spin through. Inside the lock
// nothing allocates or frees: clips whose voices ended are released by the next
// control call, outside the lock, never on the audio thread.

#include <array>
#include <cstdint>
#include <mutex>

#include "engine/audio/audio_clip.h"
#include "engine/audio/voice_id.h"

namespace qs {

class Mixer {
public:
    static constexpr int max_voices = 32;
    static constexpr float min_pitch = 1.0f / 16;  ///< Pitch limits; requests outside are clamped.
    static constexpr float max_pitch = 16.0f;
    static constexpr int ramp_frames = 128;        ///< Length of volume changes and stop fades.

    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    /// Starts clip from its first sample. volume in [0, 1], pitch is a playback-rate
    /// factor (2 = an octave up and half as long). When every voice is busy the oldest
    /// non-looping one is cut off; if all are looping, nothing plays and the null id is
    /// returned. A null or empty clip also gives the null id.
    VoiceId play(ClipPtr clip, float volume = 1.0f, float pitch = 1.0f, bool loop = false);

    /// Fades the voice out over ramp_frames. Ids that are stale or null are ignored.
    void stop(VoiceId id);
    void stop_all();

    /// False once the voice ended, was stopped or lost its slot.
    bool is_playing(VoiceId id) const;
    void set_volume(VoiceId id, float volume);
    void set_pitch(VoiceId id, float pitch);
    void set_loop(VoiceId id, bool loop);

    /// Scales the whole output; 0 gives exact silence from the next mix() on. Not
    /// ramped, so a pause mutes at once.
    void set_master_volume(float volume);
    float master_volume() const;

    /// Voices that are playing and not fading out after stop().
    int playing_count() const;

    /// Overwrites frames * 2 floats (left, right, left, ...) with the next stretch of
    /// the mix. Never allocates; safe to call from the audio thread.
    void mix(float* stereo_out, int frames);

private:
    static constexpr int chunk_frames = 256;

    // What mix() touches, kept small and apart from the owning pointers below.
    struct Voice {
        const float* samples = nullptr;
        std::int64_t size = 0;
        double position = 0;       ///< In clip samples; fractional between two of them.
        float pitch = 1;
        float gain = 0;            ///< Applied now; moves towards target.
        float target = 0;
        float gain_step = 0;       ///< Per frame while ramp_left > 0.
        int ramp_left = 0;
        std::uint64_t serial = 0;  ///< Start order, for choosing whom to cut off.
        std::uint16_t generation = 0;
        bool active = false;
        bool loop = false;
        bool stopping = false;
    };

    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;
    int pick_slot() const;
    static void retire(Voice& voice);
    static void ramp_to(Voice& voice, float target);
    static void render(Voice& voice, float* mono, int frames);
    void release_idle(std::array<ClipPtr, max_voices>& graveyard);

    mutable std::mutex mutex_;
    std::array<Voice, max_voices> voices_{};
    std::array<ClipPtr, max_voices> owners_{};
    std::array<float, chunk_frames> mono_{};
    float master_ = 1.0f;
    std::uint64_t next_serial_ = 1;
};

}  // namespace qs
