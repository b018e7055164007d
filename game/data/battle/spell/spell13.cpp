/*
 * Fires a fixed number of shots at random opposing units. The damage is worked out once from the
 * level table and the caster's side, then reused for each shot. The enemy may lay the card as soon
 * as there is something to hit.
 */
#include "data/battle/spell/spell13.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell13);
FB_REGISTER_SPELL(Spell13, "SP1013");

Spell13::Spell13() {
    id = "SP1013";
    name = "魔法飞弹";
    costs = 1;
    objective = 0;
    desc = "对随机敌人造成10点伤害，触发三次";
    buff_ack_num = {0, 10, 13, 16, 19, 22, 27, 32, 38, 43, 50};
}

std::string Spell13::desc_at(int lv) const {
    return fb::fmt("对随机敌人造成%s点伤害，触发三次", level_table_value(buff_ack_num, lv));
}

std::string Spell13::get_desc() {
    return desc_at(level);
}

std::string Spell13::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell13::use_spll(int index, int side, bool) {
    auto self_spell = self<Spell13>();
    auto fight = current_fight();
    if (!fight) co_return;
    // Computed before the loop so that all shots carry the same amount; at level 1 the base is 10
    // for each of the three.
    const int damage = spell_damage(*fight, side, level_table_value(buff_ack_num, level));
    for (int i = 0; i < MISSILES; ++i) shoot_random_enemy(*fight, self_spell, index, side, damage);
    co_return;
}

bool Spell13::meet_requirements(int side) {
    auto fight = current_fight();
    return fight && unit_count(*fight, other_side(side)) >= 1;
}
