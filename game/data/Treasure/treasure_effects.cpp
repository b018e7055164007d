/*
 * Helpers for treasure effects that search or change the current run's heroes, or pick a unit from
 * a list. Without a run, the two hero helpers do nothing or return false.
 */
#include "data/Treasure/treasure_effects.h"

#include <algorithm>

#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/game_main_data/game_main_data.h"

bool run_has_hero_of_role(const std::string& role_id) {
    auto run = current_run();
    if (!run) return false;
    for (const auto& [coord, heroes] : run->play_map_point) {
        for (const auto& hero : heroes) {
            if (hero && hero->id == role_id) return true;
        }
    }
    return false;
}

void apply_named_bonus_to_run(const std::string& key, int amount, int rate) {
    auto run = current_run();
    if (!run) return;
    const int change = amount * rate;
    // A key with no branch here changes nothing.
    if (key == "英雄魔力") {
        // every living hero, on the map and in the barracks, each once
        std::vector<Hero*> seen;
        for (const auto& [coord, heroes] : run->play_map_point) {
            for (const auto& hero : heroes) {
                if (!hero || !hero->is_alive()) continue;
                // The table can list one hero at several points; without this check that hero
                // would gain the bonus once per listing.
                if (std::find(seen.begin(), seen.end(), hero.get()) != seen.end()) continue;
                seen.push_back(hero.get());
                hero->set_mp(hero->get_mp() + change);
                hero->max_mp += change;
            }
        }
    }
}

std::shared_ptr<Force> lowest_hp_unit(const std::vector<std::shared_ptr<Force>>& units) {
    std::shared_ptr<Force> best;
    for (const auto& u : units) {
        // Null entries are skipped, so a list of nulls also gives null. With hp 30, 10, 10 the
        // second unit wins.
        if (u && (!best || u->get_hp() < best->get_hp())) best = u;
    }
    return best;
}
