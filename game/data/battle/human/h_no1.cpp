/*
 * Defines a one-cost unit that raises its own attack and hp when it enters. The constructor fills
 * the per-level tables, desc_at prints one level of them, and battlecry reads the same tables at
 * the current level, so text and effect stay in step.
 */
#include "data/battle/human/h_no1.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(HNo1);
FB_REGISTER_UNIT(HNo1, "H1001");

HNo1::HNo1() {
    id = "H1001";
    name = "民兵";
    costs = 1;
    desc = "登场：获得+10+10";
    entry.set("人类", 1);
    ack_num = {0, 5, 10, 15, 20, 25, 35, 45, 55, 65, 75};
    hp_num = {0, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80};
    buff_ack_num = {10, 10, 10, 10, 15, 15, 15, 20, 20, 20, 25};
    buff_hp_num = {10, 10, 10, 10, 15, 15, 15, 20, 20, 20, 25};
}

std::string HNo1::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场：获得+%s+%s", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_ack_num, lv),
                   level_table_value(buff_hp_num, lv));
}

std::string HNo1::get_desc() {
    return desc_at(level);
}

std::string HNo1::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> HNo1::battlecry(int index, int side) {
    auto self_unit = self<HNo1>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    // A level 4 card with its table stats of 20 and 25 gains 15 and 15 here and stands at 35 and
    // 40.
    gain_stats(*this, level_table_value(buff_ack_num, level), level_table_value(buff_hp_num, level));
}
