// Level files: header, floor plan and objects. A level either loads (walls, floors,
// navigation sources and all) or is refused with file:line; one that loads is then
// played for a few frames, so that its navigation mesh is built and its bodies step:
// numbers that pass the loader must not hang, abort or overflow there either.

#include "engine/core/world.h"
#include "game/level/level_file.h"
#include "tests/fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& fw = qs::fuzz::FuzzWorld::get();
    qs::LoadErrors errors;
    auto level = qs::game::load_level(fw.world, qs::fuzz::as_text(data, size), "fuzz.level", errors);
    if (!level) return 0;
    qs::GameObject& placed = fw.world.place(std::move(level), nullptr);
    for (int i = 0; i < 3; ++i) fw.world.frame(1.0 / 60);
    fw.world.destroy(placed);
    fw.world.frame(1.0 / 60);
    return 0;
}
