#include <cstdio>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const auto& a : args)
        if (a == "--help" || a == "-h") {
            std::fputs(qs::app::usage(), stdout);
            return 0;
        }
    std::string error;
    auto options = qs::app::parse_options(args, error);
    if (!options) {
        std::fprintf(stderr, "quietstep: %s\n%s", error.c_str(), qs::app::usage());
        return 2;
    }
    qs::app::Runner runner(*options);
    return runner.run();
}
