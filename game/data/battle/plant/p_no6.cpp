/*
 * Supplies a card unit that answers damage by healing its whole side. The hook reads the heal
 * amount from the per-level table and hands the pass over the side to run_reaction.
 */
#include "data/battle/plant/p_no6.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(PNo6);
FB_REGISTER_UNIT(PNo6, "P1006");

PNo6::PNo6() {
    id = "P1006";
    name = "甜蜜花蕾";
    costs = 6;
    desc = "受到伤害时，治疗所有友方单位20点生命";
    entry.set("植物", 1);
    ack_num = {0, 50, 55, 60, 65, 70, 75, 80, 85, 90, 95};
    hp_num = {0, 130, 145, 160, 175, 190, 215, 240, 265, 290, 315};
    buff_heal_num = {20, 20, 20, 20, 30, 30, 30, 40, 40, 40, 50};
}

std::string PNo6::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，受到伤害时，治疗所有友方单位%s点生命", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_heal_num, lv));
}

std::string PNo6::get_desc() {
    return desc_at(level);
}

std::string PNo6::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> PNo6::received_ack(std::shared_ptr<Force>, int side) {
    auto fight = current_fight();
    if (!fight) co_return;
    const int heal = level_table_value(buff_heal_num, level);
    // The outer lambda copies what it needs, so it does not refer to this coroutine's frame; the
    // inner one may use references because it works on those copies. Heals go through the virtual
    // add_hp, so units that react to healing can respond.
    run_reaction([fight, side, heal] {
        pass_over_side(*fight, side, [&](const BoardUnit& bu) { bu.unit->add_hp(heal); });
    });
    co_return;
}
