/*
 * Stores magic in the building itself and unlocks spells as its level rises. up_level lets the
 * base class check, charge and raise the level, then enters the new level's spells in the run;
 * get_next_desc looks one level ahead in the same lists to name them.
 */
#include "data/building/magic_tower_building.h"

#include "data/building/home_services.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "global/event_manager/event_manager.h"

MagicTowerBuilding::MagicTowerBuilding() {
    id = "BU10008";
    name = "魔法塔";
    level_ = 1;
    max_level = 10;
    up_ani = {1, 5, 10};
    // Level 10 carries the table on: its step of 240 is half again the step
    // of 160 before it.
    add_count_list = {0, 20, 40, 68, 108, 160, 220, 300, 400, 560, 800};
    up_level_cost = unlocking_upgrade_costs();
    // Eleven lists, index 0 to 10, so that the level can serve as the index.
    un_lock_id.assign(11, {});
    set_pictures("magic", 1, 3);
}

bool MagicTowerBuilding::up_level() {
    if (!Building::up_level()) return false;
    auto run = HomeServices::get().run();
    // The upgrade is already paid and the level raised, so the result is true even when no spell
    // can be entered.
    if (!run || level_ < 0 || level_ >= static_cast<int>(un_lock_id.size())) return true;
    for (auto& spell_id : un_lock_id[static_cast<std::size_t>(level_)]) {
        run->unlock_spell1_dic.set(spell_id, 1);
        // An entry the run already has keeps its value; only a missing one starts at 0.
        if (!run->my_spell_dic.contains(spell_id)) run->my_spell_dic.set(spell_id, 0);
    }
    return true;
}

void MagicTowerBuilding::add_resource() {
    // Adds up over the turns: two turns at level 4 store 108 + 108 = 216.
    store_magic += production_at(level_);
}

std::string MagicTowerBuilding::get_desc() const {
    return fb::fmt("每回合存储魔力+%s", production_at(level_));
}

std::string MagicTowerBuilding::get_next_desc() const {
    if (level_ >= max_level) return "已达最高等级";
    std::string names;
    auto next = static_cast<std::size_t>(level_ + 1);
    if (next < un_lock_id.size()) {
        for (auto& spell_id : un_lock_id[next]) names += HomeServices::get().spell_name(spell_id);
    }
    // A level that brings no spell says only what it stores.
    if (names.empty()) return fb::fmt("每回合存储魔力+%s", production_at(level_ + 1));
    return fb::fmt("每回合存储魔力+%s,解锁%s", production_at(level_ + 1), names);
}

void MagicTowerBuilding::serialize(fb::Archive& ar) {
    Building::serialize(ar);
    ar.field("store_magic", store_magic).field("un_lock_id", un_lock_id);
}

int MagicTowerBuilding::info_event() const {
    return EventManager::MAGIC_BUILDING_INFO;
}

FB_REGISTER_RECORD(MagicTowerBuilding);
