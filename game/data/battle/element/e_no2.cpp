/*
 * Defines a three-cost unit whose death hook hands its level's damage to throw_at_front_twice. The
 * card text and die share buff_hurt_num, so a balance change there reaches both.
 */
#include "data/battle/element/e_no2.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(ENo2);
FB_REGISTER_UNIT(ENo2, "E1002");

ENo2::ENo2() {
    id = "E1002";
    name = "火元素";
    costs = 3;
    desc = "亡语：对前方敌人造成20点伤害，触发两次";
    entry.set("元素", 1);
    ack_num = {0, 40, 45, 50, 55, 60, 70, 80, 90, 100, 110};
    hp_num = {0, 40, 45, 50, 55, 60, 70, 80, 90, 100, 110};
    buff_hurt_num = {20, 20, 20, 20, 30, 30, 30, 45, 45, 45, 65};
}

std::string ENo2::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，亡语：对前方敌人造成%s点伤害，触发两次", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_hurt_num, lv));
}

std::string ENo2::get_desc() {
    return desc_at(level);
}

std::string ENo2::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> ENo2::die(int index, int side) {
    auto self_unit = self<Force>();
    auto fight = current_fight();
    // Without a battle there is no board to hit, so the hook ends quietly.
    if (!fight) co_return;
    // At level 7 the table gives 45, the number the text shows for each of the two triggers.
    throw_at_front_twice(*fight, self_unit, index, side, level_table_value(buff_hurt_num, level));
    co_return;
}
