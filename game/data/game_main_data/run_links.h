#pragma once

#include <memory>

class GameMainData;
class Hero;

// Where the run's records reach the singletons that own the rest of the
// game (controller, catalogue, rules library, music). Kept in one place so
// the records stay plain data.
namespace run_links {

// The run in progress (the controller's `game_main_data`), or none.
std::shared_ptr<GameMainData> current_run();
// The short exploration-energy sound.
void play_explore_ep_sfx();
// Gives the hero's role treasure again for a level gained (nothing when the
// hero's role has none).
void grant_level_up_treasure(const Hero& hero);
// Draws the next enemy lord into the run.
void create_enemy_hero(GameMainData& run);

}  // namespace run_links
