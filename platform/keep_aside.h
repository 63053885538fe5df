#pragma once
// Moving a damaged database out of the way without losing it: the file and its
// -wal, -shm and -journal companions are renamed together, so the kept copy still
// opens with whatever its log held.

#include <filesystem>
#include <optional>
#include <string>

namespace qs::platform {

// Renames file to "<file>.corrupt-<local time>" (with a counter if that name is
// taken) and its companions alike. Returns the kept name, or nullopt with the
// reason in error when the main file could not be renamed. A companion that cannot
// be renamed is removed (left beside a fresh file it would be read into it) and
// noted in error even though the call succeeds.
std::optional<std::filesystem::path> keep_aside(const std::filesystem::path& file, std::string& error);

}  // namespace qs::platform
