/*
 * Supplies a card unit that acts at turn end, hurting one other unit of its side and then a random
 * enemy. The battle hook and the description text read the same per-level tables, so a changed
 * number reaches both.
 */
#include "data/battle/orc/o_no4.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(ONo4);
FB_REGISTER_UNIT(ONo4, "O1004");

ONo4::ONo4() {
    id = "O1004";
    name = "萨满学徒";
    costs = 1;
    desc = "回合结束时：对另一个友方造成10点伤害和一个随机敌方造成20点伤害";
    entry.set("兽人", 1);
    ack_num = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    hp_num = {0, 30, 40, 50, 60, 70, 90, 110, 130, 150, 170};
    buff_hurt_num = {0, 20, 20, 20, 30, 30, 30, 45, 45, 45, 65};
}

std::string ONo4::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，回合结束时：对另一个友方造成10点伤害，对一个随机敌方造成%s点伤害",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_hurt_num, lv));
}

std::string ONo4::get_desc() {
    return desc_at(level);
}

std::string ONo4::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> ONo4::bount_end(int index, int side) {
    auto self_unit = self<Force>();
    co_await Force::bount_end(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    // The 10 does not grow with level and is also spelled out in desc_at, so change both together.
    // An empty pick skips this hit, and the enemy is still hurt.
    if (auto ally = pick_unit(other_units(*fight, side, *this))) ally.unit->take_hurt(10, side, self_unit);
    if (auto enemy = random_unit(*fight, other_side(side)))
        hurt_unit(enemy, level_table_value(buff_hurt_num, level), self_unit);
}
