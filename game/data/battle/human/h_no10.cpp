/*
 * Defines a unit that strikes back when hit and heals itself on a kill, reading the heal from the
 * same per-level table that desc_at prints.
 */
#include "data/battle/human/h_no10.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(HNo10);
FB_REGISTER_UNIT(HNo10, "H1010");

HNo10::HNo10() {
    id = "H1010";
    name = "皇家狮鹫骑士";
    costs = 10;
    desc = "无限反击，击杀：恢复40生命";
    entry.set("人类", 1);
    ack_num = {0, 150, 170, 190, 210, 230, 250, 280, 300, 330, 360};
    hp_num = {0, 170, 180, 200, 220, 240, 270, 290, 320, 350, 390};
    buff_hp_num = {0, 40, 40, 40, 70, 70, 70, 100, 100, 100, 140};
}

std::string HNo10::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，无限反击，击杀：恢复%s生命", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_hp_num, lv));
}

std::string HNo10::get_desc() {
    return desc_at(level);
}

std::string HNo10::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> HNo10::received_ack(std::shared_ptr<Force> attacker, int) {
    if (!current_fight() || !attacker) co_return;
    // get_ack is the live value, so attack gained during the fight counts too; sub_hp takes no
    // source, so the return hit names no attacker.
    attacker->sub_hp(get_ack());
    co_return;
}

fb::Task<> HNo10::kill(std::shared_ptr<Force>, int) {
    if (!current_fight()) co_return;
    // add_hp stops at max_hp: with 40 to heal, a unit at 150 of 170 ends at 170.
    add_hp(level_table_value(buff_hp_num, level));
    co_return;
}
