/*
 * Heals one unit on the caster's board by a per-level amount. The slot index and is_my locate the
 * unit, and the card text reads its number from the table the cast uses.
 */
#include "data/battle/spell/spell18.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell18);
FB_REGISTER_SPELL(Spell18, "SP1018");

Spell18::Spell18() {
    id = "SP1018";
    name = "快速治疗";
    costs = 1;
    objective = 1;
    desc = "恢复一个单位50点生命";
    buff_heal_num = {0, 50, 55, 60, 65, 70, 80, 90, 100, 110, 120};
}

std::string Spell18::desc_at(int lv) const {
    return fb::fmt("恢复一个单位%s点生命", level_table_value(buff_heal_num, lv));
}

std::string Spell18::get_desc() {
    return desc_at(level);
}

std::string Spell18::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell18::use_spll(int index, int, bool is_my) {
    auto self_spell = self<Spell18>();
    auto fight = current_fight();
    if (!fight) co_return;
    auto target = unit_on(*fight, board_side(is_my), index);
    // Must come before the unit is used: an empty slot has none, and the cast then heals nobody.
    if (!target) co_return;
    // The heal is the plain table value, 50 at level 1, without spell_damage.
    target.unit->add_hp(level_table_value(buff_heal_num, level));
    co_return;
}

bool Spell18::meet_requirements(int) {
    return false;
}
