/*
 * Binds each service entry to a singleton manager and copes with that manager being absent. The
 * table is built on the first call to get and shared from then on; callers such as
 * Building::up_level reach payments, messages and sound through it.
 */
#include "data/building/home_services.h"

#include "data/battle/spell.h"
#include "data/game_main_data/game_main_data.h"
#include "global/ItemManager/ItemManager.h"
#include "global/game/game.h"
#include "global/tool_manager/tool_manager.h"
#include "music/music_manager.h"

namespace {

HomeServices defaults() {
    HomeServices s;
    // The singletons are looked up inside the lambdas at each call, so the table can be built
    // before they exist.
    s.run = []() -> std::shared_ptr<GameMainData> {
        auto game = Game::instance();
        return game ? game->game_main_data : nullptr;
    };
    s.show_error_message = [](const std::string& text) {
        if (auto game = Game::instance()) game->show_error_message(text);
    };
    s.resource_cost = [](const HomeServices::Cost& cost) {
        auto tools = ToolManager::instance();
        // Without a ToolManager the payment counts as failed, so no upgrade goes through unpaid.
        return tools && tools->resource_cost(cost);
    };
    s.buff_update = [](const fb::OrderedMap<std::string, double>& bonuses, int rate) {
        if (auto tools = ToolManager::instance()) tools->buffUpdate(bonuses, rate);
    };
    s.play_upgrade_sfx = [] {
        if (auto music = MusicManager::instance()) music->play_upgrade_sfx();
    };
    s.spell_name = [](const std::string& spell_id) {
        auto items = ItemManager::instance();
        auto* spell = items ? items->spell1_all_dic.get_ptr(spell_id) : nullptr;
        return spell && *spell ? (*spell)->name : spell_id;
    };
    s.battle_exp_arr = []() -> std::vector<int> {
        auto tools = ToolManager::instance();
        return tools ? tools->battle_exp_arr : std::vector<int>{};
    };
    return s;
}

}  // namespace

HomeServices& HomeServices::get() {
    static HomeServices services = defaults();
    return services;
}

// Assigns over the same object, so references from get stay valid, while entries swapped in
// earlier are lost.
void HomeServices::reset() {
    get() = defaults();
}
