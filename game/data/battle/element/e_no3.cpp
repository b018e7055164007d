/*
 * Defines a five-cost unit that makes the same double throw on entry and on death. Both hooks read
 * buff_hurt_num at the current level and look up the fight when they run. The entry hook first
 * awaits the Force version, which sets the unit's stats.
 */
#include "data/battle/element/e_no3.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(ENo3);
FB_REGISTER_UNIT(ENo3, "E1003");

ENo3::ENo3() {
    id = "E1003";
    name = "火焰领主";
    costs = 5;
    desc = "登场、亡语：对前方敌人造成20点伤害，触发两次";
    entry.set("元素", 1);
    ack_num = {0, 70, 80, 90, 100, 110, 130, 140, 160, 170, 190};
    hp_num = {0, 70, 80, 90, 100, 110, 120, 140, 150, 170, 180};
    buff_hurt_num = {30, 30, 30, 30, 40, 40, 40, 55, 55, 55, 80};
}

std::string ENo3::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场、亡语：对前方敌人造成%s点伤害，触发两次",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_hurt_num, lv));
}

std::string ENo3::get_desc() {
    return desc_at(level);
}

std::string ENo3::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> ENo3::battlecry(int index, int side) {
    // Held in the coroutine frame so the unit outlives the await even if the board drops it.
    auto self_unit = self<Force>();
    // Loads attack and health from the tables and adds the player's run bonuses before any throw
    // is made.
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    throw_at_front_twice(*fight, self_unit, index, side, level_table_value(buff_hurt_num, level));
}

fb::Task<> ENo3::die(int index, int side) {
    auto self_unit = self<Force>();
    auto fight = current_fight();
    if (!fight) co_return;
    throw_at_front_twice(*fight, self_unit, index, side, level_table_value(buff_hurt_num, level));
    co_return;
}
