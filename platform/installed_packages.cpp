#include "platform/installed_packages.h"

#include <fstream>

namespace qs::platform {

std::optional<std::vector<std::string>> InstalledPackagesFile::list() {
    std::vector<std::string> names;
    if (dir_.empty()) return names;
    std::ifstream in(dir_ / kFileName);
    std::string line;
    while (std::getline(in, line)) {
        const char* space = " \t\r";
        std::size_t a = line.find_first_not_of(space);
        if (a == std::string::npos) continue;
        std::size_t b = line.find_last_not_of(space);
        names.push_back(line.substr(a, b - a + 1));
    }
    return names;
}

}  // namespace qs::platform
