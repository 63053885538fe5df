#include "game/core/services.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace qs::game {

template <class T>
static T& require(const Component& from, const char* what) {
    if (T* s = from.world().service<T>()) return *s;
    // A missing service is a set-up fault of the program, not of the game's data.
    Log::error(std::string("The ") + what + " service was not provided to the world");
    std::abort();
}

platform::SettingsStore& stored_settings(const Component& from) { return require<platform::SettingsStore>(from, "settings"); }
platform::Ads& ads(const Component& from) { return require<platform::Ads>(from, "ads"); }
platform::UrlOpener& url_opener(const Component& from) { return require<platform::UrlOpener>(from, "URL opener"); }
platform::Clock& device_clock(const Component& from) { return require<platform::Clock>(from, "clock"); }

}  // namespace qs::game
