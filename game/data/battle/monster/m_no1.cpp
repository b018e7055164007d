/*
 * Defines a cheap unit whose bount_end turns the number of tagged units on its side into
 * permanent-style attack growth, scaled by a level table.
 */
#include "data/battle/monster/m_no1.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(MNo1);
FB_REGISTER_UNIT(MNo1, "M1001");

MNo1::MNo1() {
    id = "M1001";
    name = "哥布林";
    costs = 1;
    desc = "回合结束时：每拥有一只哥布林，攻击+5";
    entry.set("魔物", 1);
    // Must stay the same string that bount_end hands to count_tagged, or this unit drops out of
    // its own count.
    entry.set("哥布林", 1);
    ack_num = {0, 5, 5, 15, 15, 15, 25, 35, 45, 55, 65};
    hp_num = {0, 15, 25, 25, 35, 45, 55, 65, 75, 85, 95};
    buff_ack_num = {0, 5, 5, 5, 10, 10, 10, 15, 15, 15, 20};
}

std::string MNo1::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，回合结束时：每拥有一只哥布林，攻击+%s", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_ack_num, lv));
}

std::string MNo1::get_desc() {
    return desc_at(level);
}

std::string MNo1::get_next_desc() {
    return desc_at(next_text_level(level));
}

// Force::bount_end is not called, so the base turn-end step is left out. The count is taken anew
// at each call: three goblins at 10 apiece add 30 attack.
fb::Task<> MNo1::bount_end(int, int side) {
    if (!current_fight()) co_return;
    const int n = count_tagged(*current_fight(), side, "哥布林");
    gain_attack(*this, level_table_value(buff_ack_num, level) * n);
    co_return;
}
