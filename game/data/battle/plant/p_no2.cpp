/*
 * Supplies a card unit that, at turn end, gives the plants of its side hp and then deals each a
 * small hit. The gain grows with level while the hit stays at 5, so higher levels leave more
 * behind.
 */
#include "data/battle/plant/p_no2.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(PNo2);
FB_REGISTER_UNIT(PNo2, "P1002");

PNo2::PNo2() {
    id = "P1002";
    name = "魔法树苗";
    costs = 2;
    desc = "回合结束时：所有植物获得+5生命并对他们造成5点伤害";
    entry.set("植物", 1);
    ack_num = {0, 20, 25, 30, 35, 40, 45, 50, 55, 60, 65};
    hp_num = {0, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75};
    buff_hp_num = {5, 5, 5, 5, 10, 10, 10, 15, 15, 15, 20};
}

std::string PNo2::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，回合结束时：所有植物获得+%s生命并对他们造成5点伤害",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_hp_num, lv));
}

std::string PNo2::get_desc() {
    return desc_at(level);
}

std::string PNo2::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> PNo2::bount_end(int index, int side) {
    auto self_unit = self<Force>();
    co_await Force::bount_end(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    const int h = level_table_value(buff_hp_num, level);
    pass_over_side(*fight, side, [&](const BoardUnit& bu) {
        if (!bu.unit->has_entry("植物")) return;
        // The gain must come before the hit: a plant at 3 hp goes to 8 and then to 3, where the
        // reverse order would take it below zero. With a gain of 10 it ends 5 higher.
        gain_stats(*bu.unit, 0, h);
        bu.unit->take_hurt(5, side, self_unit);
    });
}
