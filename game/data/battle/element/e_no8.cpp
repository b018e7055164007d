/*
 * Defines a seven-cost unit that, on entry and at turn end, puts cold on the opposing side and
 * gains attack and health from it. Both hooks await the Force version and then call
 * chill_and_grow, which runs without suspending. Separate tables hold the stacks applied and the
 * attack and health gained per stack.
 */
#include "data/battle/element/e_no8.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(ENo8);
FB_REGISTER_UNIT(ENo8, "E1008");

ENo8::ENo8() {
    id = "E1008";
    name = "寒冰君王";
    costs = 7;
    desc = "登场、回合结束时：对所有敌人施加3层[寒冷]，敌人的每层寒冷使寒冰君王获得+2+2";
    entry.set("元素", 1);
    ack_num = {0, 50, 50, 60, 60, 70, 80, 80, 90, 100, 100};
    hp_num = {0, 130, 150, 160, 180, 190, 210, 240, 260, 280, 310};
    buff_num = {0, 3, 3, 3, 4, 4, 4, 6, 6, 6, 8};
    buff_ack_num = {0, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5};
    buff_hp_num = {0, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5};
}

std::string ENo8::desc_at(int lv) const {
    return fb::fmt(
        "攻击 %s，生命 %s，登场、回合结束时：对所有敌人施加%s层[寒冷]，敌人的每层寒冷使寒冰君王获得+%s+%s",
        level_table_value(ack_num, lv), level_table_value(hp_num, lv), level_table_value(buff_num, lv),
        level_table_value(buff_ack_num, lv), level_table_value(buff_hp_num, lv));
}

std::string ENo8::get_desc() {
    return desc_at(level);
}

std::string ENo8::get_next_desc() {
    return desc_at(next_text_level(level));
}

// Cold on every opposing unit, in table order, then a gain per stack of the
// unit handled last.
void ENo8::chill_and_grow(int side) {
    auto fight = current_fight();
    if (!fight) return;
    int stacks = 0;
    pass_over_side(*fight, other_side(side), [&](const BoardUnit& bu) {
        bu.unit->add_cold(level_table_value(buff_num, level));
        // Read after add_cold so the new stacks count: at level 1 a lone opposing unit with 2
        // stacks goes to 5, giving 2 * 5 = 10 attack and 10 health. With no opposing unit it stays
        // 0 and nothing is gained.
        stacks = bu.unit->entry_value("寒冷");
    });
    gain_attack(*this, level_table_value(buff_ack_num, level) * stacks);
    gain_hp(*this, level_table_value(buff_hp_num, level) * stacks);
}

fb::Task<> ENo8::battlecry(int index, int side) {
    auto self_unit = self<ENo8>();
    // Must come first: it resets attack and health to the table values and would wipe out gains
    // made earlier.
    co_await Force::battlecry(index, side);
    chill_and_grow(side);
}

fb::Task<> ENo8::bount_end(int index, int side) {
    auto self_unit = self<ENo8>();
    // This unit's own cold takes its health and attack before the growth is added.
    co_await Force::bount_end(index, side);
    chill_and_grow(side);
}
