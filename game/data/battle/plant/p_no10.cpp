/*
 * Supplies a card unit that grows once, on entry, by an amount that scales with the number of
 * wounded units on its side. The base entry step finishes first, so the count sees the board as
 * that step left it.
 */
#include "data/battle/plant/p_no10.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(PNo10);
FB_REGISTER_UNIT(PNo10, "P1010");

PNo10::PNo10() {
    id = "P1010";
    name = "龙葵";
    costs = 10;
    desc = "登场时：每有1个受伤的友方单位，获得+40+40";
    entry.set("植物", 1);
    ack_num = {0, 120, 135, 155, 175, 195, 220, 245, 270, 300, 330};
    hp_num = {0, 120, 135, 155, 175, 195, 220, 245, 270, 300, 330};
    buff_ack_num = {40, 40, 40, 40, 55, 55, 55, 75, 75, 75, 100};
    buff_hp_num = {40, 40, 40, 40, 55, 55, 55, 75, 75, 75, 100};
}

std::string PNo10::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场时：每有1个受伤的友方单位，获得+%s+%s",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_ack_num, lv), level_table_value(buff_hp_num, lv));
}

std::string PNo10::get_desc() {
    return desc_at(level);
}

std::string PNo10::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> PNo10::battlecry(int index, int side) {
    auto self_unit = self<Force>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    int wounded = 0;
    for (const auto& bu : board_units(*fight, side)) {
        // Wounded means strictly below max hp, so a unit at full hp adds nothing. This unit is not
        // filtered out of the loop.
        if (bu.unit->get_hp() < bu.unit->max_hp) ++wounded;
    }
    // Counting ends before the gain, which is applied in one step: 3 wounded units at a table
    // value of 40 give +120 attack and +120 hp. With none wounded, gain_stats is not called.
    if (wounded > 0)
        gain_stats(*this, level_table_value(buff_ack_num, level) * wounded,
                   level_table_value(buff_hp_num, level) * wounded);
}
