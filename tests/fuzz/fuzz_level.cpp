// Level files: header, floor plan and objects. A level either loads (walls, floors,
// navigation sources and all) or is refused with file:line.

#include "game/level/level_file.h"
#include "tests/fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& fw = qs::fuzz::FuzzWorld::get();
    qs::LoadErrors errors;
    auto level = qs::game::load_level(fw.world, qs::fuzz::as_text(data, size), "fuzz.level", errors);
    return 0;
}
