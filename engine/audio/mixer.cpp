/*
 * Steps each voice through its clip with linear interpolation and sums the voices chunk by chunk.
 * Control calls edit the voice table under the mutex, and the sound changes when mix next runs
 * render over it. voices_ and owners_ run in parallel: the raw sample pointer in a voice stays
 * valid because owners_ holds the clip at the same index. A voice that ends keeps its owner until
 * a later play, stop or stop_all takes it out.
 */
#include "engine/audio/mixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/soft_clip.h"

namespace qs {
namespace {

float sanitize_volume(float volume) {
    // The comparison is false for NaN, which must not reach the mix either.
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

float sanitize_pitch(float pitch) {
    // NaN is unequal to itself and would pass through std::clamp, leaving render with a position
    // that is not a number.
    if (!(pitch == pitch)) return 1.0f;
    // The lower bound keeps the step above zero, so render can divide by it and moves forward; -2
    // becomes 1/16.
    return std::clamp(pitch, Mixer::min_pitch, Mixer::max_pitch);
}

std::uint16_t next_generation(std::uint16_t generation) {
    const auto next = static_cast<std::uint16_t>(generation + 1);
    return next == 0 ? 1 : next;  // 0 is reserved for the null id
}

}  // namespace

VoiceId Mixer::play(ClipPtr clip, float volume, float pitch, bool loop) {
    if (!clip || clip->samples.empty()) return {};
    // Declared before the lock so that clips die after it is released.
    std::array<ClipPtr, max_voices> graveyard;
    std::lock_guard lock(mutex_);
    release_idle(graveyard);
    const int slot = pick_slot();
    if (slot < 0) return {};

    Voice& voice = voices_[slot];
    graveyard[slot] = std::move(owners_[slot]);
    // The initialiser reads the old generation before the assignment, so ids of the slot's
    // previous voice no longer match. Gain equals target, so a clip starts at its full volume
    // without a ramp.
    voice = Voice{
        .samples = clip->samples.data(),
        .size = static_cast<std::int64_t>(clip->samples.size()),
        .position = 0,
        .pitch = sanitize_pitch(pitch),
        .gain = sanitize_volume(volume),
        .target = sanitize_volume(volume),
        .gain_step = 0,
        .ramp_left = 0,
        .serial = next_serial_++,
        .generation = next_generation(voice.generation),
        .active = true,
        .loop = loop,
        .stopping = false,
    };
    owners_[slot] = std::move(clip);
    return VoiceId{static_cast<std::uint16_t>(slot), voice.generation};
}

// A free slot wins at once, then the fading voice that started first, looping or not, then the
// oldest one-shot. With every slot busy, a fading voice of serial 9 is taken before a one-shot of
// serial 2. Returns -1 when all voices loop and none is fading.
int Mixer::pick_slot() const {
    int fading = -1;
    int oldest = -1;
    for (int i = 0; i < max_voices; ++i) {
        const Voice& v = voices_[i];
        if (!v.active) return i;
        // A voice fading out after stop() is nearly silent already: the cheapest victim.
        if (v.stopping && (fading < 0 || v.serial < voices_[fading].serial)) fading = i;
        if (!v.stopping && !v.loop && (oldest < 0 || v.serial < voices_[oldest].serial)) oldest = i;
    }
    return fading >= 0 ? fading : oldest;
}

void Mixer::release_idle(std::array<ClipPtr, max_voices>& graveyard) {
    for (int i = 0; i < max_voices; ++i) {
        if (!voices_[i].active && owners_[i]) graveyard[i] = std::move(owners_[i]);
    }
}

// Needs the mutex held, also while the pointer is in use. A fading voice is not found, so a later
// set_volume cannot undo a stop.
Mixer::Voice* Mixer::find(VoiceId id) {
    if (!id.valid() || id.slot >= max_voices) return nullptr;
    Voice& v = voices_[id.slot];
    return v.active && !v.stopping && v.generation == id.generation ? &v : nullptr;
}

const Mixer::Voice* Mixer::find(VoiceId id) const {
    return const_cast<Mixer*>(this)->find(id);
}

// Starts from the gain applied now, so a change in mid-ramp causes no jump. From 1 to 0 the step
// is -1/128 a frame.
void Mixer::ramp_to(Voice& voice, float target) {
    voice.target = target;
    voice.ramp_left = ramp_frames;
    voice.gain_step = (target - voice.gain) / ramp_frames;
}

void Mixer::retire(Voice& voice) {
    // Bumping the generation now makes every id of this voice stale at once, while
    // the fade still runs.
    voice.generation = next_generation(voice.generation);
    voice.stopping = true;
    ramp_to(voice, 0.0f);
}

void Mixer::stop(VoiceId id) {
    std::array<ClipPtr, max_voices> graveyard;
    std::lock_guard lock(mutex_);
    release_idle(graveyard);
    if (Voice* v = find(id)) retire(*v);
}

void Mixer::stop_all() {
    std::array<ClipPtr, max_voices> graveyard;
    std::lock_guard lock(mutex_);
    release_idle(graveyard);
    for (Voice& v : voices_) {
        if (v.active && !v.stopping) retire(v);
    }
}

bool Mixer::is_playing(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return find(id) != nullptr;
}

void Mixer::set_volume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) ramp_to(*v, sanitize_volume(volume));
}

