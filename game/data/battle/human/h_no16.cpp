/*
 * Defines a unit that gives hp to its whole side, both on entry and on a kill. Both paths read
 * buff_hp_num at the current level and hand pass_over_side a small function that calls gain_hp on
 * each unit it is given.
 */
#include "data/battle/human/h_no16.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(HNo16);
FB_REGISTER_UNIT(HNo16, "H1016");

HNo16::HNo16() {
    id = "H1016";
    name = "战斗牧师";
    costs = 6;
    desc = "登场、击杀：所有友方获得+20生命";
    entry.set("人类", 1);
    ack_num = {0, 80, 90, 100, 110, 120, 130, 150, 160, 180, 190};
    hp_num = {0, 90, 100, 110, 120, 130, 150, 160, 180, 190, 210};
    buff_hp_num = {0, 20, 20, 20, 30, 30, 30, 45, 45, 45, 65};
}

std::string HNo16::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场、击杀：所有友方获得+%s生命", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_hp_num, lv));
}

std::string HNo16::get_desc() {
    return desc_at(level);
}

std::string HNo16::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> HNo16::battlecry(int index, int side) {
    auto self_unit = self<HNo16>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    const int h = level_table_value(buff_hp_num, level);
    // h is captured by reference, so the pass must be done with the function before this coroutine
    // ends.
    pass_over_side(*fight, side, [&](const BoardUnit& bu) { gain_hp(*bu.unit, h); });
}

fb::Task<> HNo16::kill(std::shared_ptr<Force>, int victim_side) {
    auto self_unit = self<HNo16>();
    auto fight = current_fight();
    if (!fight) co_return;
    // kill is told only the side of the victim, so the card's own side is taken as the opposite
    // one.
    const int side = other_side(victim_side);
    const int h = level_table_value(buff_hp_num, level);
    pass_over_side(*fight, side, [&](const BoardUnit& bu) { gain_hp(*bu.unit, h); });
    co_return;
}
