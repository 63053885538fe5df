#pragma once
// Opens web addresses with SDL_OpenURL, which starts the system's handler from an
// argument vector, never through a shell. Only http and https get that far: an
// address from a downloaded file must not be able to name a local file or another
// app's scheme.

#include <functional>

#include "platform/url_opener.h"

namespace qs::platform {

// The check SdlUrlOpener makes: an http:// or https:// scheme (any case), a host, and
// no spaces or control characters.
bool is_web_address(std::string_view url);

class SdlUrlOpener final : public UrlOpener {
public:
    // Takes a NUL-terminated address and returns 0 on success, as SDL_OpenURL does;
    // tests swap it so that no browser starts.
    using Launcher = std::function<int(const char* url)>;

    SdlUrlOpener();
    explicit SdlUrlOpener(Launcher launcher) : launch_(std::move(launcher)) {}

    void open(std::string_view url) override;

private:
    Launcher launch_;
};

}  // namespace qs::platform
