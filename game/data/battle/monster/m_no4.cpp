/*
 * Defines a unit whose battlecry counts the tagged units on its side, then gives those same units
 * hp in proportion to that count.
 */
#include "data/battle/monster/m_no4.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(MNo4);
FB_REGISTER_UNIT(MNo4, "M1004");

MNo4::MNo4() {
    id = "M1004";
    name = "哥布林祭祀";
    costs = 4;
    desc = "登场：每拥有一只哥布林，所有哥布林生命+10";
    entry.set("魔物", 1);
    entry.set("哥布林", 1);
    ack_num = {0, 30, 40, 50, 60, 70, 85, 100, 115, 130, 145};
    hp_num = {0, 40, 50, 60, 70, 80, 95, 110, 125, 140, 155};
    buff_hp_num = {0, 10, 10, 10, 15, 15, 15, 20, 20, 20, 30};
}

std::string MNo4::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场：每拥有一只哥布林，所有哥布林生命+%s",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_hp_num, lv));
}

std::string MNo4::get_desc() {
    return desc_at(level);
}

std::string MNo4::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> MNo4::battlecry(int index, int side) {
    auto self_unit = self<Force>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    // Fixed before the pass so that all goblins get the same amount. Three goblins at 15 apiece
    // means 45 hp for each, 135 over the side.
    const int n = count_tagged(*fight, side, "哥布林");
    // The lambda captures n and the unit by reference, so it must not be kept beyond this call.
    pass_over_side(*fight, side, [&](const BoardUnit& bu) {
        // Units without the tag are passed over; they neither raise the count nor gain from it.
        if (bu.unit->has_entry("哥布林")) gain_hp(*bu.unit, level_table_value(buff_hp_num, level) * n);
    });
}
