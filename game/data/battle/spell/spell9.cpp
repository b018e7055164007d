/*
 * Summons random units of one fixed cost for the caster. Each is drawn from the catalogue's list
 * for that cost, deep-copied, given the spell's level and summoned before the next draw begins.
 */
#include "data/battle/spell/spell9.h"

#include "data/battle/card_effects.h"
#include "data/battle/force.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "global/ItemManager/ItemManager.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell9);
FB_REGISTER_SPELL(Spell9, "SP1009");

Spell9::Spell9() {
    id = "SP1009";
    name = "不稳定的传送门";
    costs = 9;
    objective = 0;
    desc = "随机召唤2个费用为6的兵种";
}

std::string Spell9::desc_at(int lv) const {
    return fb::fmt("随机召唤2个费用为6的LV%s兵种", lv);
}

std::string Spell9::get_desc() {
    return desc_at(level);
}

std::string Spell9::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell9::use_spll(int, int side, bool) {
    auto self_spell = self<Spell9>();
    if (!current_fight()) co_return;
    auto catalogue = ItemManager::instance();
    if (!catalogue) co_return;
    auto it = catalogue->battle_entity_by_costs_dic.find(SUMMON_COST);
    if (it == catalogue->battle_entity_by_costs_dic.end()) co_return;
    // Copied, so the draws do not depend on the catalogue's list staying unchanged during an
    // await. Nothing is removed from it, so both draws can give the same unit.
    const auto pool = it->second;
    for (int i = 0; i < SUMMONS; ++i) {
        const auto* drawn = fb::random().pick(pool);
        // A failed draw uses up its turn, so fewer than two units may come.
        if (!drawn || !*drawn) continue;
        auto copy = deep_copy_record(*drawn);
        if (!copy) continue;
        // Set on the copy, so the catalogue's record keeps its own level.
        copy->level = level;
        // the cast goes on once this summon has entered and struck
        auto summoning = summon_unit_async(copy, side);
        co_await std::move(summoning);
    }
    co_return;
}

bool Spell9::meet_requirements(int side) {
    auto fight = current_fight();
    return fight && unit_count(*fight, side) < 7;
}
