// A layout file, shown as `fogbound --layout` shows one: instanced with the
// game's services running, made the scene and run for a few frames.
#include "engine/layout/layout.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::put_file(fuzz::asset_file("layout/fuzz/input.json"), data, size);
    fb::layout::clear_cache();
    if (auto page = fb::layout::instantiate("fuzz/input")) {
        fuzz::tree().set_scene(page);
        for (int i = 0; i < 3; ++i) fuzz::tree().step(1.0 / 60.0);
    }
    fuzz::settle();
    return 0;
}
