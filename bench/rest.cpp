// The cost of a screen nobody touches, as a phone would pay it: the real
// window loop (any SDL video driver; the dummy one is enough) shows the title
// screen, or the exploration screen of a new run with the desktop store and
// ad services, and is left alone. After the screen has settled, the process's
// CPU time (every thread: main, audio, SDL) and the frames drawn are counted
// for a few seconds of wall time. Goal: at most 2 % of a core at rest.
//
// Each screen runs twice in the same process: at rest, and with one node that
// processes every frame (as the store services used to), which keeps the loop
// drawing at its frame cap - the figure the rest is measured against.
//
// Counters: frames (drawn in the measured time), fps, cpu_pct (process CPU
// time over wall time, % of one core).
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "bench_main.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/map/cell.h"
#include "engine/app/app.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/scene/scene_tree.h"
#include "global/ItemManager/ItemManager.h"
#include "global/game/game.h"
#include "global/singletons.h"
#include "global/start_page.h"
#include "global/tool_manager/tool_manager.h"
#include "page/main.h"
#include "window_loop.h"

namespace {

constexpr double MEASURED_SECONDS = 4.0;

// A node that wants every frame.
class Busy : public fb::Node {
  public:
    Busy() : fb::Node("Busy") { set_process(true); }
    void _process(double) override {}
};

struct Screen {
    const char* name;
    double settle_seconds;  // from the start of the loop to the screen at rest
    void (*open)(fb::App& app);
};

void open_title(fb::App& app) {
    // The splash page leads to the title screen, as at launch.
    StartPage::open_first_screen(app.tree());
}

void open_exploration(fb::App& app) {
    auto game = Game::instance();
    game->beginner_guide_shown = true;
    game->fight_guide_shown = true;
    auto items = ItemManager::instance();
    ToolManager::instance()->load_new_game(items->role_all_dic.begin()->second, 0);
    // The first hero leaves the barracks for the territory, as the hero army page sends it.
    auto run = game->game_main_data;
    auto& barracks = run->play_map_point[ToolManager::BARRACKS_COORD];
    if (!barracks.empty()) {
        auto h = barracks.front();
        barracks.erase(barracks.begin());
        if (barracks.empty()) run->play_map_point.erase(ToolManager::BARRACKS_COORD);
        run->play_map_point[ToolManager::TERRITORY_COORD].push_back(h);
        if (auto c = run->map_resource_point.get(ToolManager::TERRITORY_COORD, nullptr)) c->add_hero(h);
    }
    game->setScene(MainPage::LAYOUT);
    (void)app;
}

const Screen SCREENS[] = {
    {"Title", 4.0, open_title},
    {"Exploration", 2.0, open_exploration},
};

void BM_Rest(benchmark::State& state, const Screen* screen, bool busy) {
    for (auto _ : state) {
        fb::AppOptions opts;
        fb::App app(opts);
        singletons::create_all(app.tree());
        screen->open(app);
        // A persistent root: screen changes keep it.
        if (busy) app.tree().add_persistent_root(std::make_shared<Busy>());
        const LoopFigures f = measure_window_loop(app, screen->settle_seconds, MEASURED_SECONDS);
        state.SetIterationTime(f.wall);
        state.counters["frames"] = static_cast<double>(f.frames);
        state.counters["fps"] = f.frames / f.wall;
        state.counters["cpu_pct"] = 100.0 * f.cpu / f.wall;
    }
}

}  // namespace

int main(int argc, char** argv) {
    // No display needed; another driver may be asked for in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string dir = use_own_user_dir();
    for (const auto& screen : SCREENS) {
        for (bool busy : {false, true}) {
            const std::string name = std::string("BM_") + screen.name + (busy ? "EveryFrame" : "AtRest");
            benchmark::RegisterBenchmark(name.c_str(), BM_Rest, &screen, busy)
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kSecond);
        }
    }
    return run_benchmarks(argc, argv, dir);
}
