/*
 * Heals the caster's units and damages the opposing ones in a single cast, with both amounts taken
 * from per-level tables. The card texts read those tables through desc_at.
 */
#include "data/battle/spell/spell6.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell6);
FB_REGISTER_SPELL(Spell6, "SP1006");

Spell6::Spell6() {
    id = "SP1006";
    name = "治疗之环";
    costs = 6;
    objective = 0;
    desc = "对所有敌人单位造成40点伤害并恢复友方40点生命";
    buff_ack_num = {0, 40, 50, 60, 70, 80, 90, 105, 120, 135, 150};
    buff_def_num = {0, 40, 50, 60, 70, 80, 90, 105, 120, 135, 150};
}

std::string Spell6::desc_at(int lv) const {
    return fb::fmt("对所有敌人单位造成%s点伤害并恢复友方%s点生命", level_table_value(buff_ack_num, lv),
                   level_table_value(buff_def_num, lv));
}

std::string Spell6::get_desc() {
    return desc_at(level);
}

std::string Spell6::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell6::use_spll(int, int side, bool) {
    auto self_spell = self<Spell6>();
    auto fight = current_fight();
    if (!fight) co_return;
    const int opposing = other_side(side);
    // The order matters: burn_side runs on the opposing side first, then the heal, then the
    // damage, so the caster's units have been healed before the hits are dealt.
    burn_side(*fight, opposing);
    const int heal = level_table_value(buff_def_num, level);
    pass_over_side(*fight, side, [&](const BoardUnit& bu) { bu.unit->add_hp(heal); });
    direct_hit_all(*fight, opposing, level_table_value(buff_ack_num, level), self_spell);
    co_return;
}

// Counts the opposing side, not the caster's: three enemy units are too few, four are enough.
bool Spell6::meet_requirements(int side) {
    auto fight = current_fight();
    return fight && unit_count(*fight, other_side(side)) > 3;
}
