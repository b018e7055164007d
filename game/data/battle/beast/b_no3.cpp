/*
 * Defines a cheap bear that grows through its hit-received hook. The texts and the hook read the
 * same two buff tables, so the printed gain and the applied gain stay equal. Unlike an entry
 * effect, the hook needs no battle object.
 */
#include "data/battle/beast/b_no3.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(BNo3);
FB_REGISTER_UNIT(BNo3, "B1003");

BNo3::BNo3() {
    id = "B1003";
    name = "熊仔";
    costs = 2;
    desc = "受到攻击时，获得+10+10";
    entry.set("野兽", 1);
    ack_num = {0, 20, 20, 30, 30, 30, 40, 50, 60, 70, 80};
    hp_num = {0, 40, 50, 50, 60, 70, 80, 90, 100, 110, 120};
    buff_ack_num = {10, 10, 10, 10, 10, 10, 10, 20, 20, 20, 20};
    buff_hp_num = {10, 10, 10, 10, 20, 20, 20, 20, 20, 20, 30};
}

std::string BNo3::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，受到攻击时，获得+%s+%s", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_ack_num, lv),
                   level_table_value(buff_hp_num, lv));
}

std::string BNo3::get_desc() {
    return desc_at(level);
}

std::string BNo3::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> BNo3::received_ack(std::shared_ptr<Force>, int) {
    // gain_stats raises max hp along with hp, so the growth is lasting; table entry 4, for
    // example, gives +10 attack and +20 hp.
    gain_stats(*this, level_table_value(buff_ack_num, level), level_table_value(buff_hp_num, level));
    co_return;
}
