#include "engine/audio/audio_source.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace qs {

namespace {
constexpr int kRate = 44100;
}

// The bank is the same every time it is built, so one process builds it once.
AudioSystem::AudioSystem(bool open_device, bool synthesise_music) : bank_(SoundBank::shared()) {
    if (open_device) device_ = std::make_unique<AudioDevice>(mixer_);
    audible_ = synthesise_music || device_open();
    // Even when the card fails to open, a windowed run plays its sound effects.
    warm_up_after_first_frame_ = open_device;
    scratch_.resize(2 * 4096);
}

AudioSystem::~AudioSystem() {
    warmer_.stop();  // waits for at most the clip being made
    device_.reset();
    mixer_.stop_all();
}

void AudioSystem::warm_up() {
    if (warming_started_) return;
    warming_started_ = true;
    // Music nobody hears is silence, made when asked.
    warmer_.start([&bank = bank_, audible = audible_, next = std::size_t{0}]() mutable { return bank.make_next(audible, next); });
}

void AudioSystem::wait_for_warm_up() {
    warmer_.finish();
}

ClipPtr AudioSystem::clip(const AudioClipRef& ref) const { return bank_.clip(ref.name, audible_); }

void AudioSystem::after_update(World& world, double) {
    // The second frame's update: the first has been drawn by then.
    if (warm_up_after_first_frame_ && ++frames_ == 2) warm_up();
    warmer_.pump();
    mixer_.set_master_volume(world.volume());
    if (device_open()) return;
    // No sound card: mix into the void at the real rate, so voices end on time.
    pending_frames_ += world.unscaled_delta_time() * kRate;
    while (pending_frames_ >= 1) {
        int n = static_cast<int>(std::min<double>(pending_frames_, static_cast<double>(scratch_.size() / 2)));
        mixer_.mix(scratch_.data(), n);
        pending_frames_ -= n;
    }
}

void AudioSource::fields(Fields& f) {
    QS_SETTING(f, clip);
    QS_SETTING(f, volume, .min = 0, .max = 1);
    QS_SETTING(f, pitch, .min = 0);
    QS_SETTING(f, loop);
    QS_SETTING(f, playOnAwake);
}

void AudioSource::awake() {
    if (playOnAwake) Play();
}

void AudioSource::on_destroy() {
    if (AudioSystem* a = AudioSystem::of(world())) a->mixer().stop(voice_);
}

void AudioSource::Play() {
    AudioSystem* a = AudioSystem::of(world());
    if (!a) {
        started_without_system_ = true;
        return;
    }
    a->mixer().stop(voice_);
    ClipPtr c = a->clip(clip);
    if (!c) {
        if (!clip.empty()) Log::warning("AudioSource on '" + object().name() + "': no clip '" + clip.name + "'");
        voice_ = {};
        return;
    }
    voice_ = a->mixer().play(c, volume, pitch, loop);
}

void AudioSource::Stop() {
    started_without_system_ = false;
    if (AudioSystem* a = AudioSystem::of(world())) a->mixer().stop(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    AudioSystem* a = AudioSystem::of(world());
    if (!a) return started_without_system_;
    return a->mixer().is_playing(voice_);
}

void AudioSource::set_volume(float v) {
    volume = v;
    if (AudioSystem* a = AudioSystem::of(world())) a->mixer().set_volume(voice_, v);
}

void AudioSource::set_pitch(float p) {
    pitch = p;
    if (AudioSystem* a = AudioSystem::of(world())) a->mixer().set_pitch(voice_, p);
}


QS_REGISTER_COMPONENT(AudioSource)

}  // namespace qs
