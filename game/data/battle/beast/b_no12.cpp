/*
 * A unit that attacks at once on entry and grows at each end of the attack phase. Its entry attack
 * goes through the shared battle tools, and the growth comes from the level tables that desc_at
 * prints.
 */
#include "data/battle/beast/b_no12.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"
#include "global/tool_manager/tool_manager_battle.h"

FB_REGISTER_RECORD(BNo12);
FB_REGISTER_UNIT(BNo12, "B1012");

BNo12::BNo12() {
    id = "B1012";
    name = "进猛突猪";
    costs = 6;
    desc = "贯穿，登场：发起一次攻击\n回合结束：获得+30+10";
    entry.set("野兽", 1);
    entry.set("贯穿", 1);
    entry.set("魔物", 1);
    ack_num = {0, 90, 100, 110, 130, 140, 160, 180, 200, 220, 240};
    hp_num = {0, 70, 80, 90, 90, 100, 110, 120, 130, 140, 150};
    buff_ack_num = {30, 30, 30, 30, 40, 40, 40, 60, 60, 60, 70};
    buff_hp_num = {10, 10, 10, 10, 20, 20, 20, 30, 30, 30, 40};
}

std::string BNo12::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，贯穿，登场：发起一次攻击，回合结束：获得+%s+%s",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_ack_num, lv), level_table_value(buff_hp_num, lv));
}

std::string BNo12::get_desc() {
    return desc_at(level);
}

std::string BNo12::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> BNo12::battlecry(int index, int side) {
    auto self_unit = self<BNo12>();
    // Must come before the attack, as the base fills in the stats from the tables.
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    auto target = front_unit(*fight, side, index);
    auto attack = battle_tools().animated_carry_ack_async(index, side, target.unit);
    // Waiting here holds back the end of the battlecry, and so the caller awaiting it, until the
    // attack is done.
    co_await std::move(attack);
}

fb::Task<> BNo12::bount_end(int index, int side) {
    auto self_unit = self<BNo12>();
    co_await Force::bount_end(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    // The gain adds up turn by turn: at level 1, three turn ends give +90 attack and +30 hp.
    gain_stats(*this, level_table_value(buff_ack_num, level), level_table_value(buff_hp_num, level));
}
