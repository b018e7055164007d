/*
 * Defines a two-cost monkey that throws at the enemy just before its own attack. The throw takes
 * its damage from the per-level table that the texts also print, and throw_at_front chooses
 * between the facing row and the hero.
 */
#include "data/battle/beast/b_no5.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(BNo5);
FB_REGISTER_UNIT(BNo5, "B1005");

BNo5::BNo5() {
    id = "B1005";
    name = "猴";
    costs = 2;
    desc = "攻击前：向前方投掷大便，造成20点伤害";
    entry.set("野兽", 1);
    ack_num = {0, 20, 20, 20, 30, 30, 40, 40, 50, 60, 70};
    hp_num = {0, 30, 40, 50, 50, 60, 70, 90, 100, 110, 120};
    // Here the table holds throw damage; it is not added to the unit's attack.
    buff_ack_num = {20, 20, 20, 20, 30, 30, 30, 45, 45, 45, 65};
}

std::string BNo5::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，攻击前：向前方投掷大便，造成%s点伤害", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_ack_num, lv));
}

std::string BNo5::get_desc() {
    return desc_at(level);
}

std::string BNo5::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> BNo5::ack_start(int index, std::shared_ptr<Force>, int side) {
    auto self_unit = self<BNo5>();
    auto fight = current_fight();
    if (!fight) co_return;
    // The attack's own target is ignored: the throw looks for its target from the slot index.
    throw_at_front(*fight, self_unit, index, side, level_table_value(buff_ack_num, level));
    co_return;
}
