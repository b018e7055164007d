/*
 * Defines a five-cost unit that chills a Force that hits it. take_hurt starts received_ack after a
 * shielded or lethal hit too, so the attacker is chilled even when this unit falls.
 */
#include "data/battle/element/e_no7.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(ENo7);
FB_REGISTER_UNIT(ENo7, "E1007");

ENo7::ENo7() {
    id = "E1007";
    name = "寒冰领主";
    costs = 5;
    desc = "攻击时，受到攻击时：对攻击者施加3层[寒冷]";
    entry.set("元素", 1);
    ack_num = {0, 40, 40, 50, 50, 60, 70, 70, 80, 90, 90};
    hp_num = {0, 120, 140, 150, 170, 180, 200, 230, 250, 270, 300};
    buff_num = {0, 3, 3, 3, 4, 4, 4, 6, 6, 6, 8};
}

std::string ENo7::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，攻击时，受到攻击时：对攻击者施加%s层[寒冷]",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_num, lv));
}

std::string ENo7::get_desc() {
    return desc_at(level);
}

std::string ENo7::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> ENo7::received_ack(std::shared_ptr<Force> attacker, int) {
    // Level 10 adds 8 stacks, which stand for 40 damage and 40 less attack in the attacker's
    // Force::bount_end.
    if (attacker) attacker->add_cold(level_table_value(buff_num, level));
    co_return;
}
