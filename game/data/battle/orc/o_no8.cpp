/*
 * Supplies a card unit that wounds itself on entry and answers heals by hurting the opposing side.
 * The entry wound leaves hp for later heals to restore, and add_hp turns those that count into
 * damage.
 */
#include "data/battle/orc/o_no8.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(ONo8);
FB_REGISTER_UNIT(ONo8, "O1008");

ONo8::ONo8() {
    id = "O1008";
    name = "年迈的剑圣";
    costs = 10;
    desc = "登场：受到120点伤害；受到治疗时，对所有敌方造成80点伤害";
    entry.set("兽人", 1);
    ack_num = {0, 100, 105, 110, 115, 120, 125, 130, 135, 140, 145};
    hp_num = {0, 350, 375, 400, 425, 450, 475, 500, 525, 555, 585};
    entry_hurt_num = {0, 120, 120, 120, 160, 160, 160, 220, 220, 220, 300};
    hurt_enemy_num = {0, 80, 80, 80, 110, 110, 110, 150, 150, 150, 210};
}

std::string ONo8::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场：受到%s点伤害；受到治疗时，对所有敌方造成%s点伤害",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(entry_hurt_num, lv), level_table_value(hurt_enemy_num, lv));
}

std::string ONo8::get_desc() {
    return desc_at(level);
}

std::string ONo8::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> ONo8::battlecry(int index, int side) {
    auto self_unit = self<Force>();
    co_await Force::battlecry(index, side);
    if (!current_fight()) co_return;
    // The base hp exceeds this loss in each table column, for example 350 - 120 = 230 in the first
    // levelled one, so raising entry_hurt_num needs a look at hp_num.
    sub_hp(level_table_value(entry_hurt_num, level));
}

void ONo8::add_hp(int change) {
    if (!heal_that_counts(*this, change)) return;
    auto fight = current_fight();
    if (!fight) return;
    const int side = board_slot_of(*fight, *this).side;
    // Side 0 is treated as not standing on a board; without a side there is no opposing one to
    // hurt.
    if (side == 0) return;
    auto self_unit = self<Force>();
    const int d = level_table_value(hurt_enemy_num, level);
    // Capturing self_unit keeps the unit alive as the source of the damage until the reaction has
    // run.
    run_reaction([self_unit, fight, side, d] { hurt_all(*fight, other_side(side), d, self_unit); });
}
