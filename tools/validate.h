#pragma once
// Checks the game's data the way a level designer needs it checked: every scene of
// the build, every level and every solution script, with each problem reported as
// file:line: message.

#include <string>
#include <vector>

namespace qs::tools {

struct Report {
    std::vector<std::string> problems;
    int scenes = 0, levels = 0, solutions = 0;
    bool ok() const { return problems.empty(); }
};

// content_dir: the content folder (with build.list, scenes/, levels/).
Report validate_content(const std::string& content_dir);
// One level file or scene file by itself (paths relative to the content folder).
Report validate_file(const std::string& content_dir, const std::string& file);

}  // namespace qs::tools
