/*
 * Raises two stats of all units on the caster's side by amounts read from per-level tables. The
 * card texts go through desc_at, which reads the same tables as the cast, so the figures shown and
 * applied agree.
 */
#include "data/battle/spell/spell4.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell4);
FB_REGISTER_SPELL(Spell4, "SP1004");

Spell4::Spell4() {
    id = "SP1004";
    name = "团结之力";
    costs = 4;
    objective = 0;
    desc = "所有友方获得+20+20";
    // Index 1 holds the 20 and 20 quoted in desc. The tables differ in places: index 6 holds 45
    // here and 50 below.
    buff_ack_num = {0, 20, 25, 30, 35, 40, 45, 55, 60, 70, 75};
    buff_def_num = {0, 20, 25, 30, 35, 40, 50, 55, 65, 70, 80};
}

std::string Spell4::desc_at(int lv) const {
    return fb::fmt("所有友方获得+%s+%s", level_table_value(buff_ack_num, lv),
                   level_table_value(buff_def_num, lv));
}

std::string Spell4::get_desc() {
    return desc_at(level);
}

std::string Spell4::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell4::use_spll(int, int side, bool) {
    auto self_spell = self<Spell4>();
    auto fight = current_fight();
    if (!fight) co_return;
    const int a = level_table_value(buff_ack_num, level);
    const int h = level_table_value(buff_def_num, level);
    gain_stats_all(*fight, side, a, h);
    co_return;
}

// At least four units must stand on the caster's side.
bool Spell4::meet_requirements(int side) {
    auto fight = current_fight();
    return fight && unit_count(*fight, side) > 3;
}
