#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/mixer.h"
#include "engine/core/log.h"

namespace qs {

AudioDevice::AudioDevice(Mixer& mixer, AudioDeviceDef def) : mixer_(mixer) {
    // Reference-counted by SDL, so this coexists with whoever else initialised SDL.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::warning(std::string("Audio: no audio driver, playing silently (") + SDL_GetError() + ")");
        return;
    }
    subsystem_ = true;

    SDL_AudioSpec want{};
    want.freq = audio_sample_rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(def.buffer_frames);
    want.callback = &AudioDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No allowed changes: SDL converts for us if the hardware wants another format,
    // so the mixer only ever sees float stereo at our rate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::warning(std::string("Audio: could not open a device, playing silently (") + SDL_GetError() + ")");
        return;
    }
    buffer_frames_ = have.samples;
    SDL_PauseAudioDevice(device_, 0);
}

AudioDevice::~AudioDevice() {
    // Closing waits for a running callback, so the mixer is never touched afterwards.
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioDevice::callback(void* user, std::uint8_t* stream, int bytes) {
    auto* self = static_cast<AudioDevice*>(user);
    self->mixer_.mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace qs
