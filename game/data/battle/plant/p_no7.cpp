/*
 * Supplies a card unit that, on entry, strengthens its side and then hurts each unit of it twice.
 * The work is done by gain_then_hurt_twice, fed from three per-level tables that the description
 * also shows.
 */
#include "data/battle/plant/p_no7.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(PNo7);
FB_REGISTER_UNIT(PNo7, "P1007");

PNo7::PNo7() {
    id = "P1007";
    name = "仙人球";
    costs = 7;
    desc = "登场时：对所有友方造成10点伤害两次，并使他们获得+30+30";
    entry.set("植物", 1);
    ack_num = {0, 90, 100, 110, 125, 140, 155, 170, 190, 210, 230};
    hp_num = {0, 90, 100, 110, 125, 140, 155, 170, 190, 210, 230};
    // The same in every column, so only the gains grow with level.
    buff_hurt_num = {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    buff_ack_num = {30, 30, 30, 30, 50, 50, 50, 75, 75, 75, 110};
    buff_hp_num = {30, 30, 30, 30, 50, 50, 50, 75, 75, 75, 110};
}

std::string PNo7::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场时：对所有友方造成%s点伤害两次，并使他们获得+%s+%s",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_hurt_num, lv), level_table_value(buff_ack_num, lv),
                   level_table_value(buff_hp_num, lv));
}

std::string PNo7::get_desc() {
    return desc_at(level);
}

std::string PNo7::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> PNo7::battlecry(int index, int side) {
    auto self_unit = self<Force>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    // Gaining first lets weak units live through the hits: one at 15 hp goes to 45 and ends at 25,
    // while two hits of 10 without the gain would take it below zero. The argument order is
    // attack, hp, hurt.
    gain_then_hurt_twice(*fight, side, level_table_value(buff_ack_num, level),
                         level_table_value(buff_hp_num, level), level_table_value(buff_hurt_num, level),
                         self_unit);
}
