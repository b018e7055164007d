/*
 * Defines a unit whose battlecry lifts both the hp limit and the current hp of its side by one
 * level-based amount, after the base entry step is done.
 */
#include "data/battle/orc/o_no3.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(ONo3);
FB_REGISTER_UNIT(ONo3, "O1003");

ONo3::ONo3() {
    id = "O1003";
    name = "兽人萨满";
    costs = 4;
    desc = "登场：所有友方增加50生命上限";
    entry.set("兽人", 1);
    ack_num = {0, 50, 60, 70, 80, 90, 105, 120, 135, 150, 165};
    hp_num = {0, 60, 70, 80, 90, 100, 115, 130, 145, 160, 175};
    buff_max_hp_num = {0, 50, 50, 50, 70, 70, 70, 100, 100, 100, 140};
}

std::string ONo3::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场：所有友方增加%s生命上限", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_max_hp_num, lv));
}

std::string ONo3::get_desc() {
    return desc_at(level);
}

std::string ONo3::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> ONo3::battlecry(int index, int side) {
    auto self_unit = self<Force>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    const int b = level_table_value(buff_max_hp_num, level);
    // There is no tag test here, so the units of the side gain whatever their kind.
    pass_over_side(*fight, side, [&](const BoardUnit& bu) {
        // The limit goes up before the hp so that the gain fits beneath it: a unit at 100 of 100
        // with a raise of 70 ends at 170 of 170.
        bu.unit->max_hp += b;
        gain_hp(*bu.unit, b);
    });
}
