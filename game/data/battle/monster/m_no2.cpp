/*
 * Pairs a one-time attack cut on a random enemy, made in battlecry, with attack growth in
 * bount_end that depends on how many tagged units its side has at that moment.
 */
#include "data/battle/monster/m_no2.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(MNo2);
FB_REGISTER_UNIT(MNo2, "M1002");

MNo2::MNo2() {
    id = "M1002";
    name = "哥布林侦察兵";
    costs = 2;
    desc = "登场：降低对方一只随机部队20点攻击力，回合结束时：每拥有一只哥布林，攻击+5";
    entry.set("魔物", 1);
    entry.set("哥布林", 1);
    ack_num = {0, 20, 20, 20, 30, 30, 30, 40, 50, 60, 70};
    hp_num = {0, 30, 40, 50, 50, 60, 80, 90, 100, 110, 120};
    buff_ack_num = {0, 5, 5, 5, 10, 10, 10, 15, 15, 15, 20};
    // Read by battlecry for the enemy's loss, whereas buff_ack_num feeds this unit's own growth in
    // bount_end.
    buff_enemy_ack_num = {0, 20, 20, 20, 30, 30, 30, 40, 40, 40, 50};
}

std::string MNo2::desc_at(int lv) const {
    return fb::fmt(
        "攻击 %s，生命 %s，登场：降低对方一只随机部队%s点攻击力，回合结束时：每拥有一只哥布林，攻击+%s",
        level_table_value(ack_num, lv), level_table_value(hp_num, lv),
        level_table_value(buff_enemy_ack_num, lv), level_table_value(buff_ack_num, lv));
}

std::string MNo2::get_desc() {
    return desc_at(level);
}

std::string MNo2::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> MNo2::battlecry(int index, int side) {
    // Keeps the unit alive while the base entry step is suspended, as level is still needed for
    // the cut.
    auto self_unit = self<Force>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    // The pick can come back empty, and entry then ends with no effect. Otherwise an enemy at 50
    // attack facing a cut of 20 is set to 30.
    if (auto victim = random_unit(*fight, other_side(side)))
        victim.unit->set_ack(victim.unit->get_ack() - level_table_value(buff_enemy_ack_num, level));
}

fb::Task<> MNo2::bount_end(int, int side) {
    if (!current_fight()) co_return;
    const int n = count_tagged(*current_fight(), side, "哥布林");
    gain_attack(*this, level_table_value(buff_ack_num, level) * n);
    co_return;
}
