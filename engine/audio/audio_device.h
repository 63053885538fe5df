#pragma once
// Connects a Mixer to the sound card through SDL2: float stereo at 44100 Hz, with
// SDL's audio thread pulling each buffer straight from Mixer::mix.
//
// Headless runs use SDL_AUDIODRIVER=dummy (or disk). When no device can be opened the
// game goes on in silence: a warning is logged, is_open() is false, and the mixer
// still works for anyone who renders it offline.

#include <cstdint>

namespace qs {

class Mixer;

struct AudioDeviceDef {
    int buffer_frames = 512;  ///< Frames per callback; latency is this / 44100 s. [Limit: power of two]
};

class AudioDevice {
public:
    /// The mixer must outlive the device.
    explicit AudioDevice(Mixer& mixer, AudioDeviceDef def = {});
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    bool is_open() const { return device_ != 0; }
    /// Frames per callback that SDL actually granted; 0 when closed.
    int buffer_frames() const { return buffer_frames_; }

private:
    static void callback(void* user, std::uint8_t* stream, int bytes);

    Mixer& mixer_;
    std::uint32_t device_ = 0;
    int buffer_frames_ = 0;
    bool subsystem_ = false;
};

}  // namespace qs
