#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "global/ItemManager/ItemManager.h"

// Building every catalogue at start-up: the six tables read and parsed, one
// prototype of every card and treasure class made. Budget: under 20 ms.
static void BM_BuildAllCatalogues(benchmark::State& state) {
    fb::log::set_stderr_enabled(false);
    for (auto _ : state) {
        auto im = std::make_shared<ItemManager>();
        im->init();
        benchmark::DoNotOptimize(im->battle_entity_all_dic.size());
        benchmark::DoNotOptimize(im->enemy_hero_arr.size());
    }
    state.SetLabel("budget 20 ms");
}
BENCHMARK(BM_BuildAllCatalogues)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
