/*
 * Defines a unit that shoots at a random enemy whenever use_spell is called during a fight.
 * buff_ack_num holds the damage of that shot, not an attack gain, and both the shot and the text
 * from desc_at read it by level.
 */
#include "data/battle/human/h_no12.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(HNo12);
FB_REGISTER_UNIT(HNo12, "H1012");

HNo12::HNo12() {
    id = "H1012";
    name = "法师";
    costs = 4;
    desc = "每当你释放一个法术，随机对一个敌人造成30点伤害";
    entry.set("人类", 1);
    ack_num = {0, 50, 60, 70, 85, 95, 110, 130, 145, 160, 180};
    hp_num = {0, 60, 70, 80, 95, 105, 120, 140, 155, 170, 190};
    buff_ack_num = {0, 30, 30, 30, 50, 50, 50, 70, 70, 70, 100};
}

std::string HNo12::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，每当你释放一个法术，随机对一个敌人造成%s点伤害",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_ack_num, lv));
}

std::string HNo12::get_desc() {
    return desc_at(level);
}

std::string HNo12::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> HNo12::use_spell(int index, int side) {
    auto self_unit = self<HNo12>();
    auto fight = current_fight();
    if (!fight) co_return;
    // The damage passed comes from the table, not from get_ack, so raised attack leaves it
    // unchanged: 50 at level 4.
    shoot_random_enemy(*fight, self_unit, index, side, level_table_value(buff_ack_num, level));
    co_return;
}
