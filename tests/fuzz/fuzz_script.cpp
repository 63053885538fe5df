// Input scripts: every line is a time and a command; anything else is refused.

#include <cstdint>
#include <string>
#include <vector>

#include "app/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    qs::app::parse_script(std::string(reinterpret_cast<const char*>(data), size), "fuzz.script", errors);
    return 0;
}
