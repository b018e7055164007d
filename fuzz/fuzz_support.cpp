#include "fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/task.h"
#include "engine/layout/layout.h"
#include "engine/ui/viewport.h"
#include "global/game/game.h"
#include "global/singletons.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {
// Kept to the end of the process: the tree's nodes reach registries that
// are destroyed at exit, so the tree must not be destroyed after them.
std::unique_ptr<fb::SceneTree>& tree_slot() {
    static auto* t = new std::unique_ptr<fb::SceneTree>();
    return *t;
}
std::string& shipped_root() {
    static std::string s;
    return s;
}
std::string& work_dir() {
    static std::string s;
    return s;
}

void remove_work_dir() {
    std::error_code ec;
    if (!work_dir().empty()) fs::remove_all(work_dir(), ec);
}

// The asset folder of the run: every shipped entry linked, except the two
// that inputs are written into, which are copied (tables) or made of links
// (layouts, with an own "fuzz" folder).
void make_asset_folder(const fs::path& shipped, const fs::path& mine) {
    fs::create_directories(mine);
    for (auto& e : fs::directory_iterator(shipped)) {
        auto name = e.path().filename();
        if (name == "data") {
            fs::create_directories(mine / "data");
            fs::copy(e.path() / "JSON", mine / "data" / "JSON", fs::copy_options::recursive);
        } else if (name == "layout") {
            fs::create_directories(mine / "layout" / "fuzz");
            for (auto& l : fs::directory_iterator(e.path()))
                fs::create_directory_symlink(l.path(), mine / "layout" / l.path().filename());
        } else {
            fs::create_symlink(e.path(), mine / name);
        }
    }
}
}  // namespace

void start() {
    // Where the shipped assets are: $FOGBOUND_ASSETS or next to the target.
    shipped_root() = fs::absolute(fb::files::assets_root()).string();
    const char* shm = fs::exists("/dev/shm") ? "/dev/shm" : nullptr;
    fs::path base = shm ? fs::path(shm) : fs::temp_directory_path();
    work_dir() = (base / ("fogbound-fuzz-" + std::to_string(::getpid()))).string();
    std::error_code ec;
    fs::remove_all(work_dir(), ec);
    make_asset_folder(shipped_root(), fs::path(work_dir()) / "assets");
    fb::files::set_assets_root((fs::path(work_dir()) / "assets").string());
    fb::files::set_user_dir((fs::path(work_dir()) / "user").string());
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // What the inputs make the game say is expected; only failures matter.
    fb::log::set_stderr_enabled(false);
    fb::log::set_level(fb::log::Level::Error);
    std::atexit(remove_work_dir);
    restart_game();
}

fb::SceneTree& tree() {
    return *tree_slot();
}

void restart_game() {
    fb::destroy_all_detached_tasks();
    tree_slot().reset();
    fb::random().seed(12345);
    tree_slot() = std::make_unique<fb::SceneTree>();
    fb::Viewport::of(*tree_slot());
    singletons::create_all(*tree_slot());
}

void put_file(const std::string& path, const std::uint8_t* data, std::size_t size) {
    fb::files::finish_background_writes();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) fail("cannot write " + path);
}

std::string user_file(const char* name) {
    return fb::files::user_path(name);
}

std::string asset_file(const std::string& rel) {
    return fb::files::asset_path(rel);
}

std::string shipped_asset_file(const std::string& rel) {
    return shipped_root() + "/" + rel;
}

void settle() {
    auto& t = tree();
    if (auto game = Game::instance()) {
        game->game_main_data = nullptr;
        game->clear_root_ui();
    }
    for (auto& c : t.root()->children())
        if (!t.is_persistent(c.get())) c->queue_free();
    t.step(1.0 / 60.0);
    fb::destroy_all_detached_tasks();
    fb::files::finish_background_writes();
}

void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzz

// Every target sets the process up the same way before its first input.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    fuzz::start();
    return 0;
}
