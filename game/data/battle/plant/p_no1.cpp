/*
 * Supplies a card unit that answers damage with a strike at a random enemy. The hook only gathers
 * the fight, side and amount, then hands the strike to run_reaction; the amount comes from the
 * table shown in the description.
 */
#include "data/battle/plant/p_no1.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(PNo1);
FB_REGISTER_UNIT(PNo1, "P1001");

PNo1::PNo1() {
    id = "P1001";
    name = "小树精";
    costs = 1;
    desc = "受到伤害时，对随机敌人造成20伤害";
    entry.set("植物", 1);
    ack_num = {0, 5, 10, 10, 15, 20, 25, 30, 35, 40, 50};
    hp_num = {0, 25, 30, 40, 45, 50, 55, 70, 85, 100, 110};
    buff_hurt_num = {20, 20, 20, 20, 25, 25, 25, 30, 30, 30, 35};
}

std::string PNo1::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，受到伤害时，对随机敌人造成%s伤害", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_hurt_num, lv));
}

std::string PNo1::get_desc() {
    return desc_at(level);
}

std::string PNo1::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> PNo1::received_ack(std::shared_ptr<Force>, int side) {
    auto self_unit = self<Force>();
    auto fight = current_fight();
    if (!fight) co_return;
    const int d = level_table_value(buff_hurt_num, level);
    // The captures are copies, so the reaction does not point into this coroutine's frame, and
    // self_unit keeps the striker alive even if the hit has just killed it.
    run_reaction([fight, self_unit, side, d] { strike_back(*fight, self_unit, side, d); });
    co_return;
}
