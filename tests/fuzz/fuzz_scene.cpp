// Scene and template text, as a designer or a damaged file could write it: loading
// must either build the objects or refuse the text with file:line, never crash.

#include "tests/fuzz/fuzz_world.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto& fw = qs::fuzz::FuzzWorld::get();
    qs::Scene scene("fuzz", -1);
    qs::LoadErrors errors;
    qs::load_scene_text(fw.world, scene, qs::fuzz::as_text(data, size), "fuzz.scene", &errors);
    return 0;
}
