/*
 * A unit that gains attack and hp on entry for each other wolf on its side. The texts and the
 * battlecry read the same level tables, so a changed number shows up in both.
 */
#include "data/battle/beast/b_no1.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(BNo1);
FB_REGISTER_UNIT(BNo1, "B1001");

BNo1::BNo1() {
    id = "B1001";
    name = "狼";
    costs = 1;
    desc = "登场：友方每存在一只其他狼，获得+5+2";
    entry.set("野兽", 1);
    // This tag is what battlecry counts; a unit without it adds nothing to the bonus.
    entry.set("狼", 1);
    ack_num = {0, 5, 10, 15, 20, 25, 35, 45, 55, 65, 75};
    hp_num = {0, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80};
    buff_ack_num = {5, 5, 5, 5, 7, 7, 7, 10, 10, 10, 15};
    buff_hp_num = {2, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5};
}

std::string BNo1::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场：友方每存在一只其他狼，获得+%s+%s", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_ack_num, lv),
                   level_table_value(buff_hp_num, lv));
}

std::string BNo1::get_desc() {
    return desc_at(level);
}

std::string BNo1::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> BNo1::battlecry(int index, int side) {
    auto self_unit = self<BNo1>();
    // The base sets the stats from the tables, so it must finish before the bonus is added on top.
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    int others = 0;
    for (const auto& bu : board_units(*fight, side)) {
        // The unit itself is already on the board and must be left out. At level 1, two other
        // wolves give +10 attack and +4 hp.
        if (bu.unit != self_unit && bu.unit->has_entry("狼")) ++others;
    }
    gain_stats(*this, level_table_value(buff_ack_num, level) * others,
               level_table_value(buff_hp_num, level) * others);
}
