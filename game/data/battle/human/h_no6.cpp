/*
 * Defines a unit that attacks once as it enters. battlecry waits for the base entry step, finds
 * the front unit for its slot and then waits for an animated attack on it, so the entry is not
 * finished until the attack is.
 */
#include "data/battle/human/h_no6.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"
#include "global/tool_manager/tool_manager_battle.h"

FB_REGISTER_RECORD(HNo6);
FB_REGISTER_UNIT(HNo6, "H1006");

HNo6::HNo6() {
    id = "H1006";
    name = "骑兵";
    costs = 6;
    desc = "登场：发起一次攻击";
    entry.set("人类", 1);
    ack_num = {0, 90, 110, 120, 135, 145, 160, 180, 210, 230, 260};
    hp_num = {0, 110, 110, 120, 135, 145, 160, 180, 180, 190, 200};
}

std::string HNo6::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场：发起一次攻击", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv));
}

std::string HNo6::get_desc() {
    return desc_at(level);
}

std::string HNo6::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> HNo6::battlecry(int index, int side) {
    auto self_unit = self<HNo6>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    // Looked up after the base step, since the board may change during that wait; a null
    // target.unit means the hero is attacked.
    auto target = front_unit(*fight, side, index);
    auto attack = battle_tools().animated_carry_ack_async(index, side, target.unit);
    co_await std::move(attack);
}
