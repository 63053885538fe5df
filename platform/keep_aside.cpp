/*
 * Moves a database and its companions to one free name stamped with the local time. The main file
 * goes first, and its failure ends the call; companion failures are only noted, because by then
 * the main file has already moved.
 */
#include "platform/keep_aside.h"

#include <ctime>

namespace qs::platform {
namespace {

constexpr const char* companions[] = {"-wal", "-shm", "-journal"};

std::string local_stamp() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &parts);
    return buf;
}

std::filesystem::path with_suffix(const std::filesystem::path& p, const char* suffix) {
    auto out = p;
    out += suffix;
    return out;
}

bool name_taken(const std::filesystem::path& p) {
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as taken.
    if (std::filesystem::exists(std::filesystem::symlink_status(p, ec))) return true;
    // A leftover companion blocks the name too, since renaming onto it would replace it.
    for (const char* c : companions)
        if (std::filesystem::exists(std::filesystem::symlink_status(with_suffix(p, c), ec))) return true;
    return false;
}

}  // namespace

std::optional<std::filesystem::path> keep_aside(const std::filesystem::path& file, std::string& error) {
    std::filesystem::path base = file;
    base += ".corrupt-";
    base += local_stamp();
    std::filesystem::path kept = base;
    // Two bad starts within one second must not overwrite the first kept copy.
    for (int n = 2; name_taken(kept); ++n) {
        // Rebuilt from base so counters do not pile up: "-2" is followed by "-3", not "-2-3".
        kept = base;
        kept += "-";
        kept += std::to_string(n);
    }
    std::error_code ec;
    std::filesystem::rename(file, kept, ec);
    if (ec) {
        // Nothing has moved yet, so the file and its companions are still together.
        error = ec.message();
        return std::nullopt;
    }
    for (const char* c : companions) {
        auto from = with_suffix(file, c);
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        // A stale -shm or -wal left behind would be read together with the fresh file.
        std::filesystem::rename(from, with_suffix(kept, c), ec);
        if (ec) {
            // Appended, so notes on several companions add up; pass in an empty error to read only
            // this call's notes.
            error += "could not keep " + from.string() + " (" + ec.message() + "), removed it; ";
            std::filesystem::remove(from, ec);
        }
    }
    return kept;
}

}  // namespace qs::platform
