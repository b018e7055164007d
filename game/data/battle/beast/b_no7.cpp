/*
 * Defines a boar that carries the pierce tag from construction and gains attack when a turn ends.
 * The base turn-end step runs to its end before the gain, which comes from the table that the
 * texts print.
 */
#include "data/battle/beast/b_no7.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(BNo7);
FB_REGISTER_UNIT(BNo7, "B1007");

BNo7::BNo7() {
    id = "B1007";
    name = "野猪";
    costs = 3;
    desc = "贯穿，回合结束：获得+20攻击";
    entry.set("野兽", 1);
    entry.set("贯穿", 1);
    ack_num = {0, 60, 60, 70, 80, 80, 90, 100, 110, 130, 140};
    hp_num = {0, 30, 40, 40, 40, 50, 60, 70, 80, 80, 90};
    buff_ack_num = {20, 20, 20, 20, 30, 30, 30, 40, 40, 40, 50};
}

std::string BNo7::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，贯穿，回合结束：获得+%s攻击", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_ack_num, lv));
}

std::string BNo7::get_desc() {
    return desc_at(level);
}

std::string BNo7::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> BNo7::bount_end(int index, int side) {
    auto self_unit = self<BNo7>();
    co_await Force::bount_end(index, side);
    // Looked up after the await, since the battle may have ended meanwhile; without one the unit
    // gains nothing.
    auto fight = current_fight();
    if (!fight) co_return;
    gain_attack(*this, level_table_value(buff_ack_num, level));
}
