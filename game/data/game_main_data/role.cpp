/*
 * Finds the hero of a catalogue role in the current run and serializes the role's table fields.
 * The shared id is the link between them. Nothing is cached: each call searches the run as it
 * stands, and get_is_unlock only asks whether that search finds a hero.
 */
#include "data/game_main_data/role.h"

#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/run_links.h"

bool Role::get_is_unlock() const {
    return get_hero() != nullptr;
}

std::shared_ptr<Hero> Role::get_hero() const {
    auto run = run_links::current_run();
    // Without a run, no role counts as unlocked.
    if (!run) return nullptr;
    for (auto& [coord, heroes] : run->play_map_point)
        for (auto& h : heroes)
            if (h && h->id == id) return h;
    return nullptr;
}

void Role::serialize(fb::Archive& ar) {
    ar.field("id", id);
    ar.field("name", name);
    ar.field("desc", desc);
    ar.field("init_treasure", init_treasure);
    ar.field("hp", hp);
    ar.field("mp", mp);
    ar.field("hp_growth", hp_growth);
    ar.field("mp_growth", mp_growth);
    ar.field("init_force", init_force);
    ar.field("init_force_num", init_force_num);
    ar.field("init_unlock_force", init_unlock_force);
    ar.field("bing_can_unlock_force", bing_can_unlock_force);
    ar.field("init_unlock_spell", init_unlock_spell);
    ar.field("magic_can_unlock_spell", magic_can_unlock_spell);
}

FB_REGISTER_RECORD(Role);
