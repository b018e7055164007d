/*
 * Defines a sturdy unit that raises its own attack in ack_start, by a level-based amount times the
 * number of tagged units on its side.
 */
#include "data/battle/monster/m_no5.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(MNo5);
FB_REGISTER_UNIT(MNo5, "M1005");

MNo5::MNo5() {
    id = "M1005";
    name = "巨人哥布林";
    costs = 5;
    desc = "贯穿，攻击前：每拥有一只哥布林，攻击+10";
    entry.set("魔物", 1);
    entry.set("哥布林", 1);
    // Piercing is just declared as an entry here; no method of this class acts on it.
    entry.set("贯穿", 1);
    ack_num = {0, 40, 50, 60, 60, 70, 80, 90, 100, 110, 120};
    hp_num = {0, 100, 110, 120, 140, 150, 170, 190, 210, 230, 250};
    buff_ack_num = {0, 10, 10, 10, 15, 15, 15, 25, 25, 25, 40};
}

std::string MNo5::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，贯穿，攻击前：每拥有一只哥布林，攻击+%s",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_ack_num, lv));
}

std::string MNo5::get_desc() {
    return desc_at(level);
}

std::string MNo5::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> MNo5::ack_start(int, std::shared_ptr<Force>, int side) {
    auto fight = current_fight();
    if (!fight) co_return;
    // A fresh count for each attack, so goblins gained or lost since the last one change the next
    // step: four at 15 add 60, two add 30.
    const int n = count_tagged(*fight, side, "哥布林");
    gain_attack(*this, level_table_value(buff_ack_num, level) * n);
    co_return;
}
