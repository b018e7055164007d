/*
 * Defines a unit that raises attack and hp of its whole side on entry. battlecry waits for the
 * base entry step, looks up the fight and only then applies the gain, so nothing is changed if the
 * fight is gone by then.
 */
#include "data/battle/human/h_no4.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(HNo4);
FB_REGISTER_UNIT(HNo4, "H1004");

HNo4::HNo4() {
    id = "H1004";
    name = "军需官";
    costs = 4;
    desc = "登场：友方获得+10+10";
    entry.set("人类", 1);
    ack_num = {0, 40, 50, 60, 70, 80, 95, 110, 125, 140, 155};
    hp_num = {0, 60, 70, 80, 90, 100, 115, 130, 145, 160, 175};
    buff_ack_num = {10, 10, 10, 10, 20, 20, 20, 30, 30, 30, 40};
    buff_hp_num = {10, 10, 10, 10, 20, 20, 20, 30, 30, 30, 40};
}

std::string HNo4::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场：友方获得+%s+%s", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_ack_num, lv),
                   level_table_value(buff_hp_num, lv));
}

std::string HNo4::get_desc() {
    return desc_at(level);
}

std::string HNo4::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> HNo4::battlecry(int index, int side) {
    auto self_unit = self<HNo4>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    // Both amounts follow the level of this card, not that of the units that grow: at level 7 they
    // are 30 and 30.
    const int a = level_table_value(buff_ack_num, level);
    const int h = level_table_value(buff_hp_num, level);
    gain_stats_all(*fight, side, a, h);
}
