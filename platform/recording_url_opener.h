#pragma once
// Opens nothing; remembers every address, for tests and headless runs.

#include <string>
#include <vector>

#include "platform/url_opener.h"

namespace qs::platform {

class RecordingUrlOpener final : public UrlOpener {
public:
    void open(std::string_view url) override {
        trace_url(url);
        opened_.emplace_back(url);
    }
    const std::vector<std::string>& opened() const { return opened_; }

private:
    std::vector<std::string> opened_;
};

}  // namespace qs::platform
