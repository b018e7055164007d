/*
 * Defines a four-cost bear that answers a received hit with permanent growth. The constructor sets
 * up the level tables, desc_at prints them, and received_ack applies them to the unit itself
 * without waiting on anything.
 */
#include "data/battle/beast/b_no4.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(BNo4);
FB_REGISTER_UNIT(BNo4, "B1004");

BNo4::BNo4() {
    id = "B1004";
    name = "棕熊";
    costs = 4;
    desc = "受到攻击时，获得+20+20";
    entry.set("野兽", 1);
    ack_num = {0, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140};
    hp_num = {0, 70, 80, 90, 100, 110, 130, 150, 170, 190, 210};
    buff_ack_num = {20, 20, 20, 20, 20, 20, 20, 30, 30, 30, 40};
    buff_hp_num = {20, 20, 20, 20, 40, 40, 40, 50, 50, 50, 60};
}

std::string BNo4::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，受到攻击时，获得+%s+%s", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_ack_num, lv),
                   level_table_value(buff_hp_num, lv));
}

std::string BNo4::get_desc() {
    return desc_at(level);
}

std::string BNo4::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> BNo4::received_ack(std::shared_ptr<Force>, int) {
    // With table entry 7 the gain is +30+50: a unit at attack 110 and hp 90 when the hook runs
    // goes to 140 and 140.
    gain_stats(*this, level_table_value(buff_ack_num, level), level_table_value(buff_hp_num, level));
    co_return;
}
