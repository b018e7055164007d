/*
 * Supplies a card unit that, before it attacks, hurts the orcs of its side and gives the survivors
 * attack. The amounts come from per-level tables that the description text reads too, and the
 * target of the attack plays no part.
 */
#include "data/battle/orc/o_no7.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(ONo7);
FB_REGISTER_UNIT(ONo7, "O1007");

ONo7::ONo7() {
    id = "O1007";
    name = "兽人督军";
    costs = 7;
    desc = "攻击前：对所有兽人造成10点伤害，并增加30点攻击";
    entry.set("兽人", 1);
    ack_num = {0, 100, 110, 120, 135, 150, 165, 180, 200, 220, 240};
    hp_num = {0, 100, 110, 120, 135, 150, 165, 180, 200, 220, 240};
    hurt_orc_num = {0, 10, 10, 10, 15, 15, 15, 20, 20, 20, 25};
    buff_ack_num = {0, 30, 30, 30, 40, 40, 40, 55, 55, 55, 70};
}

std::string ONo7::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，攻击前：对所有兽人造成%s点伤害，并增加%s点攻击",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(hurt_orc_num, lv), level_table_value(buff_ack_num, lv));
}

std::string ONo7::get_desc() {
    return desc_at(level);
}

std::string ONo7::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> ONo7::ack_start(int, std::shared_ptr<Force>, int side) {
    auto self_unit = self<Force>();
    auto fight = current_fight();
    if (!fight) co_return;
    // Read once before the pass, so each orc gets the same amounts whatever the hits set off.
    const int d = level_table_value(hurt_orc_num, level), a = level_table_value(buff_ack_num, level);
    pass_over_side(*fight, side, [&](const BoardUnit& bu) {
        if (!bu.unit->has_entry("兽人")) return;
        bu.unit->take_hurt(d, side, self_unit);
        // The hit may take the unit off the board, so attack is given only to one that is still
        // there. With values 10 and 30, a surviving orc trades 10 hp for 30 attack.
        if (still_on_board(*fight, bu)) gain_attack(*bu.unit, a);
    });
}
