#pragma once
// Audio sources and the world's audio system: a source plays one clip of the sound
// bank by name at its volume, pitch and loop setting; the system owns the mixer, the
// bank and (in the windowed build) the sound card.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_bank.h"
#include "engine/core/background_job.h"
#include "engine/core/component.h"
#include "engine/core/world.h"

namespace qs {

// A clip of the sound bank, by name.
struct AudioClipRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const AudioClipRef&) const = default;
};

template <>
struct FieldTraits<AudioClipRef> {
    static constexpr FieldKind kind = FieldKind::text;
    static bool read(const Value& v, AudioClipRef& out, Fields& f) { return FieldTraits<std::string>::read(v, out.name, f); }
    static void write(Value& v, const AudioClipRef& in, Fields& f) { FieldTraits<std::string>::write(v, in.name, f); }
};

class AudioSystem : public WorldSystem {
public:
    // open_device: play through the sound card; otherwise the mixer is advanced
    // offline each frame, so that sounds still end when they should. Without a sound
    // card music is not synthesised (it loops, so silence times it the same) unless
    // synthesise_music asks for it.
    // A run with a sound card also makes every clip on a thread of its own once its
    // first frame is out (see warm_up): start-up stays free of synthesis, and no later
    // frame pays for a clip's first play.
    explicit AudioSystem(bool open_device, bool synthesise_music = false);
    ~AudioSystem() override;

    // Starts synthesising, in the background, every sound effect and then (for a run
    // somebody hears) every music loop not made yet; the first play of a clip still
    // being made waits for that clip only. Runs without a sound card do not call it
    // by themselves: they would make clips nobody hears. Calling it again does nothing.
    void warm_up();
    // Blocks until warm_up has made everything (benchmarks that want the
    // state a player finds after the menus).
    void wait_for_warm_up();

    Mixer& mixer() { return mixer_; }
    const SoundBank& bank() const { return bank_; }
    ClipPtr clip(const AudioClipRef& ref) const;
    bool device_open() const { return device_ && device_->is_open(); }

    void after_update(World& world, double scaled_dt) override;

    // The audio system of a world (its service), or nullptr.
    static AudioSystem* of(World& world) { return world.service<AudioSystem>(); }

private:
    Mixer mixer_;
    const SoundBank& bank_;
    std::unique_ptr<AudioDevice> device_;
    std::vector<float> scratch_;
    double pending_frames_ = 0;
    bool audible_ = false;
    bool warm_up_after_first_frame_ = false;
    bool warming_started_ = false;
    int frames_ = 0;
    BackgroundJob warmer_;
};

class AudioSource : public Component {
    QS_COMPONENT(AudioSource)
public:
    AudioClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;

    void fields(Fields& f) override;
    void awake() override;
    void on_destroy() override;

    // Plays from the beginning (a playing source restarts).
    void Play();
    void Stop();
    bool isPlaying() const;
    void set_volume(float v);
    void set_pitch(float p);

private:
    VoiceId voice_{};
    bool started_without_system_ = false;  ///< headless runs without audio: remember the state
};


}  // namespace qs
