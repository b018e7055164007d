/*
 * Heals the units on the caster's side by one amount read from the level table. The enemy's leave
 * to lay it depends on how many units there are hurt, so the card is not spent on a healthy board.
 */
#include "data/battle/spell/spell19.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell19);
FB_REGISTER_SPELL(Spell19, "SP1019");

Spell19::Spell19() {
    id = "SP1019";
    name = "群体治疗";
    costs = 2;
    objective = 0;
    desc = "恢复所有单位50点生命";
    buff_heal_num = {0, 50, 55, 60, 65, 70, 80, 90, 100, 110, 120};
}

std::string Spell19::desc_at(int lv) const {
    return fb::fmt("恢复所有友方单位%s点生命", level_table_value(buff_heal_num, lv));
}

std::string Spell19::get_desc() {
    return desc_at(level);
}

std::string Spell19::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell19::use_spll(int, int side, bool) {
    auto self_spell = self<Spell19>();
    auto fight = current_fight();
    if (!fight) co_return;
    // Read once so that each unit gets the same heal, 50 at level 1.
    const int heal = level_table_value(buff_heal_num, level);
    pass_over_side(*fight, side, [&](const BoardUnit& bu) { bu.unit->add_hp(heal); });
    co_return;
}

bool Spell19::meet_requirements(int side) {
    auto fight = current_fight();
    if (!fight) return false;
    int hurt = 0;
    for (const auto& bu : board_units(*fight, side)) {
        // A unit counts when its hp differs from max_hp, however small the gap.
        if (bu.unit->get_hp() != bu.unit->max_hp) ++hurt;
    }
    // Three hurt units are too few; the fourth tips the answer to true.
    return hurt > 3;
}
