/*
 * Grants the same level-based attack and hp bonus to a side from two hooks, battlecry and
 * bount_end, both of which let the Force version finish before handing the amounts to
 * gain_stats_all.
 */
#include "data/battle/human/h_no9.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(HNo9);
FB_REGISTER_UNIT(HNo9, "H1009");

HNo9::HNo9() {
    id = "H1009";
    name = "皇家卫队";
    costs = 9;
    desc = "登场，回合结束：其他友方获得+20+20";
    entry.set("人类", 1);
    ack_num = {0, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210};
    hp_num = {0, 140, 150, 150, 170, 190, 210, 230, 260, 290, 320};
    buff_ack_num = {0, 20, 20, 20, 30, 30, 30, 50, 50, 50, 60};
    buff_hp_num = {0, 20, 20, 20, 40, 40, 40, 60, 60, 60, 90};
}

std::string HNo9::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场，回合结束：其他友方获得+%s+%s", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_ack_num, lv),
                   level_table_value(buff_hp_num, lv));
}

std::string HNo9::get_desc() {
    return desc_at(level);
}

std::string HNo9::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> HNo9::battlecry(int index, int side) {
    // Held across the await so that the unit outlives the suspension; level and the tables are
    // read from it afterwards.
    auto self_unit = self<HNo9>();
    co_await Force::battlecry(index, side);
    // Looked up after the await, since the fight may be gone by the time the base step has
    // finished.
    auto fight = current_fight();
    if (!fight) co_return;
    const int a = level_table_value(buff_ack_num, level);
    const int h = level_table_value(buff_hp_num, level);
    gain_stats_all(*fight, side, a, h);
}

// Grants add up over the battle: with table entries of 30 and 40, entry plus two turn ends gives
// +90 attack and +120 hp.
fb::Task<> HNo9::bount_end(int index, int side) {
    auto self_unit = self<HNo9>();
    co_await Force::bount_end(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    const int a = level_table_value(buff_ack_num, level);
    const int h = level_table_value(buff_hp_num, level);
    gain_stats_all(*fight, side, a, h);
}
