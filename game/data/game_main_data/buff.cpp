/*
 * Clears and saves the run-wide bonuses. Both functions name each field by hand, so a new bonus
 * needs a line in each: without one it would survive a reset and pile up, or be lost on reload.
 */
#include "data/game_main_data/buff.h"

void Buff::reset() {
    // This also wipes what barracks upgrades added, so a rebuild from technologies alone does not
    // bring that share back.
    hero_carry_force_max_num = 0;
    all_resource_production_bonus = 0;
    wood_production_bonus = 0;
    stone_production_bonus = 0;
    iron_ore_production_bonus = 0;
    iron_ingot_production_bonus = 0;
    jin_production_bonus = 0;
    food_production_bonus = 0;
    magic_store_bonus = 0;
    fight_start_energy_bonus = 0;
    force_attack_bonus = 0;
    force_hp_bonus = 0;
    win_badge_bonus_percent = 0;
    // The one field that does not return to 0: its base is 3, and bonuses count from there.
    force_level_cap = BASE_FORCE_LEVEL_CAP;
}

void Buff::serialize(fb::Archive& ar) {
    ar.field("hero_carry_force_max_num", hero_carry_force_max_num);
    ar.field("all_resource_production_bonus", all_resource_production_bonus);
    ar.field("wood_production_bonus", wood_production_bonus);
    ar.field("stone_production_bonus", stone_production_bonus);
    ar.field("iron_ore_production_bonus", iron_ore_production_bonus);
    ar.field("iron_ingot_production_bonus", iron_ingot_production_bonus);
    ar.field("jin_production_bonus", jin_production_bonus);
    ar.field("food_production_bonus", food_production_bonus);
    ar.field("magic_store_bonus", magic_store_bonus);
    ar.field("fight_start_energy_bonus", fight_start_energy_bonus);
    ar.field("force_attack_bonus", force_attack_bonus);
    ar.field("force_hp_bonus", force_hp_bonus);
    ar.field("win_badge_bonus_percent", win_badge_bonus_percent);
    ar.field("force_level_cap", force_level_cap);
}

FB_REGISTER_RECORD(Buff);
