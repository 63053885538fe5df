#pragma once
// Where the game keeps its settings when --data-dir is not given: the per-user data
// directory of the platform ($XDG_DATA_HOME/quietstep/Quietstep/ on Linux).

#include <filesystem>

namespace qs::platform {

// Creates the directory. If the platform gives none (no home directory), falls back
// to "quietstep-data" under the working directory and logs a warning.
std::filesystem::path default_data_dir();

}  // namespace qs::platform
