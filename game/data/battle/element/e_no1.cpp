/*
 * Defines a one-cost unit whose death hook damages the unit in front of it, or the opposing hero
 * when there is none. The constructor fills the per-level tables, and both the card text and die
 * read them through level_table_value, so shown and dealt numbers agree.
 */
#include "data/battle/element/e_no1.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(ENo1);
FB_REGISTER_UNIT(ENo1, "E1001");

ENo1::ENo1() {
    id = "E1001";
    name = "火精灵";
    costs = 1;
    desc = "亡语：对前方敌人造成20点伤害";
    entry.set("元素", 1);
    ack_num = {0, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80};
    hp_num = {0, 10, 15, 20, 25, 30, 40, 50, 60, 70, 80};
    // Entry 0 is not read, since lookups clamp to 1..10: level 3 deals 20, level 4 deals 30, level
    // 10 deals 65.
    buff_hurt_num = {20, 20, 20, 20, 30, 30, 30, 45, 45, 45, 65};
}

std::string ENo1::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，亡语：对前方敌人造成%s点伤害", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_hurt_num, lv));
}

std::string ENo1::get_desc() {
    return desc_at(level);
}

std::string ENo1::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> ENo1::die(int index, int side) {
    auto self_unit = self<Force>();
    auto fight = current_fight();
    if (!fight) co_return;
    const int d = level_table_value(buff_hurt_num, level);
    const int opposing = other_side(side);
    if (auto target = front_unit(*fight, side, index)) {
        // Passing the dying unit as source lets the target's received_ack see it as the attacker.
        // The damage does not depend on the projectile being shown.
        target.unit->take_hurt(d, opposing, self_unit);
        if (!fight_anim_skipped()) projectile_to_slot(*fight, side, index, opposing, target.index);
    } else {
        hit_hero(*fight, opposing, d);
        if (!fight_anim_skipped()) projectile_to_hero(*fight, side, index, opposing);
    }
}
