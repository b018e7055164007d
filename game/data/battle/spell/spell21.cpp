/*
 * Raises the health of one unit on the caster's board. The amount comes from the level table,
 * which also feeds the card text.
 */
#include "data/battle/spell/spell21.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell21);
FB_REGISTER_SPELL(Spell21, "SP1021");

Spell21::Spell21() {
    id = "SP1021";
    name = "生命种子";
    costs = 1;
    objective = 1;
    desc = "使一个单位获得40生命";
    buff_hp_num = {0, 40, 45, 50, 55, 60, 70, 80, 90, 100, 110};
}

std::string Spell21::desc_at(int lv) const {
    return fb::fmt("使一个单位获得%s生命", level_table_value(buff_hp_num, lv));
}

std::string Spell21::get_desc() {
    return desc_at(level);
}

std::string Spell21::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell21::use_spll(int index, int, bool is_my) {
    auto self_spell = self<Spell21>();
    auto fight = current_fight();
    if (!fight) co_return;
    auto target = unit_on(*fight, board_side(is_my), index);
    if (!target) co_return;
    // gain_stats is used and not add_hp because the card raises max hp along with hp. The first
    // amount, attack, stays 0, so level 1 gives 0 and 40.
    gain_stats(*target.unit, 0, level_table_value(buff_hp_num, level));
    co_return;
}

bool Spell21::meet_requirements(int) {
    // The enemy does not get leave to lay this card, whatever the board holds.
    return false;
}
