/*
 * Burns and then damages the board opposite the caster. The base amount comes from the level table
 * and passes through spell_damage before the hits. A separate check tells when the enemy may lay
 * the card.
 */
#include "data/battle/spell/spell10.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell10);
FB_REGISTER_SPELL(Spell10, "SP1010");

Spell10::Spell10() {
    id = "SP1010";
    name = "火焰风暴";
    costs = 10;
    objective = 0;
    desc = "对所有敌人单位造成80点伤害";
    buff_ack_num = {0, 120, 135, 155, 185, 205, 230, 255, 280, 310, 340};
}

std::string Spell10::desc_at(int lv) const {
    return fb::fmt("对所有敌人单位造成%s点伤害", level_table_value(buff_ack_num, lv));
}

std::string Spell10::get_desc() {
    return desc_at(level);
}

std::string Spell10::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell10::use_spll(int, int side, bool) {
    auto self_spell = self<Spell10>();
    auto fight = current_fight();
    if (!fight) co_return;
    const int opposing = other_side(side);
    burn_side(*fight, opposing);
    // spell_damage gets the caster's side while the hits go to the opposing one, so the two
    // arguments must not be swapped. The base is 120 at level 1.
    direct_hit_all(*fight, opposing, spell_damage(*fight, side, level_table_value(buff_ack_num, level)),
                   self_spell);
    co_return;
}

bool Spell10::meet_requirements(int side) {
    auto fight = current_fight();
    // Four opposing units pass and three do not; without a fight the answer is false.
    return fight && unit_count(*fight, other_side(side)) > 3;
}
