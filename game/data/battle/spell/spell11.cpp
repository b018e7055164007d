/*
 * Damages the unit on the chosen slot. The cast reads the level table and leaves the rest to
 * spell_hit_laid_unit, while the card texts fill in their number from the same table.
 */
#include "data/battle/spell/spell11.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell11);
FB_REGISTER_SPELL(Spell11, "SP1011");

Spell11::Spell11() {
    id = "SP1011";
    name = "惩戒";
    costs = 2;
    objective = 1;
    desc = "对一个单位造成40点伤害";
    buff_ack_num = {0, 40, 45, 50, 55, 60, 70, 80, 90, 100, 110};
}

std::string Spell11::desc_at(int lv) const {
    return fb::fmt("对一个单位造成%s点伤害", level_table_value(buff_ack_num, lv));
}

std::string Spell11::get_desc() {
    return desc_at(level);
}

std::string Spell11::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell11::use_spll(int index, int side, bool is_my) {
    auto self_spell = self<Spell11>();
    auto fight = current_fight();
    if (!fight) co_return;
    // The table value is handed over as it stands, 40 at level 1, with no spell_damage call made
    // here.
    spell_hit_laid_unit(*fight, index, side, is_my, level_table_value(buff_ack_num, level), self_spell);
    co_return;
}
