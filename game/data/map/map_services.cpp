/*
 * Fills the table of calls through which map entities reach the game, its tools and its
 * catalogues. Entities fetch the table with get() at the time of a click or roll, so a replaced
 * entry takes effect on the next call.
 */
#include "data/map/map_services.h"

#include "data/EnemySetting.h"
#include "data/game_main_data/game_main_data.h"
#include "global/ItemManager/ItemManager.h"
#include "global/game/game.h"
#include "global/tool_manager/tool_manager.h"
#include "global/tool_manager/tool_manager_battle.h"

namespace {

MapServices defaults() {
    MapServices s;
    // Each lambda looks up its service when called, not when the table is built, so the table may
    // exist before the game does and follows a change of run.
    s.run = []() -> std::shared_ptr<GameMainData> {
        auto game = Game::instance();
        return game ? game->game_main_data : nullptr;
    };
    s.handle_insufficient_ep = [] {
        if (auto game = Game::instance()) game->handle_insufficient_ep();
    };
    s.create_enemy = [](int intensity, int level) { return battle_tools().create_enemy(intensity, level); };
    s.create_fight = [](const std::shared_ptr<Hero>& hero, const std::shared_ptr<EnemySetting>& enemy) {
        return battle_tools().create_fight(hero, enemy);
    };
    s.obtain_reward = [](const std::vector<std::shared_ptr<Reward>>& rewards) {
        if (auto tools = ToolManager::instance()) tools->obtain_reward(rewards);
    };
    s.treasure_ids = []() -> std::vector<int> {
        auto items = ItemManager::instance();
        // Without an item manager the list is empty, and roll_rewards then adds no treasure.
        return items ? items->treasure_all_dic.keys() : std::vector<int>{};
    };
    return s;
}

}  // namespace

MapServices& MapServices::get() {
    // Built on the first call and kept as one object; reset() assigns into it, so references from
    // get() stay valid.
    static MapServices services = defaults();
    return services;
}

void MapServices::reset() {
    get() = defaults();
}
