/*
 * Keeps one map cell's fog flag and drawn heroes, and emits a signal after each change made
 * through its methods. The save code reads and writes the fields directly, so loading sends
 * neither signal.
 */
#include "data/map/cell.h"

#include <algorithm>

#include "data/game_main_data/hero.h"

void Cell::set_found(bool value) {
    found_ = value;
    update_found.emit();
}

void Cell::add_hero(const std::shared_ptr<Hero>& hero) {
    if (!hero || !hero->is_alive()) return;
    hero_arr.push_back(hero);
    update_hero.emit();
}

void Cell::remove_hero(const std::shared_ptr<Hero>& hero) {
    auto it = std::find(hero_arr.begin(), hero_arr.end(), hero);
    if (it != hero_arr.end()) hero_arr.erase(it);
    update_hero.emit();
}

void Cell::serialize(fb::Archive& ar) {
    ar.field("coordinate", coordinate).field("data", data).field("found", found_).field("hero_arr", hero_arr);
    if (ar.loading() && ar.ok()) {
        // A loaded cell must hold an entity and no null hero, otherwise the whole read is marked
        // as failed.
        if (!data) return ar.fail("map cell without an entity");
        for (auto& hero : hero_arr)
            if (!hero) return ar.fail("empty hero entry on a map cell");
    }
}

FB_REGISTER_RECORD(Cell);
