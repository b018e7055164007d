// The next turn of the exploration main screen: the end of one turn and the
// start of the next in one step.

#include "data/Treasure/treasure_trigger.h"
#include "data/building/building_collection.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/technology/technology_tree.h"
#include "global/saveGame/save_game_manager.h"
#include "global/tool_manager/tool_manager.h"
#include "page/main.h"

void MainPage::_on_next_button_pressed() {
    auto run = game_main_data;
    if (!run) return;
    // A lord war due this turn must be fought before the turn can pass.
    if (ToolManager::is_lord_war_round(run->get_bount(), run->lord_war_completed_bount)) {
        _try_auto_lord_war();
        return;
    }
    auto tools = ToolManager::instance();

    run->set_bount(run->get_bount() + 1);
    run->add_ep(run->get_max_ep());
    produce_home_resources();
    if (run->technology_tree) run->technology_tree->apply_turn_resource_bonuses();
    if (tools) tools->apply_turn_talent_resource_bonuses();
    heal_heroes();
    if (run->treasure_trigger) run->treasure_trigger->bount_end();
    if (run->get_bount() % 7 == 0 && tools) tools->refresh_system_shop();
    _try_auto_lord_war();
    _update_lord_war_button();
    if (auto saves = SaveGameManager::instance()) saves->save_game();
}

void MainPage::produce_home_resources() {
    auto buildings = game_main_data ? game_main_data->building_collection : nullptr;
    if (!buildings) return;
    // In this order; the canteen, barracks, altar and institute make nothing.
    if (buildings->goldBuilding) buildings->goldBuilding->add_resource();
    if (buildings->woodBuilding) buildings->woodBuilding->add_resource();
    if (buildings->stoneBuilding) buildings->stoneBuilding->add_resource();
    if (buildings->tieBuilding) buildings->tieBuilding->add_resource();
    if (buildings->foodBuilding) buildings->foodBuilding->add_resource();
    if (buildings->tiedingBuilding) buildings->tiedingBuilding->add_resource();
    if (buildings->magicTwoerBuilding) buildings->magicTwoerBuilding->add_resource();
}

void MainPage::heal_heroes() {
    if (!game_main_data) return;
    // The barracks heal like the map; a tenth of the maximum, fraction dropped.
    for (auto& [coordinate, heroes] : game_main_data->play_map_point) {
        for (const auto& hero : std::vector<std::shared_ptr<Hero>>(heroes)) {
            if (!hero || !hero->is_alive()) continue;
            hero->add_hp(hero->max_hp / 10);
            hero->add_mp(hero->max_mp / 10);
        }
    }
}
