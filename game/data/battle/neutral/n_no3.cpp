/*
 * Defines a unit that adds a level-based spell damage bonus to its side in battlecry and adds the
 * negative of it in die.
 */
#include "data/battle/neutral/n_no3.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(NNo3);
FB_REGISTER_UNIT(NNo3, "N1003");

NNo3::NNo3() {
    id = "N1003";
    name = "魔法增幅石像";
    costs = 4;
    desc = "在场时，法术伤害+15";
    ack_num = {0, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140};
    hp_num = {0, 70, 80, 90, 100, 110, 130, 150, 170, 190, 210};
    buff_num = {0, 15, 15, 15, 25, 25, 25, 40, 40, 40, 55};
}

std::string NNo3::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，在场时，法术伤害+%s", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_num, lv));
}

std::string NNo3::get_desc() {
    return desc_at(level);
}

std::string NNo3::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> NNo3::battlecry(int index, int side) {
    auto self_unit = self<Force>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    add_spell_hurt_bonus(*fight, side, level_table_value(buff_num, level));
}

// No record of the granted amount is kept; it is read again from level. The two calls cancel out
// as long as level is the same at both: 25 added, then 25 taken.
fb::Task<> NNo3::die(int, int side) {
    auto fight = current_fight();
    if (!fight) co_return;
    add_spell_hurt_bonus(*fight, side, -level_table_value(buff_num, level));
    co_return;
}
