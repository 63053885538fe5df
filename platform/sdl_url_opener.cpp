/*
 * Checks an address and hands it to a launcher, by default SDL_OpenURL. Refusals and launch
 * failures end as log warnings, since open() returns nothing to its caller.
 */
#include "platform/sdl_url_opener.h"

#include <SDL.h>

#include <string>

#include "engine/core/log.h"

namespace qs::platform {
namespace {

// prefix must be given in lower case, as only text is folded.
bool starts_with_nocase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool is_web_address(std::string_view url) {
    std::size_t rest;
    if (starts_with_nocase(url, "https://")) rest = 8;
    else if (starts_with_nocase(url, "http://")) rest = 7;
    else return false;
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    // Read as unsigned so that bytes above 0x7f, as in UTF-8 text, are not taken for control
    // characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}

SdlUrlOpener::SdlUrlOpener() : launch_([](const char* url) { return SDL_OpenURL(url); }) {}

void SdlUrlOpener::open(std::string_view url) {
    // Traced before the check, so refused addresses are traced too.
    trace_url(url);
    if (!is_web_address(url)) {
        Log::warning("Url: refused to open \"" + std::string(url) + "\": only http and https addresses are opened");
        return;
    }
    // A string_view need not end in a NUL, which the launcher relies on.
    std::string terminated(url);
    if (launch_(terminated.c_str()) != 0) {
        Log::warning("Url: could not open " + terminated + " (" + SDL_GetError() + ")");
    }
}

}  // namespace qs::platform
