/*
 * Defines a unit that grows each time use_spell is called during a fight. The constructor's tables
 * feed both the text from desc_at and the gain itself. The card keeps no count of the spells; the
 * gains simply add up in its attack and hp.
 */
#include "data/battle/human/h_no11.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(HNo11);
FB_REGISTER_UNIT(HNo11, "H1011");

HNo11::HNo11() {
    id = "H1011";
    name = "法师学徒";
    costs = 1;
    desc = "每当你释放一个法术，获得+10+10";
    entry.set("人类", 1);
    ack_num = {0, 10, 15, 20, 25, 35, 45, 55, 65, 75, 85};
    hp_num = {0, 15, 20, 25, 30, 40, 50, 60, 70, 80, 90};
    buff_ack_num = {10, 10, 10, 10, 15, 15, 15, 20, 20, 20, 25};
    buff_hp_num = {10, 10, 10, 10, 15, 15, 15, 20, 20, 20, 25};
}

std::string HNo11::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，每当你释放一个法术，获得+%s+%s", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_ack_num, lv),
                   level_table_value(buff_hp_num, lv));
}

std::string HNo11::get_desc() {
    return desc_at(level);
}

std::string HNo11::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> HNo11::use_spell(int, int) {
    if (!current_fight()) co_return;
    // Three calls at level 1 add 10 and 10 each, taking a card from 10 and 15 to 40 and 45.
    gain_stats(*this, level_table_value(buff_ack_num, level), level_table_value(buff_hp_num, level));
    co_return;
}
