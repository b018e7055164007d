/*
 * Supplies a card unit that widens its own max hp on entry and answers heals by strengthening its
 * whole side. The two halves feed each other: battlecry opens a gap between hp and max hp, and
 * add_hp reacts when a heal counts.
 */
#include "data/battle/orc/o_no5.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(ONo5);
FB_REGISTER_UNIT(ONo5, "O1005");

ONo5::ONo5() {
    id = "O1005";
    name = "剑圣";
    costs = 8;
    desc = "登场：增加自身100生命上限，受到治疗时，所有友方获得+15+15";
    entry.set("兽人", 1);
    ack_num = {0, 110, 120, 130, 145, 160, 175, 190, 210, 230, 250};
    hp_num = {0, 120, 130, 140, 155, 170, 185, 200, 220, 240, 260};
    buff_max_hp_num = {0, 100, 100, 100, 140, 140, 140, 200, 200, 200, 280};
    buff_ack_num = {0, 15, 15, 15, 20, 20, 20, 30, 30, 30, 40};
    buff_hp_num = {0, 15, 15, 15, 20, 20, 20, 30, 30, 30, 40};
}

std::string ONo5::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场：增加自身%s生命上限，受到治疗时，所有友方获得+%s+%s",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_max_hp_num, lv), level_table_value(buff_ack_num, lv),
                   level_table_value(buff_hp_num, lv));
}

std::string ONo5::get_desc() {
    return desc_at(level);
}

std::string ONo5::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> ONo5::battlecry(int index, int side) {
    auto self_unit = self<Force>();
    co_await Force::battlecry(index, side);
    if (!current_fight()) co_return;
    // Only max_hp grows here, and hp is left alone. A fresh unit at 120/120 with a table value of
    // 100 stands at 120/220, which leaves 100 points of room for later heals.
    max_hp += level_table_value(buff_max_hp_num, level);
}

void ONo5::add_hp(int change) {
    if (!heal_that_counts(*this, change)) return;
    auto fight = current_fight();
    if (!fight) return;
    const int side = board_slot_of(*fight, *this).side;
    if (side == 0) return;
    // Both amounts are read now and captured by copy, so the reaction does not depend on this unit
    // afterwards.
    const int a = level_table_value(buff_ack_num, level), h = level_table_value(buff_hp_num, level);
    run_reaction([fight, side, a, h] { gain_stats_all(*fight, side, a, h); });
}
