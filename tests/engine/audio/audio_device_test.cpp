#include "engine/audio/audio_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/mixer.h"
#include "engine/core/log.h"
#include "tests/engine/audio/offline_render.h"

namespace qs {
namespace {

// Sets SDL_AUDIODRIVER for one test and puts the old value back.
class DriverOverride {
public:
    explicit DriverOverride(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverOverride() {
        if (old_) {
            setenv("SDL_AUDIODRIVER", old_->c_str(), 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
    }
    DriverOverride(const DriverOverride&) = delete;
    DriverOverride& operator=(const DriverOverride&) = delete;

private:
    std::optional<std::string> old_;
};

TEST(AudioDevice, OpensTheDummyDriverHeadless) {
    DriverOverride driver("dummy");
    Mixer mixer;
    AudioDevice device(mixer, {.buffer_frames = 256});
    EXPECT_TRUE(device.is_open());
    EXPECT_GT(device.buffer_frames(), 0);
}

TEST(AudioDevice, WithoutADriverWarnsAndTheMixerStillWorks) {
    DriverOverride driver("no_such_driver");
    LogCapture log;
    Log::set_echo(false);
    Mixer mixer;
    {
        AudioDevice device(mixer);
        EXPECT_FALSE(device.is_open());
        EXPECT_EQ(device.buffer_frames(), 0);
    }
    Log::set_echo(true);
    const auto warned = std::any_of(log.lines().begin(), log.lines().end(), [](const LogCapture::Line& line) {
        return line.level == LogLevel::warning && line.text.starts_with("Audio: ") &&
               line.text.find("no_such_driver") != std::string::npos;
    });
    EXPECT_TRUE(warned);

    const VoiceId id = mixer.play(test::constant_clip(100, 0.5f));
    EXPECT_EQ(test::sounding_frames(test::render_left(mixer, 200)), 100);
    EXPECT_FALSE(mixer.is_playing(id));
}

TEST(AudioDevice, ReopensAfterClosing) {
    DriverOverride driver("dummy");
    Mixer mixer;
    for (int i = 0; i < 3; ++i) {
        AudioDevice device(mixer);
        EXPECT_TRUE(device.is_open()) << "attempt " << i;
    }
}

// The audio thread mixes while the main thread keeps changing voices; run under the
// sanitizers this is what would catch a race on the voice table or a freed clip.
TEST(AudioDevice, ControlCallsWhileTheCallbackRuns) {
    DriverOverride driver("dummy");
    Mixer mixer;
    AudioDevice device(mixer, {.buffer_frames = 64});
    ASSERT_TRUE(device.is_open());
    std::vector<VoiceId> ids;
    for (int i = 0; i < 3000; ++i) {
        // Fresh clips, so that the mixer drops the last reference to many of them.
        ids.push_back(mixer.play(test::constant_clip(64 + i % 200, 0.1f), 0.5f, 1.0f + (i % 3), i % 7 == 0));
        if (i % 3 == 0) mixer.stop(ids[static_cast<std::size_t>(i / 2)]);
        if (i % 5 == 0) mixer.set_volume(ids.back(), 0.2f);
        if (i % 11 == 0) mixer.set_pitch(ids.back(), 0.5f);
        (void)mixer.is_playing(ids[static_cast<std::size_t>(i / 3)]);
        if (i % 500 == 0) mixer.set_master_volume(i % 1000 == 0 ? 0.0f : 1.0f);
    }
    mixer.stop_all();
    EXPECT_EQ(mixer.playing_count(), 0);
}

}  // namespace
}  // namespace qs
