#pragma once
// A world that can take the game's data without a window, audio device or network,
// built once per fuzzing process: inputs are loaded into fresh scenes of it.

#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene_file.h"
#include "engine/core/world.h"
#include "game/register.h"
#include "platform/fake_ads.h"
#include "platform/memory_settings_store.h"
#include "platform/recording_url_opener.h"

namespace qs::fuzz {

struct FuzzWorld {
    platform::MemorySettingsStore settings;
    platform::FakeAds ads{settings};
    platform::RecordingUrlOpener urls;
    World world;

    FuzzWorld() {
        Log::set_echo(false);
        set_content_root(QS_FUZZ_CONTENT_DIR);
        game::register_game_components();
        world.set_service<platform::SettingsStore>(&settings);
        world.set_service<platform::Ads>(&ads);
        world.set_service<platform::UrlOpener>(&urls);
    }

    // Never destroyed: the process ends inside libFuzzer's exit, after the engine's own
    // statics (the handle table among them) may already be gone.
    static FuzzWorld& get() {
        static FuzzWorld& w = *new FuzzWorld;
        return w;
    }
};

inline std::string as_text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace qs::fuzz
