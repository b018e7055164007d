/*
 * Summons a fixed number of unit cards for the caster. Here the level sets the strength of the
 * cards and not their number, so the spell has no level table.
 */
#include "data/battle/spell/spell3.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell3);
FB_REGISTER_SPELL(Spell3, "SP1003");

Spell3::Spell3() {
    id = "SP1003";
    name = "集结号角";
    costs = 3;
    objective = 0;
    desc = "召唤4个民兵";
}

std::string Spell3::desc_at(int lv) const {
    return fb::fmt("召唤4个LV%s的民兵", lv);
}

std::string Spell3::get_desc() {
    return desc_at(level);
}

std::string Spell3::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell3::use_spll(int, int side, bool) {
    auto self_spell = self<Spell3>();
    if (!current_fight()) co_return;
    for (int i = 0; i < SUMMONS; ++i) {
        // A new card is made on each pass, and each summon is awaited before the next begins.
        auto summoning = summon_unit_async(new_unit_card(MILITIA_ID, level), side);
        co_await std::move(summoning);
    }
    co_return;
}

bool Spell3::meet_requirements(int side) {
    auto fight = current_fight();
    // Five units pass, since 5 + 4 makes 9; six would make 10.
    return fight && unit_count(*fight, side) < 6;
}
