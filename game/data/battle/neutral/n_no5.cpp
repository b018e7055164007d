/*
 * Overrides add_hp so that a heal that counts leads to a level-based hit on one random enemy unit.
 */
#include "data/battle/neutral/n_no5.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(NNo5);
FB_REGISTER_UNIT(NNo5, "N1005");

NNo5::NNo5() {
    id = "N1005";
    name = "治疗水晶";
    costs = 6;
    desc = "无法攻击，受到治疗时，对一个随机敌人造成60点伤害";
    entry.set("无法攻击", 1);
    ack_num = {0, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10};
    hp_num = {0, 180, 200, 220, 240, 260, 290, 320, 350, 380, 410};
    buff_hurt_num = {0, 60, 60, 60, 80, 80, 80, 110, 110, 110, 150};
}

std::string NNo5::desc_at(int lv) const {
    return fb::fmt("生命 %s，无法攻击，受到治疗时，对一个随机敌人造成%s点伤害", level_table_value(hp_num, lv),
                   level_table_value(buff_hurt_num, lv));
}

std::string NNo5::get_desc() {
    return desc_at(level);
}

std::string NNo5::get_next_desc() {
    return desc_at(next_text_level(level));
}

void NNo5::add_hp(int change) {
    // The heal is applied first, so it stands even if the steps below find no fight, no board slot
    // or no enemy.
    if (!heal_that_counts(*this, change)) return;
    auto fight = current_fight();
    if (!fight) return;
    const auto me = board_slot_of(*fight, *this);
    if (!me) return;
    auto victim = random_unit(*fight, other_side(me.side));
    if (!victim) return;
    auto self_unit = self<Force>();
    // The damage follows level and not the size of the heal: a small heal and a large one deal the
    // same 80 at level table entry 4.
    const int d = level_table_value(buff_hurt_num, level);
    // Captures by value, so the reaction still has its unit, victim and damage after this method
    // has returned.
    run_reaction([self_unit, victim, d] { hurt_unit(victim, d, self_unit); });
}
