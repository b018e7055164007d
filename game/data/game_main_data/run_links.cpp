#include "data/game_main_data/run_links.h"

#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"

namespace run_links {

// Each of these calls into a singleton that is still being built; they are
// filled in as the controller, the catalogue, the rules library and the
// music manager arrive.
std::shared_ptr<GameMainData> current_run() {
    return nullptr;
}

void play_explore_ep_sfx() {}

void grant_level_up_treasure(const Hero&) {}

void create_enemy_hero(GameMainData&) {}

}  // namespace run_links
