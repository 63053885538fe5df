/*
 * Parses the arguments after the program's name; without options it exits with the parser's code,
 * else runs.
 */
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"

int main(int argc, char** argv) {
    int exit_code = 0;
    auto options = qs::app::options_from_command_line(std::vector<std::string>(argv + 1, argv + argc), exit_code);
    if (!options) return exit_code;
    qs::app::Runner runner(*options);
    return runner.run();
}
