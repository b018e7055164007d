/*
 * Supplies a card unit whose death hurts both boards, the enemy's heavily and its own lightly. The
 * damage tables also feed the description, and the amount for its own side is 5 in every column.
 */
#include "data/battle/plant/p_no3.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(PNo3);
FB_REGISTER_UNIT(PNo3, "P1003");

PNo3::PNo3() {
    id = "P1003";
    name = "死亡荆棘";
    costs = 3;
    desc = "亡语：对所有敌方单位造成30点伤害，对所有友方单位造成5点伤害";
    entry.set("植物", 1);
    ack_num = {0, 60, 70, 80, 90, 100, 110, 125, 140, 155, 170};
    hp_num = {0, 20, 20, 20, 20, 20, 20, 25, 30, 35, 40};
    buff_enemy_hurt_num = {30, 30, 30, 30, 50, 50, 50, 75, 75, 75, 105};
    buff_ally_hurt_num = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
}

std::string PNo3::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，亡语：对所有敌方单位造成%s点伤害，对所有友方单位造成%s点伤害",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_enemy_hurt_num, lv), level_table_value(buff_ally_hurt_num, lv));
}

std::string PNo3::get_desc() {
    return desc_at(level);
}

std::string PNo3::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> PNo3::die(int, int side) {
    // The dying unit may lose its other owners while the damage runs. This reference keeps it
    // valid as the source, and for the level and table reads made after the first hurt_all.
    auto self_unit = self<Force>();
    auto fight = current_fight();
    if (!fight) co_return;
    // Both burn_side calls come before the first damage, so they run on the boards as they were
    // before these hits remove units.
    burn_side(*fight, other_side(side));
    burn_side(*fight, side);
    hurt_all(*fight, other_side(side), level_table_value(buff_enemy_hurt_num, level), self_unit);
    hurt_all(*fight, side, level_table_value(buff_ally_hurt_num, level), self_unit);
    co_return;
}
