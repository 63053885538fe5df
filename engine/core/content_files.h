#pragma once
// Where content files are, and reading one that data names.

#include <cstddef>
#include <string>

namespace qs {

// Where content files are looked up (relative paths in files are relative to it).
void set_content_root(std::string root);
const std::string& content_root();
std::string content_path(const std::string& relative);

// A path inside the content folder naming a file that is there (why not, otherwise).
bool content_file_exists(const std::string& file, std::string& why);

// Reads a file named in data: a path inside the content folder, of a size a scene or
// level could have. Anything else is refused with why, so a mistyped or hostile path
// (an absolute one, one climbing out with "..", a device that never ends) cannot make
// the game read what is not its content.
inline constexpr std::size_t kMostContentBytes = 8u * 1024 * 1024;
bool read_content(const std::string& file, std::string& out, std::string& why);

}  // namespace qs