void Mixer::set_pitch(VoiceId id, float pitch) {
    std::lock_guard lock(mutex_);
    // Not ramped: only the step changes, and the position carries on from where it is.
    if (Voice* v = find(id)) v->pitch = sanitize_pitch(pitch);
}

void Mixer::set_loop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    // Render looks at the flag at the clip's end, so a loop switched off plays its current round
    // out.
    if (Voice* v = find(id)) v->loop = loop;
}

void Mixer::set_master_volume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = sanitize_volume(volume);
}

float Mixer::master_volume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

int Mixer::playing_count() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& v) { return v.active && !v.stopping; }));
}

void Mixer::render(Voice& voice, float* mono, int frames) {
    const float* s = voice.samples;
    const std::int64_t size = voice.size;
    // Below this position both interpolation points lie inside the clip.
    const double inner_end = static_cast<double>(size - 1);
    const double step = voice.pitch;
    double pos = voice.position;
    float gain = voice.gain;

    int done = 0;
    while (done < frames) {
        int span = frames - done;
        const bool ramping = voice.ramp_left > 0;
        // A span never crosses the end of a ramp, so one gain step holds for all of it.
        if (ramping) span = std::min(span, voice.ramp_left);
        const float gain_step = ramping ? voice.gain_step : 0.0f;

        // Flooring keeps the last frame of the span a full step short of inner_end, far
        // more margin than the rounding of pos could eat.
        const double room = pos < inner_end ? std::floor((inner_end - pos) / step) : 0.0;
        // With 100 samples, pitch 2 and position 90, room is floor(9 / 2) = 4: the loop reads at
        // 90, 92, 94 and 96, and s[i + 1] stays inside. Position 98 is left to the edge case
        // below, one frame at a time.
        const int fast = static_cast<int>(std::min<double>(span, room));
        for (int k = 0; k < fast; ++k) {
            const auto i = static_cast<std::int64_t>(pos);
            const float frac = static_cast<float>(pos - static_cast<double>(i));
            const float a = s[i];
            mono[done + k] += (a + (s[i + 1] - a) * frac) * gain;
            pos += step;
            gain += gain_step;
        }
        int rendered = fast;

        if (fast == 0) {
            // The edge of the clip: wrap or end, and interpolate across the seam.
            auto i = static_cast<std::int64_t>(pos);
            if (i >= size) {
                if (!voice.loop) {
                    voice.active = false;
                    break;
                }
                // One step can pass the end by more than a whole clip, so a single subtraction
                // would not do: 10 samples at pitch 16 go from 9 to 25, which wraps to 5.
                pos = std::fmod(pos, static_cast<double>(size));
                i = static_cast<std::int64_t>(pos);
            }
            const float frac = static_cast<float>(pos - static_cast<double>(i));
            const float a = s[i];
            // The last sample blends into the first when looping, otherwise into silence.
            const float b = i + 1 < size ? s[i + 1] : (voice.loop ? s[0] : 0.0f);
            mono[done] += (a + (b - a) * frac) * gain;
            pos += step;
            gain += gain_step;
            rendered = 1;
        }

        done += rendered;
        if (ramping) {
            voice.ramp_left -= rendered;
            if (voice.ramp_left == 0) {
                gain = voice.target;  // lands exactly, whatever the rounding on the way
                if (voice.stopping && gain == 0.0f) {
                    voice.active = false;
                    break;
                }
            }
        }
    }
    voice.position = pos;
    voice.gain = gain;
}

void Mixer::mix(float* stereo_out, int frames) {
    // Held for the whole buffer, so a control call takes effect between two mix calls. It also
    // guards mono_, the scratch buffer all chunks share.
    std::lock_guard lock(mutex_);
    int done = 0;
    while (done < frames) {
        const int n = std::min(chunk_frames, frames - done);
        std::fill_n(mono_.begin(), n, 0.0f);
        for (Voice& v : voices_) {
            if (v.active) render(v, mono_.data(), n);
        }
        float* out = stereo_out + 2 * done;
        for (int k = 0; k < n; ++k) {
            // Voices add up without scaling, so the sum can pass 1; the master volume is applied
            // before soft_clip shapes it.
            const float sample = soft_clip(mono_[k] * master_);
            out[2 * k] = sample;
            out[2 * k + 1] = sample;
        }
        done += n;
    }
}

}  // namespace qs
