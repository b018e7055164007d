/*
 * Supplies a card unit that gains attack and hp when it is damaged, using per-level tables that
 * its description also shows.
 */
#include "data/battle/plant/p_no4.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(PNo4);
FB_REGISTER_UNIT(PNo4, "P1004");

PNo4::PNo4() {
    id = "P1004";
    name = "成长荆棘";
    costs = 4;
    desc = "受到伤害时，获得+15+15";
    entry.set("植物", 1);
    ack_num = {0, 30, 35, 40, 45, 50, 60, 65, 70, 75, 80};
    hp_num = {0, 60, 75, 90, 105, 120, 140, 155, 170, 185, 200};
    buff_ack_num = {15, 15, 15, 15, 20, 20, 20, 30, 30, 30, 40};
    buff_hp_num = {15, 15, 15, 15, 20, 20, 20, 30, 30, 30, 40};
}

std::string PNo4::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，受到伤害时，获得+%s+%s", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_ack_num, lv),
                   level_table_value(buff_hp_num, lv));
}

std::string PNo4::get_desc() {
    return desc_at(level);
}

std::string PNo4::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> PNo4::received_ack(std::shared_ptr<Force>, int) {
    if (!current_fight()) co_return;
    // The gain is permanent as far as this hook goes and adds up with each call: two hits at a
    // table value of 15 give +30 attack and +30 hp. It touches only this unit, so it is applied
    // directly instead of through run_reaction.
    gain_stats(*this, level_table_value(buff_ack_num, level), level_table_value(buff_hp_num, level));
    co_return;
}
