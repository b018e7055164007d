#include <benchmark/benchmark.h>

#include <memory>

#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene_tree.h"
#include "global/game/game.h"
#include "global/singletons.h"
#include "global/tool_manager/tool_manager.h"

// Laying out one map level anew on a run with three heroes on the map and
// one in the barracks: every hero gathered into the barracks, 144 cells each
// with a new entity, the beasts' and the boss's line-ups drawn from the
// enemy table (deep copies), the territory revealed, update_map sent.
// Budget: under 1 ms.
static void BM_UpdateNextMap(benchmark::State& state) {
    fb::log::set_stderr_enabled(false);
    fb::random().seed(2024);
    fb::SceneTree tree;
    singletons::create_all(tree);
    auto run = std::make_shared<GameMainData>();
    run->map_level = 3;
    run->difficulty_level = 2;
    Game::instance()->game_main_data = run;
    auto tools = ToolManager::instance();
    int updates = 0;
    auto conn = run->update_map.connect([&] { ++updates; });

    std::shared_ptr<Hero> heroes[4];
    for (auto& h : heroes) {
        h = std::make_shared<Hero>();
        h->id = "100001";
    }
    for (auto _ : state) {
        state.PauseTiming();
        run->play_map_point.clear();
        run->play_map_point[fb::Vector2i{3, 4}].push_back(heroes[0]);
        run->play_map_point[fb::Vector2i{3, 4}].push_back(heroes[1]);
        run->play_map_point[fb::Vector2i{0, 10}].push_back(heroes[2]);
        run->play_map_point[ToolManager::BARRACKS_COORD].push_back(heroes[3]);
        state.ResumeTiming();
        tools->update_next_map();
        benchmark::DoNotOptimize(run->map_resource_point.size());
    }
    conn.disconnect();
    benchmark::DoNotOptimize(updates);
    Game::instance()->game_main_data.reset();
    state.SetLabel("budget 1 ms");
}
BENCHMARK(BM_UpdateNextMap)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
