// Budgets of the battle page: one whole turn headless with its animations
// skipped, and one frame of the page with 18 animated units (update, then
// drawing with the software renderer).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "data/Treasure/treasure_trigger.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "engine/app/app.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/all.h"
#include "global/game/game.h"
#include "global/singletons.h"
#include "page/fight/fight_cell.h"
#include "page/fight/fight_page.h"
#include "sturdy_fight.h"

namespace {

class DrillUnit : public Force {
  public:
    FB_CLASS_NAME(DrillUnit)
    DrillUnit() {
        id = "D1001";
        name = "小野猪";  // a unit with idle and attack frames
        costs = 2;
    }
};
FB_REGISTER_RECORD(DrillUnit);

// A battle of 18 sturdy units on an open page.
struct Battle {
    std::unique_ptr<fb::SceneTree> tree;
    std::shared_ptr<GameMainData> run;
    std::shared_ptr<FightScene> fight;
    std::shared_ptr<FightPage> page;

    Battle() {
        fb::log::set_level(fb::log::Level::Error);
        fb::random().seed(7);
        tree = std::make_unique<fb::SceneTree>();
        fb::Viewport::of(*tree);
        singletons::create_all(*tree);
        auto game = Game::instance();
        game->fight_guide_shown = true;
        run = std::make_shared<GameMainData>();
        run->treasure_trigger = std::make_shared<TreasureTrigger>();
        run->skip_fight_anim_unlocked = true;
        game->game_main_data = run;
        fight = sturdy_fight();
        run->play_fight_scene = fight;
        page = fb::layout::instantiate_as<FightPage>(FightPage::LAYOUT);
        page->pacing_duration = 0.0;
        tree->root()->add_child(page);
        tree->step(1.0 / 60);
        for (int side : {1, 2}) {
            for (int i = 1; i <= 9; ++i) {
                auto u = std::make_shared<DrillUnit>();
                u->max_hp = 1000000000;
                u->set_hp(1000000000);
                u->set_ack(1);
                fb::spawn(page->cell(side, i)->add_force_fight(std::make_shared<ForceFight>(u, 1), side));
            }
        }
        tree->step(1.0 / 60);
        tree->step(1.0 / 60);
    }
};

void BM_BattleTurnSkipped(benchmark::State& state) {
    Battle b;
    int frames = 0;
    for (auto _ : state) {
        const int round = b.fight->bount;
        b.page->start_turn();
        b.page->_try_request_skip_battle_anim();
        while (b.fight->bount == round || b.page->_is_turn_resolving || b.page->_confirm_button_locked) {
            b.tree->step(1.0 / 60);
            ++frames;
        }
    }
    state.counters["frames_per_turn"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleTurnSkipped)->Unit(benchmark::kMicrosecond);

// The same turn, waiting each time until its run save is on disk: the whole
// cost of a turn and its save, the part the writer thread does included.
void BM_BattleTurnSkippedSaveOnDisk(benchmark::State& state) {
    Battle b;
    for (auto _ : state) {
        const int round = b.fight->bount;
        b.page->start_turn();
        b.page->_try_request_skip_battle_anim();
        while (b.fight->bount == round || b.page->_is_turn_resolving || b.page->_confirm_button_locked)
            b.tree->step(1.0 / 60);
        fb::files::finish_background_writes();
    }
}
BENCHMARK(BM_BattleTurnSkippedSaveOnDisk)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_BattlePageUpdate18(benchmark::State& state) {
    Battle b;
    for (auto _ : state) b.tree->step(1.0 / 60);
}
BENCHMARK(BM_BattlePageUpdate18)->Unit(benchmark::kMicrosecond);

void BM_BattlePageDraw18(benchmark::State& state) {
    SDL_Init(0);
    Battle b;
    fb::SoftwareCanvas canvas;
    canvas.render(fb::Viewport::of(*b.tree));
    for (auto _ : state) canvas.render(fb::Viewport::of(*b.tree));
}
BENCHMARK(BM_BattlePageDraw18)->Unit(benchmark::kMillisecond);

// Frames of the page as it plays: the units' animations move on between
// drawings, so the drawn images keep changing.
void BM_BattlePageUpdateAndDraw18(benchmark::State& state) {
    SDL_Init(0);
    Battle b;
    fb::SoftwareCanvas canvas;
    canvas.render(fb::Viewport::of(*b.tree));
    for (auto _ : state) {
        b.tree->step(1.0 / 60);
        canvas.render(fb::Viewport::of(*b.tree));
    }
}
BENCHMARK(BM_BattlePageUpdateAndDraw18)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
