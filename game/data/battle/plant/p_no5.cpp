/*
 * Supplies a card unit that answers damage with a strike at a random enemy, taking the amount from
 * a per-level table that its description also reads. The attacker is ignored, so the strike need
 * not land on whoever dealt the damage.
 */
#include "data/battle/plant/p_no5.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(PNo5);
FB_REGISTER_UNIT(PNo5, "P1005");

PNo5::PNo5() {
    id = "P1005";
    name = "魔法树精";
    costs = 5;
    desc = "受到伤害时，对随机敌人造成40伤害";
    entry.set("植物", 1);
    ack_num = {0, 50, 55, 60, 65, 70, 80, 85, 90, 95, 100};
    hp_num = {0, 100, 115, 130, 145, 160, 180, 195, 210, 225, 240};
    buff_hurt_num = {40, 40, 40, 40, 55, 55, 55, 75, 75, 75, 100};
}

std::string PNo5::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，受到伤害时，对随机敌人造成%s伤害", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_hurt_num, lv));
}

std::string PNo5::get_desc() {
    return desc_at(level);
}

std::string PNo5::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> PNo5::received_ack(std::shared_ptr<Force>, int side) {
    auto self_unit = self<Force>();
    auto fight = current_fight();
    if (!fight) co_return;
    const int d = level_table_value(buff_hurt_num, level);
    // The damage is settled before the hand-over, and self_unit travels with the lambda, so the
    // reaction neither reads this unit's level later nor loses its source.
    run_reaction([fight, self_unit, side, d] { strike_back(*fight, self_unit, side, d); });
    co_return;
}
