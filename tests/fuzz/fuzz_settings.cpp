// The settings file as found on disk: whatever bytes are there, the store opens, every
// typed read answers (a value or absent) and writes still work.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "platform/sqlite_settings_store.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qs::Log::set_echo(false);
    static const fs::path dir = fs::temp_directory_path() / ("qs-fuzz-settings-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    {
        std::ofstream out(dir / "settings.db", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    auto store = qs::platform::SqliteSettingsStore::open(dir);
    for (const char* key : {"Level", "Coins", "CurrentSelectedLevel", "SoundVolume", "LastRewardTime", ""}) {
        (void)store->get_int(key);
        (void)store->get_float(key);
        (void)store->get_string(key);
        (void)store->has_key(key);
    }
    store->set_int("Level", 3);
    (void)store->get_int("Level");
    store.reset();
    fs::remove_all(dir);
    return 0;
}
