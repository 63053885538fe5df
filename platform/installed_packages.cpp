#include "platform/installed_packages.h"

#include <fstream>
#include <system_error>

#include "engine/core/log.h"

namespace qs::platform {

std::optional<std::vector<std::string>> InstalledPackagesFile::list() {
    std::vector<std::string> names;
    if (dir_.empty()) return names;
    const std::filesystem::path file = dir_ / kFileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec) && !ec) return names;
    // A file that is there but cannot be read says nothing of what is installed: reading
    // it as "none" would advertise games the player has.
    auto unreadable = [&](const std::string& why) -> std::optional<std::vector<std::string>> {
        Log::warning("The installed-packages list " + file.string() + " cannot be read (" + why + ")");
        return std::nullopt;
    };
    if (ec) return unreadable(ec.message());
    if (!std::filesystem::is_regular_file(file, ec)) return unreadable("not a file");
    std::ifstream in(file);
    if (!in.is_open()) return unreadable("it does not open");
    std::string line;
    while (std::getline(in, line)) {
        const char* space = " \t\r";
        std::size_t a = line.find_first_not_of(space);
        if (a == std::string::npos) continue;
        std::size_t b = line.find_last_not_of(space);
        names.push_back(line.substr(a, b - a + 1));
    }
    if (in.bad()) return unreadable("a read failed");
    return names;
}

}  // namespace qs::platform
