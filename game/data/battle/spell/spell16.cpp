/*
 * Raises a per-side counter on the fight object by the level's table value. This cast does no more
 * than that; the doubling itself is not done here. The card text shows the same value as its cost
 * limit.
 */
#include "data/battle/spell/spell16.h"

#include "data/battle/card_effects.h"
#include "data/fight_scene/fight_scene.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell16);
FB_REGISTER_SPELL(Spell16, "SP1016");

Spell16::Spell16() {
    id = "SP1016";
    name = "双重施法";
    costs = 3;
    objective = 0;
    desc = "下一次你的一个费用不高于3的法术会释放两次(双重释法除外)";
    buff_num = {0, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6};
}

std::string Spell16::desc_at(int lv) const {
    return fb::fmt("下一次你的一个费用不高于%s的法术会释放两次(双重释法除外)",
                   level_table_value(buff_num, lv));
}

std::string Spell16::get_desc() {
    return desc_at(level);
}

std::string Spell16::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell16::use_spll(int, int side, bool) {
    auto self_spell = self<Spell16>();
    auto fight = current_fight();
    if (!fight) co_return;
    const int gain = level_table_value(buff_num, level);
    if (side == 1) {
        // Casts add up and do not replace each other: two at level 1 leave the counter 6 higher,
        // not at 3.
        fight->my_spell_16 += gain;
    } else {
        fight->you_spell_16 += gain;
    }
    co_return;
}

bool Spell16::meet_requirements(int) {
    // Same answer as the base, so the enemy does not get leave to lay it.
    return false;
}
