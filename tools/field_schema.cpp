// field-schema: the fields every component type declares, as data may set them.
//
//   field-schema [TYPE...]      a table of each type's fields (all types without names)
//   field-schema --dictionary   the names the fuzzing dictionaries carry
//                               (tests/fuzz/dict/*.dict, between their name markers)
//   field-schema --update FILE...  rewrites those names in each dictionary file that
//                               has the markers

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/register.h"
#include "tools/schema.h"

int main(int argc, char** argv) {
    qs::Log::set_echo(false);
    qs::game::register_game_components();
    const auto schemas = qs::tools::registered_schemas();
    std::vector<std::string> types;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--dictionary") {
            std::fputs(qs::tools::dictionary_names(schemas).c_str(), stdout);
            return 0;
        }
        if (a == "--update") {
            const std::string names = qs::tools::dictionary_names(schemas);
            for (int j = i + 1; j < argc; ++j) {
                std::ostringstream text;
                text << std::ifstream(argv[j], std::ios::binary).rdbuf();
                auto updated = qs::tools::with_dictionary_names(text.str(), names);
                if (!updated) {
                    std::fprintf(stderr, "field-schema: %s has no name markers; left as it is\n", argv[j]);
                    continue;
                }
                std::ofstream(argv[j], std::ios::binary) << *updated;
            }
            return 0;
        }
        if (a == "--help" || a == "-h") {
            std::puts("usage: field-schema [--dictionary | --update DICT...] [TYPE...]");
            return 0;
        }
        types.push_back(a);
    }
    int shown = 0;
    for (const auto& s : schemas) {
        bool wanted = types.empty();
        for (const auto& t : types) wanted = wanted || t == s.type;
        if (!wanted) continue;
        std::printf("%s### %s\n\n%s", shown++ ? "\n" : "", s.type.c_str(), qs::tools::schema_table(s).c_str());
    }
    if (shown < static_cast<int>(types.size())) {
        std::fprintf(stderr, "field-schema: some of the types named are not registered\n");
        return 1;
    }
    return 0;
}
