/*
 * Raises two stats of one chosen unit by per-level amounts. The cast finds the target from a board
 * side and an index, then reads the same tables that desc_at uses for the card texts.
 */
#include "data/battle/spell/spell5.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell5);
FB_REGISTER_SPELL(Spell5, "SP1005");

Spell5::Spell5() {
    id = "SP1005";
    name = "王者祝福";
    costs = 5;
    objective = 1;
    desc = "使一个单位+70+70";
    buff_ack_num = {0, 70, 80, 90, 105, 115, 130, 150, 165, 180, 200};
    buff_def_num = {0, 70, 80, 90, 105, 115, 130, 150, 165, 180, 200};
}

std::string Spell5::desc_at(int lv) const {
    return fb::fmt("使一个单位+%s+%s", level_table_value(buff_ack_num, lv),
                   level_table_value(buff_def_num, lv));
}

std::string Spell5::get_desc() {
    return desc_at(level);
}

std::string Spell5::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell5::use_spll(int index, int, bool is_my) {
    auto self_spell = self<Spell5>();
    auto fight = current_fight();
    if (!fight) co_return;
    // is_my picks the board side and index the place on it; if no unit is found there, the cast
    // ends without effect.
    auto target = unit_on(*fight, board_side(is_my), index);
    if (!target) co_return;
    gain_stats(*target.unit, level_table_value(buff_ack_num, level), level_table_value(buff_def_num, level));
    co_return;
}
