/*
 * Summons two units of one fixed card for the caster, at the spell's own level. The card texts
 * state that level, so no per-level table is needed.
 */
#include "data/battle/spell/spell7.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell7);
FB_REGISTER_SPELL(Spell7, "SP1007");

Spell7::Spell7() {
    id = "SP1007";
    name = "犒赏";
    costs = 7;
    objective = 0;
    desc = "随机召唤两个军需官";
}

std::string Spell7::desc_at(int lv) const {
    return fb::fmt("随机召唤两个LV%s军需官", lv);
}

std::string Spell7::get_desc() {
    return desc_at(level);
}

std::string Spell7::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell7::use_spll(int, int side, bool) {
    auto self_spell = self<Spell7>();
    if (!current_fight()) co_return;
    for (int i = 0; i < SUMMONS; ++i) {
        auto summoning = summon_unit_async(new_unit_card(QUARTERMASTER_ID, level), side);
        // Awaiting inside the loop keeps the summons in sequence: the second card is not made
        // until the first summon has finished.
        co_await std::move(summoning);
    }
    co_return;
}

// Six units on the caster's side still pass, seven do not.
bool Spell7::meet_requirements(int side) {
    auto fight = current_fight();
    return fight && unit_count(*fight, side) < 7;
}
