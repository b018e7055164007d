#include "data/game_main_data/run_links.h"

#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "global/game/game.h"
#include "music/music_manager.h"

namespace run_links {

// The catalogue and the rules library are still being built; their calls
// are filled in here as they arrive.
std::shared_ptr<GameMainData> current_run() {
    auto game = Game::instance();
    return game ? game->game_main_data : nullptr;
}

void play_explore_ep_sfx() {
    if (auto mm = MusicManager::instance()) mm->play_explore_ep_sfx();
}

void grant_level_up_treasure(const Hero&) {}

void create_enemy_hero(GameMainData&) {}

}  // namespace run_links
