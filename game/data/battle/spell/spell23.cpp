/*
 * Damages both boards with one table amount. The two sides are burned first, then the caster's
 * units are hurt, then the opposing ones. Only the opposing hit goes through spell_damage.
 */
#include "data/battle/spell/spell23.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell23);
FB_REGISTER_SPELL(Spell23, "SP1023");

Spell23::Spell23() {
    id = "SP1023";
    name = "爆炸果实";
    costs = 3;
    objective = 0;
    desc = "对敌方和友方所有单位造成30点伤害";
    buff_hurt_num = {0, 35, 45, 55, 65, 75, 85, 100, 115, 130, 155};
}

std::string Spell23::desc_at(int lv) const {
    return fb::fmt("对敌方和友方所有单位造成%s点伤害", level_table_value(buff_hurt_num, lv));
}

std::string Spell23::get_desc() {
    return desc_at(level);
}

std::string Spell23::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell23::use_spll(int, int side, bool) {
    auto self_spell = self<Spell23>();
    auto fight = current_fight();
    if (!fight) co_return;
    const int opposing = other_side(side);
    burn_side(*fight, side);
    burn_side(*fight, opposing);
    const int damage = level_table_value(buff_hurt_num, level);
    // The caster's own units take the plain table value, 35 at level 1, so a spell damage bonus
    // does not make the card harsher on them.
    hurt_all(*fight, side, damage, self_spell);
    hurt_all(*fight, opposing, spell_damage(*fight, side, damage), self_spell);
    co_return;
}

bool Spell23::meet_requirements(int side) {
    auto fight = current_fight();
    // Looks at the opposing board alone, which needs at least four units; losses on the laying
    // side are not weighed.
    return fight && unit_count(*fight, other_side(side)) > 3;
}
