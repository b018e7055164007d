/*
 * Defines a leader with two growth effects that share the goblin count but not their amounts.
 * battlecry spreads attack and hp over the tagged units of its side, while ack_start strengthens
 * this unit alone. The two hooks read separate pairs of level tables, and each takes its own
 * count.
 */
#include "data/battle/monster/m_no6.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(MNo6);
FB_REGISTER_UNIT(MNo6, "M1006");

MNo6::MNo6() {
    id = "M1006";
    name = "哥布林首领";
    costs = 7;
    desc = "登场：每拥有一只哥布林，所有哥布林获得+5+10,攻击前：每拥有一只哥布林，获得+10+10";
    entry.set("魔物", 1);
    entry.set("哥布林", 1);
    ack_num = {0, 100, 110, 120, 135, 150, 165, 180, 200, 220, 240};
    hp_num = {0, 100, 110, 120, 135, 150, 165, 180, 200, 220, 240};
    buff_ack_num = {0, 5, 5, 5, 10, 10, 10, 10, 10, 10, 15};
    buff_hp_num = {0, 10, 10, 10, 10, 10, 10, 20, 20, 20, 25};
    // The start pair belongs to ack_start and the pair above to battlecry. At index 7 with three
    // goblins, entry gives +30 attack and +60 hp to each goblin, and an attack gives this unit +60
    // of both.
    buff_ack_start_num = {0, 10, 10, 10, 15, 15, 15, 20, 20, 20, 30};
    buff_hp_start_num = {0, 10, 10, 10, 15, 15, 15, 20, 20, 20, 30};
}

std::string MNo6::desc_at(int lv) const {
    return fb::fmt(
        "攻击 %s，生命 %s，登场：每拥有一只哥布林，所有哥布林获得+%s+%s,攻击前：每拥有一只哥布林，获得+%s+%s",
        level_table_value(ack_num, lv), level_table_value(hp_num, lv), level_table_value(buff_ack_num, lv),
        level_table_value(buff_hp_num, lv), level_table_value(buff_ack_start_num, lv),
        level_table_value(buff_hp_start_num, lv));
}

std::string MNo6::get_desc() {
    return desc_at(level);
}

std::string MNo6::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> MNo6::battlecry(int index, int side) {
    auto self_unit = self<Force>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    // Taken before any unit changes, so the order of the pass has no influence on the amounts.
    const int n = count_tagged(*fight, side, "哥布林");
    pass_over_side(*fight, side, [&](const BoardUnit& bu) {
        // This return leaves the lambda for one unit; the pass goes on to the next.
        if (!bu.unit->has_entry("哥布林")) return;
        gain_attack(*bu.unit, level_table_value(buff_ack_num, level) * n);
        gain_hp(*bu.unit, level_table_value(buff_hp_num, level) * n);
    });
}

fb::Task<> MNo6::ack_start(int, std::shared_ptr<Force>, int side) {
    auto fight = current_fight();
    if (!fight) co_return;
    const int n = count_tagged(*fight, side, "哥布林");
    gain_attack(*this, level_table_value(buff_ack_start_num, level) * n);
    gain_hp(*this, level_table_value(buff_hp_start_num, level) * n);
    co_return;
}
