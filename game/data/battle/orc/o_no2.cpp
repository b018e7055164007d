/*
 * Combines a heal reaction with a way to trigger it: ack_start heals the unit through its own
 * add_hp, and a heal that counts there queues a gain in attack and hp.
 */
#include "data/battle/orc/o_no2.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(ONo2);
FB_REGISTER_UNIT(ONo2, "O1002");

ONo2::ONo2() {
    id = "O1002";
    name = "兽人战士";
    costs = 5;
    desc = "受到治疗时，获得+10+10，攻击前，治疗自己10点生命";
    entry.set("兽人", 1);
    ack_num = {0, 50, 55, 60, 65, 70, 80, 90, 100, 110, 120};
    hp_num = {0, 90, 105, 120, 135, 150, 170, 190, 210, 230, 250};
    buff_ack_num = {0, 10, 10, 10, 20, 20, 20, 30, 30, 30, 45};
    buff_hp_num = {0, 10, 10, 10, 20, 20, 20, 30, 30, 30, 45};
    // Sets the size of the heal before an attack, while the two tables above set the growth that
    // may follow it.
    heal_self_num = {0, 10, 10, 10, 15, 15, 15, 20, 20, 20, 30};
}

std::string ONo2::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，受到治疗时，获得+%s+%s，攻击前，治疗自己%s点生命",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_ack_num, lv), level_table_value(buff_hp_num, lv),
                   level_table_value(heal_self_num, lv));
}

std::string ONo2::get_desc() {
    return desc_at(level);
}

std::string ONo2::get_next_desc() {
    return desc_at(next_text_level(level));
}

void ONo2::add_hp(int change) {
    // The heal happens inside the first test, so it is applied with or without a fight; the growth
    // needs both tests to pass.
    if (!heal_that_counts(*this, change) || !current_fight()) return;
    auto self_unit = self<Force>();
    const int a = level_table_value(buff_ack_num, level), h = level_table_value(buff_hp_num, level);
    run_reaction([self_unit, a, h] { gain_stats(*self_unit, a, h); });
}

fb::Task<> ONo2::ack_start(int, std::shared_ptr<Force>, int) {
    auto self_unit = self<Force>();
    if (!current_fight()) co_return;
    // Calls the override above and not the base one, which links the two effects. At table index 4
    // the unit heals 15, and if that counts it also gets +20 attack and +20 hp.
    add_hp(level_table_value(heal_self_num, level));
    co_return;
}
