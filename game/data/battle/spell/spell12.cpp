/*
 * Damages the unit on the chosen slot by an amount that grows with the level, delegating the hit
 * to spell_hit_laid_unit.
 */
#include "data/battle/spell/spell12.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell12);
FB_REGISTER_SPELL(Spell12, "SP1012");

Spell12::Spell12() {
    id = "SP1012";
    name = "火球术";
    costs = 4;
    objective = 1;
    desc = "对一个单位造成90点伤害";
    // Entry 1 belongs to level 1 and equals the 90 in the fixed desc above, so a change to one
    // needs the other. Level 10 reads 250.
    buff_ack_num = {0, 90, 100, 110, 125, 135, 155, 180, 200, 220, 250};
}

std::string Spell12::desc_at(int lv) const {
    return fb::fmt("对一个单位造成%s点伤害", level_table_value(buff_ack_num, lv));
}

std::string Spell12::get_desc() {
    return desc_at(level);
}

std::string Spell12::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell12::use_spll(int index, int side, bool is_my) {
    auto self_spell = self<Spell12>();
    auto fight = current_fight();
    if (!fight) co_return;
    spell_hit_laid_unit(*fight, index, side, is_my, level_table_value(buff_ack_num, level), self_spell);
    co_return;
}
