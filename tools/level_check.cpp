// level-check: the level designers' validator.
//
//   level-check [--content DIR] [FILE...]
//
// Without files it checks everything the game ships: every scene of the build, every
// level and every solution. Problems are printed as file:line: message; the exit
// status is 1 when there is any.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/validate.h"

#ifndef QS_DEFAULT_CONTENT_DIR
#define QS_DEFAULT_CONTENT_DIR "content"
#endif

int main(int argc, char** argv) {
    std::string content = QS_DEFAULT_CONTENT_DIR;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) content = argv[++i];
        else if (a == "--help" || a == "-h") {
            std::puts("usage: level-check [--content DIR] [FILE...]");
            return 0;
        } else files.push_back(a);
    }
    std::vector<std::string> problems;
    int scenes = 0, levels = 0, solutions = 0;
    if (files.empty()) {
        auto r = qs::tools::validate_content(content);
        problems = r.problems;
        scenes = r.scenes;
        levels = r.levels;
        solutions = r.solutions;
    } else {
        for (const auto& f : files) {
            auto r = qs::tools::validate_file(content, f);
            problems.insert(problems.end(), r.problems.begin(), r.problems.end());
            scenes += r.scenes;
            levels += r.levels;
            solutions += r.solutions;
        }
    }
    for (const auto& p : problems) std::printf("%s\n", p.c_str());
    std::fprintf(stderr, "level-check: %d scenes, %d levels, %d solutions, %zu problems\n", scenes, levels, solutions,
                 problems.size());
    return problems.empty() ? 0 : 1;
}
