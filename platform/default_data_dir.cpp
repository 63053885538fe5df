#include "platform/default_data_dir.h"

#include <SDL.h>

#include "engine/core/log.h"

namespace qs::platform {

std::filesystem::path default_data_dir() {
    // SDL_GetPrefPath needs no SDL_Init, so tools and the headless runner can use it too.
    if (char* pref = SDL_GetPrefPath("quietstep", "Quietstep")) {
        std::filesystem::path dir(pref);
        SDL_free(pref);
        return dir;
    }
    std::filesystem::path fallback = std::filesystem::current_path() / "quietstep-data";
    Log::warning(std::string("Settings: no per-user data directory (") + SDL_GetError() + "); using " +
                 fallback.string());
    std::error_code ec;
    std::filesystem::create_directories(fallback, ec);
    return fallback;
}

}  // namespace qs::platform
