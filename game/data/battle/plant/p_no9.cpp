/*
 * Supplies a card unit that strengthens its side and then hurts each unit of it twice, on entry
 * and before its attacks. Both hooks only check for a fight and pass their own reference on to
 * thorns, which reads the tables.
 */
#include "data/battle/plant/p_no9.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(PNo9);
FB_REGISTER_UNIT(PNo9, "P1009");

PNo9::PNo9() {
    id = "P1009";
    name = "荆棘女王";
    costs = 9;
    desc = "登场，攻击时：对所有友方造成10点伤害两次，并使他们获得+10+10";
    entry.set("植物", 1);
    ack_num = {0, 100, 105, 110, 120, 130, 140, 150, 165, 175, 185};
    hp_num = {0, 170, 185, 200, 220, 240, 260, 280, 305, 325, 345};
    buff_hurt_num = {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    // Set against two hits of 10, a gain of 10 hp costs each unit 10 hp net, 20 breaks even, and
    // 35 and 50 leave 15 and 30 more.
    buff_ack_num = {10, 10, 10, 10, 20, 20, 20, 35, 35, 35, 50};
    buff_hp_num = {10, 10, 10, 10, 20, 20, 20, 35, 35, 35, 50};
}

std::string PNo9::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场，攻击时：对所有友方造成%s点伤害两次，并使他们获得+%s+%s",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_hurt_num, lv), level_table_value(buff_ack_num, lv),
                   level_table_value(buff_hp_num, lv));
}

std::string PNo9::get_desc() {
    return desc_at(level);
}

std::string PNo9::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> PNo9::battlecry(int index, int side) {
    auto self_unit = self<Force>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    thorns(*fight, self_unit, side);
}

fb::Task<> PNo9::ack_start(int, std::shared_ptr<Force>, int side) {
    // Owned by this frame for the whole call, since thorns takes it by reference and the hits may
    // remove this very unit from the board.
    auto self_unit = self<Force>();
    auto fight = current_fight();
    if (!fight) co_return;
    thorns(*fight, self_unit, side);
    co_return;
}

void PNo9::thorns(const FightScene& fight, const std::shared_ptr<Force>& self_unit, int side) {
    gain_then_hurt_twice(fight, side, level_table_value(buff_ack_num, level),
                         level_table_value(buff_hp_num, level), level_table_value(buff_hurt_num, level),
                         self_unit);
}
