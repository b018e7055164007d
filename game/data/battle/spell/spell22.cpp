/*
 * Trades damage to the caster's own units for a newly summoned one. The hurt comes from the level
 * table, and the summoned card takes the spell's own level. Damage is dealt first and the summon
 * is awaited last.
 */
#include "data/battle/spell/spell22.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell22);
FB_REGISTER_SPELL(Spell22, "SP1022");

Spell22::Spell22() {
    id = "SP1022";
    name = "邪恶荆棘种子";
    costs = 4;
    objective = 0;
    desc = "对所有友方单位造成10点伤害，并随机位置召唤死亡荆棘";
    buff_hurt_num = {0, 10, 10, 10, 10, 15, 15, 15, 20, 20, 25};
}

std::string Spell22::desc_at(int lv) const {
    return fb::fmt("对所有友方单位造成%s点伤害，并随机位置召唤LV%s死亡荆棘",
                   level_table_value(buff_hurt_num, lv), lv);
}

std::string Spell22::get_desc() {
    return desc_at(level);
}

std::string Spell22::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell22::use_spll(int, int side, bool) {
    auto self_spell = self<Spell22>();
    auto fight = current_fight();
    if (!fight) co_return;
    // Running this before the summon keeps the newcomer out of the damage, which is 10 per unit at
    // level 1.
    hurt_all(*fight, side, level_table_value(buff_hurt_num, level), self_spell);
    auto summoning = summon_unit_async(new_unit_card(THORN_ID, level), side);
    co_await std::move(summoning);
    co_return;
}

bool Spell22::meet_requirements(int side) {
    auto fight = current_fight();
    // Asks for fewer than nine units before any damage, so a full board gives false even if the
    // hurt would free a slot.
    return fight && unit_count(*fight, side) < 9;
}
