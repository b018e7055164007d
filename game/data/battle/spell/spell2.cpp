/*
 * Strengthens one unit on the caster's board in three ways: attack, hp and shield charges. Each
 * has its own level table, and the card text and the cast read all three at the same level.
 */
#include "data/battle/spell/spell2.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell2);
FB_REGISTER_SPELL(Spell2, "SP1002");

Spell2::Spell2() {
    id = "SP1002";
    name = "庇护术";
    costs = 2;
    objective = 1;
    desc = "使一个单位获得圣盾（免疫一次伤害）";
    buff_ack_num = {0, 5, 10, 10, 15, 20, 25, 30, 35, 40, 45};
    buff_def_num = {0, 0, 0, 10, 10, 10, 15, 20, 25, 30, 35};
    // The tables grow at different levels: level 1 gives +5 attack, no hp and 1 charge, level 3
    // gives +10, +10 and 1, and level 5 is the first with 2 charges.
    dun_num = {0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3};
}

std::string Spell2::desc_at(int lv) const {
    return fb::fmt("使一个单位+%s+%s并获得%s层圣盾", level_table_value(buff_ack_num, lv),
                   level_table_value(buff_def_num, lv), level_table_value(dun_num, lv));
}

std::string Spell2::get_desc() {
    return desc_at(level);
}

std::string Spell2::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell2::use_spll(int index, int, bool is_my) {
    auto self_spell = self<Spell2>();
    auto fight = current_fight();
    if (!fight) co_return;
    auto target = unit_on(*fight, board_side(is_my), index);
    if (!target) co_return;
    gain_attack(*target.unit, level_table_value(buff_ack_num, level));
    // The 0 leaves attack out of this call, since the line above has already granted it.
    gain_stats(*target.unit, 0, level_table_value(buff_def_num, level));
    add_shield_charges(*target.unit, level_table_value(dun_num, level));
    co_return;
}
