/*
 * Defines a one-cost unit that answers a hit with cold on the attacker. Force::take_hurt starts
 * received_ack, and the stacks do their harm later, when Force::bount_end runs for the attacker.
 */
#include "data/battle/element/e_no5.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(ENo5);
FB_REGISTER_UNIT(ENo5, "E1005");

ENo5::ENo5() {
    id = "E1005";
    name = "冰精灵";
    costs = 1;
    desc = "受到攻击时：对攻击者施加1层[寒冷]";
    entry.set("元素", 1);
    ack_num = {0, 0, 0, 10, 10, 10, 20, 20, 30, 30, 40};
    hp_num = {0, 30, 40, 40, 50, 60, 70, 90, 100, 120, 130};
    buff_num = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4};
}

std::string ENo5::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，受到攻击时：对攻击者施加%s层[寒冷]", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_num, lv));
}

std::string ENo5::get_desc() {
    return desc_at(level);
}

std::string ENo5::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> ENo5::received_ack(std::shared_ptr<Force> attacker, int) {
    // The attacker is null when no Force dealt the damage, as with this unit's own cold at turn
    // end. Otherwise level 4 adds 2 stacks.
    if (attacker) attacker->add_cold(level_table_value(buff_num, level));
    co_return;
}
