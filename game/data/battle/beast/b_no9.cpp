/*
 * Defines a five-cost wolf with two separate effects: a stat gain for its side's wolves on entry
 * and a throw before each attack. The entry gain reads the two buff tables, while the throw reads
 * buff_hurt_num, so the two can be tuned apart. Both go through the shared card helpers and do
 * nothing without a current battle.
 */
#include "data/battle/beast/b_no9.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(BNo9);
FB_REGISTER_UNIT(BNo9, "B1009");

BNo9::BNo9() {
    id = "B1009";
    name = "疾风狼王";
    costs = 5;
    desc = "登场：所有狼获得+15+15\n攻击前：对对方造成30点伤害";
    entry.set("野兽", 1);
    // gain_stats_all selects units by this tag, so it also lets the card receive its own entry
    // gain.
    entry.set("狼", 1);
    entry.set("魔物", 1);
    ack_num = {0, 70, 80, 90, 100, 110, 130, 140, 160, 170, 190};
    hp_num = {0, 70, 80, 90, 100, 110, 120, 140, 150, 170, 180};
    buff_ack_num = {15, 15, 15, 15, 25, 25, 25, 40, 40, 40, 60};
    buff_hp_num = {15, 15, 15, 15, 25, 25, 25, 40, 40, 40, 60};
    buff_hurt_num = {30, 30, 30, 30, 50, 50, 50, 75, 75, 75, 105};
}

std::string BNo9::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场：所有狼获得+%s+%s，攻击前：对对方造成%s点伤害",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_ack_num, lv), level_table_value(buff_hp_num, lv),
                   level_table_value(buff_hurt_num, lv));
}

std::string BNo9::get_desc() {
    return desc_at(level);
}

std::string BNo9::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> BNo9::battlecry(int index, int side) {
    // Keeps the card alive while the base entry step is suspended, as its members are used after
    // it.
    auto self_unit = self<BNo9>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    const int a = level_table_value(buff_ack_num, level);
    const int h = level_table_value(buff_hp_num, level);
    gain_stats_all(*fight, side, a, h, "狼");
}

fb::Task<> BNo9::ack_start(int index, std::shared_ptr<Force>, int side) {
    auto self_unit = self<BNo9>();
    auto fight = current_fight();
    if (!fight) co_return;
    throw_at_front(*fight, self_unit, index, side, level_table_value(buff_hurt_num, level));
    co_return;
}
