/*
 * Defines a unit that gains attack and hp whenever kill is called during a fight. The gain comes
 * from two per-level tables at the card's current level, the same entries desc_at prints, and does
 * not depend on which unit fell.
 */
#include "data/battle/human/h_no2.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(HNo2);
FB_REGISTER_UNIT(HNo2, "H1002");

HNo2::HNo2() {
    id = "H1002";
    name = "斥候";
    costs = 2;
    desc = "击杀：获得+10+10";
    entry.set("人类", 1);
    ack_num = {0, 30, 30, 40, 40, 50, 60, 70, 80, 90, 100};
    hp_num = {0, 30, 40, 40, 50, 50, 60, 70, 80, 90, 100};
    buff_ack_num = {0, 15, 15, 15, 20, 20, 20, 30, 30, 30, 45};
    buff_hp_num = {0, 15, 15, 15, 20, 20, 20, 30, 30, 30, 45};
}

std::string HNo2::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，击杀：获得+%s+%s", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_ack_num, lv),
                   level_table_value(buff_hp_num, lv));
}

std::string HNo2::get_desc() {
    return desc_at(level);
}

std::string HNo2::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> HNo2::kill(std::shared_ptr<Force>, int) {
    if (!current_fight()) co_return;
    // Two kills at level 4 add 20 and 20 each, so 40 attack and 50 hp grow to 80 and 90.
    gain_stats(*this, level_table_value(buff_ack_num, level), level_table_value(buff_hp_num, level));
    co_return;
}
