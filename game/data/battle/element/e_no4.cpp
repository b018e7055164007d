/*
 * Defines a seven-cost unit that throws twice at the front on entry, at turn end and on death,
 * with one damage table behind all three. The entry and turn-end hooks await the Force version
 * before throwing; die goes straight to the throw.
 */
#include "data/battle/element/e_no4.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(ENo4);
FB_REGISTER_UNIT(ENo4, "E1004");

ENo4::ENo4() {
    id = "E1004";
    name = "火焰君王";
    costs = 7;
    desc = "登场、亡语、回合结束：对前方敌人造成30点伤害，触发两次";
    entry.set("元素", 1);
    ack_num = {0, 100, 110, 120, 140, 150, 170, 190, 210, 230, 250};
    hp_num = {0, 100, 110, 120, 130, 150, 160, 180, 200, 220, 240};
    buff_hurt_num = {40, 40, 40, 40, 60, 60, 60, 85, 85, 85, 120};
}

std::string ENo4::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场、亡语、回合结束：对前方敌人造成%s点伤害，触发两次",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_hurt_num, lv));
}

std::string ENo4::get_desc() {
    return desc_at(level);
}

std::string ENo4::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> ENo4::battlecry(int index, int side) {
    auto self_unit = self<Force>();
    co_await Force::battlecry(index, side);
    // Looked up after the await, not before, so a battle that ended meanwhile is seen as null.
    auto fight = current_fight();
    if (!fight) co_return;
    throw_at_front_twice(*fight, self_unit, index, side, level_table_value(buff_hurt_num, level));
}

fb::Task<> ENo4::bount_end(int index, int side) {
    auto self_unit = self<Force>();
    // Applies this unit's own cold first: 2 stacks cost it 10 health and 10 attack. The throw
    // below takes its damage from the level alone, so the lost attack does not weaken it.
    co_await Force::bount_end(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    throw_at_front_twice(*fight, self_unit, index, side, level_table_value(buff_hurt_num, level));
}

fb::Task<> ENo4::die(int index, int side) {
    auto self_unit = self<Force>();
    auto fight = current_fight();
    if (!fight) co_return;
    throw_at_front_twice(*fight, self_unit, index, side, level_table_value(buff_hurt_num, level));
    co_return;
}
