/*
 * Heals a chosen unit and then random units of the same board, with one amount for all. The amount
 * comes from the level table, while the number of bounces is a constant that the card text shows
 * too.
 */
#include "data/battle/spell/spell20.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell20);
FB_REGISTER_SPELL(Spell20, "SP1020");

Spell20::Spell20() {
    id = "SP1020";
    name = "弹射治疗";
    costs = 4;
    objective = 1;
    desc = "恢复一个单位20点生命，随后弹射随机友方单位3次，造成相同的治疗";
    buff_heal_num = {0, 20, 25, 30, 35, 40, 50, 60, 70, 80, 90};
}

std::string Spell20::desc_at(int lv) const {
    return fb::fmt("恢复一个单位%s点生命，随后弹射随机友方单位%s次，造成相同的治疗",
                   level_table_value(buff_heal_num, lv), BOUNCE_COUNT);
}

std::string Spell20::get_desc() {
    return desc_at(level);
}

std::string Spell20::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell20::use_spll(int index, int, bool is_my) {
    auto self_spell = self<Spell20>();
    auto fight = current_fight();
    if (!fight) co_return;
    const int board = board_side(is_my);
    const int heal = level_table_value(buff_heal_num, level);
    // An empty slot skips just this first heal; the bounces still follow.
    if (auto target = unit_on(*fight, board, index)) target.unit->add_hp(heal);
    for (int i = 0; i < BOUNCE_COUNT; ++i) {
        // Drawn anew on each pass, and no earlier pick is excluded here, so one unit may be healed
        // more than once. At level 1 that makes up to four heals of 20.
        auto bounce = random_unit(*fight, board);
        if (!bounce) break;
        bounce.unit->add_hp(heal);
    }
    co_return;
}

bool Spell20::meet_requirements(int) {
    return false;
}
