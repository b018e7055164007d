/*
 * Raises the attack of one unit on the caster's board. The constructor fills a per-level table,
 * and both the card text and the cast look their number up in it, so the two change together.
 */
#include "data/battle/spell/spell1.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell1);
FB_REGISTER_SPELL(Spell1, "SP1001");

Spell1::Spell1() {
    id = "SP1001";
    name = "力量祝福";
    costs = 1;
    objective = 1;
    desc = "使一个单位攻击+30";
    buff_num = {0, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100};
}

std::string Spell1::desc_at(int lv) const {
    return fb::fmt("使一个单位攻击+%s", level_table_value(buff_num, lv));
}

std::string Spell1::get_desc() {
    return desc_at(level);
}

std::string Spell1::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell1::use_spll(int index, int, bool is_my) {
    auto self_spell = self<Spell1>();
    auto fight = current_fight();
    if (!fight) co_return;
    // An empty slot ends the cast with nothing changed; at level 1 a unit found here gains 30.
    auto target = unit_on(*fight, board_side(is_my), index);
    if (!target) co_return;
    gain_attack(*target.unit, level_table_value(buff_num, level));
    co_return;
}
