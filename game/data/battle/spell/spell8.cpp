/*
 * Heals the caster's hero and damages the opposing one, with one spell bonus applied to both
 * amounts. The card texts show the table values without that bonus.
 */
#include "data/battle/spell/spell8.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell8);
FB_REGISTER_SPELL(Spell8, "SP1008");

Spell8::Spell8() {
    id = "SP1008";
    name = "圣疗术";
    costs = 8;
    objective = 0;
    desc = "对敌方领主造成60点伤害，恢复英雄60点生命";
    buff_ack_num = {0, 60, 70, 80, 95, 110, 125, 140, 160, 180, 200};
    buff_def_num = {0, 60, 70, 80, 95, 110, 125, 140, 160, 180, 200};
}

std::string Spell8::desc_at(int lv) const {
    return fb::fmt("对敌方领主造成%s点伤害，恢复英雄%s点生命", level_table_value(buff_ack_num, lv),
                   level_table_value(buff_def_num, lv));
}

std::string Spell8::get_desc() {
    return desc_at(level);
}

std::string Spell8::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell8::use_spll(int, int side, bool) {
    auto self_spell = self<Spell8>();
    auto fight = current_fight();
    if (!fight) co_return;
    // Read once from the caster's side, before either hero changes, so the heal and the strike use
    // the same bonus.
    const int bonus = spell_hurt_bonus(*fight, side);
    raise_hero_hp(*fight, side, with_bonus(level_table_value(buff_def_num, level), bonus));
    hit_hero(*fight, other_side(side), with_bonus(level_table_value(buff_ack_num, level), bonus));
    co_return;
}

// No board condition applies; use_spll itself still does nothing when there is no fight.
bool Spell8::meet_requirements(int) {
    return true;
}
