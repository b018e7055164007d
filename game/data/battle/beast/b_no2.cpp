/*
 * Defines a three-cost wolf whose entry strengthens the wolves on its side. The constructor fills
 * the per-level tables, and both text methods format them through desc_at. On entry, battlecry
 * lets the base step finish first, then reads the buff tables at the current level and hands the
 * gain to gain_stats_all.
 */
#include "data/battle/beast/b_no2.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(BNo2);
FB_REGISTER_UNIT(BNo2, "B1002");

BNo2::BNo2() {
    id = "B1002";
    name = "狼王";
    costs = 3;
    desc = "登场：所有狼获得+10+10";
    entry.set("野兽", 1);
    entry.set("狼", 1);
    ack_num = {0, 30, 30, 40, 40, 50, 60, 70, 80, 90, 100};
    hp_num = {0, 30, 40, 40, 50, 50, 60, 70, 80, 90, 100};
    buff_ack_num = {10, 10, 10, 10, 15, 15, 15, 20, 20, 20, 25};
    buff_hp_num = {10, 10, 10, 10, 15, 15, 15, 20, 20, 20, 25};
}

std::string BNo2::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场：所有狼获得+%s+%s", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_ack_num, lv),
                   level_table_value(buff_hp_num, lv));
}

std::string BNo2::get_desc() {
    return desc_at(level);
}

std::string BNo2::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> BNo2::battlecry(int index, int side) {
    // Kept in the coroutine frame so the card outlives the suspension below; level and the tables
    // are read from it afterwards.
    auto self_unit = self<BNo2>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    const int a = level_table_value(buff_ack_num, level);
    const int h = level_table_value(buff_hp_num, level);
    gain_stats_all(*fight, side, a, h, "狼");
}
