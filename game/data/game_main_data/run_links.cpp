/*
 * Forwards requests from the run's records to the game's singletons, fetching each one anew on
 * every call. When a singleton or a needed part is absent, the function does nothing or returns
 * null, so callers need no check of their own before asking.
 */
#include "data/game_main_data/run_links.h"

#include "data/Treasure/treasure.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/role.h"
#include "engine/core/archive.h"
#include "global/ItemManager/ItemManager.h"
#include "global/game/game.h"
#include "global/tool_manager/tool_manager.h"
#include "music/music_manager.h"

namespace run_links {

std::shared_ptr<GameMainData> current_run() {
    auto game = Game::instance();
    return game ? game->game_main_data : nullptr;
}

void play_explore_ep_sfx() {
    if (auto mm = MusicManager::instance()) mm->play_explore_ep_sfx();
}

void grant_level_up_treasure(const Hero& hero) {
    auto items = ItemManager::instance();
    auto run = current_run();
    if (!items || !run || !run->treasure_trigger) return;
    // A hero's id doubles as the key of its role.
    auto role = items->role_all_dic.get(hero.id);
    if (!role || role->init_treasure == 0) return;
    auto treasure = items->treasure_all_dic.get(role->init_treasure);
    if (!treasure) return;
    // A deep copy gives the run its own treasure, separate from the catalogue entry and from those
    // of earlier levels.
    run->treasure_trigger->add_new_treasure(fb::Archive::deep_copy(treasure));
}

void create_enemy_hero(GameMainData& run) {
    if (auto tools = ToolManager::instance()) tools->create_enemy_hero_for(run);
}

}  // namespace run_links
