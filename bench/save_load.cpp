#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/scene/scene_tree.h"
#include "global/game/game.h"
#include "global/saveGame/save_game_manager.h"
#include "global/singletons.h"
#include "tests/game/global/saveGame/mid_run_state.h"

// Saving and loading a whole run in the middle of a battle: 144 cells, five
// heroes, every card, the buildings, treasures and the battle.
// Budgets: save under 5 ms, load under 10 ms, file under 512 KB.

namespace {

struct World {
    World() {
        auto dir = std::filesystem::temp_directory_path() / "fogbound-bench-save";
        std::filesystem::create_directories(dir);
        fb::files::set_user_dir(dir.string());
        fb::log::set_level(fb::log::Level::Error);
        tree = std::make_unique<fb::SceneTree>();
        singletons::create_all(*tree);
        Game::instance()->game_main_data = make_mid_run_state().run;
        SaveGameManager::instance()->save_game();
    }
    std::unique_ptr<fb::SceneTree> tree;
};

World& world() {
    static World w;
    return w;
}

std::size_t save_file_bytes() {
    auto text = fb::files::read_file(fb::files::user_path(SaveGameManager::SAVE_GAME_FILE));
    return text ? text->size() : 0;
}

}  // namespace

// The save as the game makes it, into the user folder on disk: the wall
// time includes the flush to disk that makes the write atomic.
static void BM_SaveMidBattleRun(benchmark::State& state) {
    world();
    auto saves = SaveGameManager::instance();
    for (auto _ : state) saves->save_game();
    auto run = Game::instance()->game_main_data;
    state.counters["file_KB"] = static_cast<double>(save_file_bytes()) / 1024.0;
    state.counters["cells"] = static_cast<double>(run->map_resource_point.size());
    state.counters["cards"] = static_cast<double>(run->bing_all_dic.size() + run->spell1_all_dic.size());
}
BENCHMARK(BM_SaveMidBattleRun)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same into a memory-backed folder, where the flush costs nothing: the
// game's own share of a save.
static void BM_SaveMidBattleRunInMemory(benchmark::State& state) {
    world();
    if (!std::filesystem::is_directory("/dev/shm")) {
        state.SkipWithError("no memory-backed folder");
        return;
    }
    auto old_dir = fb::files::user_dir();
    fb::files::set_user_dir("/dev/shm/fogbound-bench-save");
    auto saves = SaveGameManager::instance();
    for (auto _ : state) saves->save_game();
    state.counters["file_KB"] = static_cast<double>(save_file_bytes()) / 1024.0;
    fb::files::set_user_dir(old_dir);
}
BENCHMARK(BM_SaveMidBattleRunInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_LoadMidBattleRun(benchmark::State& state) {
    world();
    auto saves = SaveGameManager::instance();
    auto game = Game::instance();
    auto keep = game->game_main_data;
    saves->save_game();
    for (auto _ : state) {
        bool ok = saves->load_game();
        benchmark::DoNotOptimize(ok);
    }
    game->game_main_data = keep;
    state.counters["file_KB"] = static_cast<double>(save_file_bytes()) / 1024.0;
}
BENCHMARK(BM_LoadMidBattleRun)->Unit(benchmark::kMillisecond)->UseRealTime();

// The encoding alone, without the file: text out and records back.
static void BM_EncodeDecodeOnly(benchmark::State& state) {
    world();
    auto run = Game::instance()->game_main_data;
    for (auto _ : state) {
        std::string text = fb::Archive::save(run);
        std::string err;
        auto back = fb::Archive::load<GameMainData>(text, &err);
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_EncodeDecodeOnly)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
