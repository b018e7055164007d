/*
 * Adds to a spell damage bonus that the fight object keeps for each side. Nothing is stored on the
 * card itself, so the effect outlasts it. The level table gives the step, and the caster's side
 * picks which bonus grows.
 */
#include "data/battle/spell/spell15.h"

#include "data/battle/card_effects.h"
#include "data/fight_scene/fight_scene.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell15);
FB_REGISTER_SPELL(Spell15, "SP1015");

Spell15::Spell15() {
    id = "SP1015";
    name = "冥想";
    costs = 3;
    objective = 0;
    desc = "本局游戏法术伤害+10";
    buff_num = {0, 10, 11, 12, 14, 16, 18, 21, 24, 27, 32};
}

std::string Spell15::desc_at(int lv) const {
    return fb::fmt("本局游戏法术伤害+%s", level_table_value(buff_num, lv));
}

std::string Spell15::get_desc() {
    return desc_at(level);
}

std::string Spell15::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell15::use_spll(int, int side, bool) {
    auto self_spell = self<Spell15>();
    auto fight = current_fight();
    if (!fight) co_return;
    const int gain = level_table_value(buff_num, level);
    if (side == 1) {
        // The gain is added to the present value, so casts stack: two at level 1 bring +20.
        fight->set_my_spell_hurt_buff(fight->get_my_spell_hurt_buff() + gain);
    } else {
        fight->set_you_spell_hurt_buff(fight->get_you_spell_hurt_buff() + gain);
    }
    co_return;
}

bool Spell15::meet_requirements(int) {
    // Needs no board state, so the enemy may lay it at once, even with empty boards.
    return true;
}
