#pragma once
// Handing a web address to the system: privacy policy, terms, rate-us, store pages.
// Implementations call trace_url first, so every address handed over shows in the
// trace whether or not it is opened.

#include <string_view>

namespace qs::platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(std::string_view url) = 0;

protected:
    static void trace_url(std::string_view url);
};

}  // namespace qs::platform
