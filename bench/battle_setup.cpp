/*
 * Times how long battle_tools().create_fight takes on a run put together by hand. Two small record
 * classes stand in for real cards, and copies of them fill both the run and the item catalogue.
 * The singletons are made first, then battle_services() is pointed at the local run, then the hero
 * and the enemy line-up are filled, and only after that does the timed loop start. The services
 * are reset once the loop is done.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "data/EnemySetting.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/scene_tree.h"
#include "global/ItemManager/ItemManager.h"
#include "global/singletons.h"
#include "global/tool_manager/tool_manager_battle.h"

namespace {

class BenchUnit : public Force {
  public:
    FB_CLASS_NAME(BenchUnit)
    BenchUnit() {
        name = "演练兵";
        entry.set("人类", 1);
        ack_num = {0, 5, 6, 7, 9, 10, 11, 13, 14, 15, 20};
        hp_num = {0, 10, 12, 14, 18, 20, 22, 26, 28, 30, 40};
    }
};

class BenchSpell : public Spell {
  public:
    FB_CLASS_NAME(BenchSpell)
    BenchSpell() { name = "演练法术"; }
};

}  // namespace

FB_REGISTER_RECORD(BenchUnit);
FB_REGISTER_RECORD(BenchSpell);

// Setting up one battle from a hero carrying a full army (ten unit stacks
// and five spell stacks of the run's own cards) against a line-up of six
// units, three spells and three treasures: both hands built and sorted, hp,
// energy, the enemy's treasures and double chances, the retry snapshot.
// Budget: under 0.5 ms.
static void BM_CreateFight(benchmark::State& state) {
    fb::log::set_stderr_enabled(false);
    fb::SceneTree tree;
    singletons::create_all(tree);
    auto items = ItemManager::instance();
    auto run = std::make_shared<GameMainData>();
    run->treasure_trigger = std::make_shared<TreasureTrigger>();
    run->difficulty_level = 3;
    auto& services = battle_services();
    // The lambda holds its own shared_ptr, so the run stays alive for as long as this hook does.
    // The page hook does nothing, so no page is opened through it.
    services.run = [run] { return run; };
    services.open_fight_page = [] {};

    auto hero = std::make_shared<Hero>();
    hero->id = "100001";
    hero->max_hp = 500;
    hero->set_hp(500);
    run->play_map_point[fb::Vector2i{4, 4}].push_back(hero);
    auto lineup = std::make_shared<EnemySetting>();
    lineup->intensity = 2;
    lineup->level = 5;
    lineup->treasure_level = 5;
    lineup->treasure_arr = {200004, 200013, 200018};
    // Ids run from Q1010 to Q1019 and costs cycle through 1 to 6: i = 7 gives Q1017 at cost 2. The
    // first six also join the enemy, five of each.
    for (int i = 0; i < 10; ++i) {
        auto u = std::make_shared<BenchUnit>();
        u->id = fb::fmt("Q10%s", 10 + i);
        u->costs = 1 + i % 6;
        u->level = 3;
        u->setup_animation_imgs();
        run->bing_all_dic.set(u->id, u);
        // The catalogue gets a deep copy, so the run's card and the catalogue's are separate
        // objects and a change to one leaves the other alone.
        items->battle_entity_all_dic.set(u->id, std::static_pointer_cast<Force>(deep_copy_record(u)));
        hero->my_force.set(u->id, 3);
        if (i < 6) {
            lineup->force_id_arr.push_back(u->id);
            lineup->force_num_arr.push_back(5);
        }
    }
    for (int i = 0; i < 5; ++i) {
        auto s = std::make_shared<BenchSpell>();
        s->id = fb::fmt("QS10%s", 10 + i);
        s->costs = 1 + i;
        run->spell1_all_dic.set(s->id, s);
        items->spell1_all_dic.set(s->id, std::static_pointer_cast<Spell>(deep_copy_record(s)));
        hero->my_spell.set(s->id, 2);
        if (i < 3) {
            lineup->spell_id_arr.push_back(s->id);
            lineup->spell_num_arr.push_back(2);
        }
    }
    for (auto _ : state) {
        // Clearing the old scene is inside the timed loop, so from the second pass on its release
        // can count towards the result.
        run->play_fight_scene = nullptr;
        bool made = battle_tools().create_fight(hero, lineup);
        benchmark::DoNotOptimize(made);
        benchmark::DoNotOptimize(run->play_fight_scene->you_force.size());
    }
    services.reset();
    state.SetLabel("budget 0.5 ms");
}
BENCHMARK(BM_CreateFight)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
