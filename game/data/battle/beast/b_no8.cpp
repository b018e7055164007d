/*
 * Defines a small boar that starts without the pierce tag and receives it, together with attack,
 * at its first completed turn end. The base turn-end step comes first, and both gains are skipped
 * when no battle is current afterwards.
 */
#include "data/battle/beast/b_no8.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(BNo8);
FB_REGISTER_UNIT(BNo8, "B1008");

BNo8::BNo8() {
    id = "B1008";
    name = "小野猪";
    costs = 2;
    desc = "回合结束：获得+10攻击和贯穿";
    entry.set("野兽", 1);
    ack_num = {0, 20, 20, 30, 30, 40, 50, 60, 70, 80, 90};
    hp_num = {0, 30, 40, 40, 50, 50, 60, 70, 80, 90, 100};
    buff_ack_num = {10, 10, 10, 10, 20, 20, 20, 30, 30, 30, 40};
}

std::string BNo8::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，回合结束：获得+%s攻击和贯穿", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_ack_num, lv));
}

std::string BNo8::get_desc() {
    return desc_at(level);
}

std::string BNo8::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> BNo8::bount_end(int index, int side) {
    auto self_unit = self<BNo8>();
    co_await Force::bount_end(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    gain_attack(*this, level_table_value(buff_ack_num, level));
    // Set to 1, not added to, so later turn ends leave the tag at 1 while attack keeps growing.
    entry.set("贯穿", 1);
}
