/*
 * Defines a unit that makes an extra attack just before its regular one. ack_start does not finish
 * until that attack has, and it passes on the target it was given, so a null target stands for the
 * opposing hero here too.
 */
#include "data/battle/human/h_no5.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"
#include "global/tool_manager/tool_manager_battle.h"

FB_REGISTER_RECORD(HNo5);
FB_REGISTER_UNIT(HNo5, "H1005");

HNo5::HNo5() {
    id = "H1005";
    name = "弓箭手";
    costs = 5;
    desc = "攻击前：先进行一次攻击";
    entry.set("人类", 1);
    ack_num = {0, 60, 70, 80, 95, 105, 120, 140, 155, 170, 190};
    hp_num = {0, 60, 70, 80, 95, 105, 120, 140, 155, 170, 190};
}

std::string HNo5::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，攻击前：先进行一次攻击", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv));
}

std::string HNo5::get_desc() {
    return desc_at(level);
}

std::string HNo5::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> HNo5::ack_start(int index, std::shared_ptr<Force> target, int side) {
    // Not used below: it sits in the coroutine frame to keep the card alive while the attack is
    // awaited.
    auto self_unit = self<HNo5>();
    if (!current_fight()) co_return;
    // the lane's death check after the pre-attacks takes the unit it kills away
    auto attack = battle_tools().animated_carry_ack_async(index, side, std::move(target), false);
    co_await std::move(attack);
}
