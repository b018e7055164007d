/*
 * Defines a unit that grows in both attack and hp from ack_start, using one count of the tagged
 * units on its side and two level tables.
 */
#include "data/battle/monster/m_no3.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(MNo3);
FB_REGISTER_UNIT(MNo3, "M1003");

MNo3::MNo3() {
    id = "M1003";
    name = "哥布林勇士";
    costs = 3;
    desc = "攻击前：每拥有一只哥布林，便获得+5+5";
    entry.set("魔物", 1);
    entry.set("哥布林", 1);
    ack_num = {0, 40, 40, 50, 50, 60, 70, 80, 90, 100, 110};
    hp_num = {0, 40, 50, 50, 60, 60, 70, 80, 90, 100, 110};
    buff_ack_num = {0, 5, 5, 5, 10, 10, 10, 15, 15, 15, 20};
    buff_hp_num = {0, 5, 5, 5, 10, 10, 10, 15, 15, 15, 20};
}

std::string MNo3::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，攻击前：每拥有一只哥布林，便获得+%s+%s", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_ack_num, lv),
                   level_table_value(buff_hp_num, lv));
}

std::string MNo3::get_desc() {
    return desc_at(level);
}

std::string MNo3::get_next_desc() {
    return desc_at(next_text_level(level));
}

// Runs ahead of the attack, so the strike that follows can use the raised attack. The target is
// ignored, and gains from earlier attacks are kept.
fb::Task<> MNo3::ack_start(int, std::shared_ptr<Force>, int side) {
    auto fight = current_fight();
    if (!fight) co_return;
    // Counted once and used for both gains: with three goblins and table entries of 10, the unit
    // gets +30 attack and +30 hp.
    const int n = count_tagged(*fight, side, "哥布林");
    gain_attack(*this, level_table_value(buff_ack_num, level) * n);
    gain_hp(*this, level_table_value(buff_hp_num, level) * n);
    co_return;
}
