/*
 * Hurts one unit on the caster's board and raises its attack in return. Two level tables hold the
 * damage and the gain. The cast changes hp and attack directly and then starts a death check for
 * that slot.
 */
#include "data/battle/spell/spell24.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell24);
FB_REGISTER_SPELL(Spell24, "SP1024");

Spell24::Spell24() {
    id = "SP1024";
    name = "怒火中烧";
    costs = 1;
    objective = 1;
    desc = "指定目标受到10点伤害并提升40点攻击";
    hurt_num = {0, 10, 12, 15, 18, 22, 26, 30, 35, 40, 45};
    buff_ack_num = {0, 40, 45, 50, 55, 60, 70, 80, 90, 100, 110};
}

std::string Spell24::desc_at(int lv) const {
    return fb::fmt("指定目标受到%s点伤害并提升%s点攻击", level_table_value(hurt_num, lv),
                   level_table_value(buff_ack_num, lv));
}

std::string Spell24::get_desc() {
    return desc_at(level);
}

std::string Spell24::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell24::use_spll(int index, int side, bool is_my) {
    auto self_spell = self<Spell24>();
    auto fight = current_fight();
    if (!fight) co_return;
    auto target = unit_on(*fight, board_side(is_my), index);
    if (!target) co_return;
    // The damage passes through spell_damage, so a caster's bonus also raises the price paid; the
    // base is 10 at level 1, against 40 attack gained.
    target.unit->sub_hp(spell_damage(*fight, side, level_table_value(hurt_num, level)));
    gain_attack(*target.unit, level_table_value(buff_ack_num, level));
    // sub_hp is a direct change, so the check is started separately, once both changes are in
    // place.
    start_death_check(target.index, target.side, self_spell);
    co_return;
}

bool Spell24::meet_requirements(int) {
    return false;
}
