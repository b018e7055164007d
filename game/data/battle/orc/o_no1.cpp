/*
 * Overrides add_hp so that a heal that counts sets off a reaction adding level-based attack and hp
 * to the unit itself.
 */
#include "data/battle/orc/o_no1.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(ONo1);
FB_REGISTER_UNIT(ONo1, "O1001");

ONo1::ONo1() {
    id = "O1001";
    name = "鲁莽的兽人";
    costs = 2;
    desc = "受到治疗时，获得+10+10";
    entry.set("兽人", 1);
    ack_num = {0, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55};
    hp_num = {0, 50, 55, 60, 65, 70, 85, 100, 115, 130, 145};
    buff_ack_num = {0, 10, 10, 10, 15, 15, 15, 20, 20, 20, 25};
    buff_hp_num = {0, 10, 10, 10, 15, 15, 15, 20, 20, 20, 25};
}

std::string ONo1::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，受到治疗时，获得+%s+%s", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_ack_num, lv),
                   level_table_value(buff_hp_num, lv));
}

std::string ONo1::get_desc() {
    return desc_at(level);
}

std::string ONo1::get_next_desc() {
    return desc_at(next_text_level(level));
}

void ONo1::add_hp(int change) {
    // heal_that_counts has to stand first: it carries out the heal, and with the tests swapped a
    // unit outside a fight would not be healed at all.
    if (!heal_that_counts(*this, change) || !current_fight()) return;
    auto self_unit = self<Force>();
    const int a = level_table_value(buff_ack_num, level), h = level_table_value(buff_hp_num, level);
    // The growth ignores the heal's size; two heals that count, at entries of 15, add +30 attack
    // and +30 hp. Holding self_unit keeps the unit alive for the reaction.
    run_reaction([self_unit, a, h] { gain_stats(*self_unit, a, h); });
}
