/*
 * Strikes the opposing hero directly, without looking at units or slots. The base amount comes
 * from the level table, and spell_damage adjusts it for the caster's side.
 */
#include "data/battle/spell/spell17.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell17);
FB_REGISTER_SPELL(Spell17, "SP1017");

Spell17::Spell17() {
    id = "SP1017";
    name = "多重火球术";
    costs = 3;
    objective = 0;
    desc = "对敌方领主造成40点伤害3次";
    buff_num = {0, 40, 45, 50, 58, 64, 72, 84, 96, 108, 130};
}

std::string Spell17::desc_at(int lv) const {
    return fb::fmt("对敌方领主造成%s点伤害3次", level_table_value(buff_num, lv));
}

std::string Spell17::get_desc() {
    return desc_at(level);
}

std::string Spell17::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell17::use_spll(int, int side, bool) {
    auto self_spell = self<Spell17>();
    auto fight = current_fight();
    if (!fight) co_return;
    // The two sides differ on purpose: other_side(side) is who gets hurt, side is whose spell
    // damage counts. At level 1 the base is 40, at level 10 it is 130.
    hit_hero(*fight, other_side(side), spell_damage(*fight, side, level_table_value(buff_num, level)));
    co_return;
}

bool Spell17::meet_requirements(int) {
    return false;
}
