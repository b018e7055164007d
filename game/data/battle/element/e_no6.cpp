/*
 * Defines a three-cost unit that replies to a hit with cold on the attacker. buff_num feeds both
 * the card text and the hook, so shown and applied stacks match.
 */
#include "data/battle/element/e_no6.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(ENo6);
FB_REGISTER_UNIT(ENo6, "E1006");

ENo6::ENo6() {
    id = "E1006";
    name = "冰元素";
    costs = 3;
    desc = "受到攻击时：对攻击者施加2层[寒冷]";
    entry.set("元素", 1);
    ack_num = {0, 20, 20, 30, 30, 30, 40, 40, 50, 50, 50};
    hp_num = {0, 70, 80, 80, 90, 100, 110, 130, 140, 160, 170};
    buff_num = {0, 2, 2, 2, 3, 3, 3, 5, 5, 5, 7};
}

std::string ENo6::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，受到攻击时：对攻击者施加%s层[寒冷]", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_num, lv));
}

std::string ENo6::get_desc() {
    return desc_at(level);
}

std::string ENo6::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> ENo6::received_ack(std::shared_ptr<Force> attacker, int) {
    // Stacks add up: two hits by one attacker at level 1 leave it 4, or 20 damage in
    // Force::bount_end. Damage without a Force as source is skipped.
    if (attacker) attacker->add_cold(level_table_value(buff_num, level));
    co_return;
}
