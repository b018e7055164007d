/*
 * A unit that grows when hit and heals at the end of the attack phase. received_ack and bount_end
 * work apart from each other, each reading its own level tables, which desc_at also prints.
 */
#include "data/battle/beast/b_no10.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(BNo10);
FB_REGISTER_UNIT(BNo10, "B1010");

BNo10::BNo10() {
    id = "B1010";
    name = "大地之熊";
    costs = 6;
    desc = "受到攻击时，获得+20+20\n回合结束：恢复30点生命";
    entry.set("野兽", 1);
    entry.set("魔物", 1);
    ack_num = {0, 80, 90, 90, 100, 100, 110, 120, 130, 140, 150};
    hp_num = {0, 110, 120, 140, 150, 170, 190, 210, 230, 250, 270};
    buff_ack_num = {30, 30, 30, 30, 40, 40, 40, 55, 55, 55, 70};
    buff_hp_num = {30, 30, 30, 30, 40, 40, 40, 55, 55, 55, 70};
    buff_add_hp_num = {30, 30, 30, 30, 50, 50, 50, 75, 75, 75, 105};
}

std::string BNo10::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，受到攻击时，获得+%s+%s，回合结束：恢复%s点生命",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_ack_num, lv), level_table_value(buff_hp_num, lv),
                   level_table_value(buff_add_hp_num, lv));
}

std::string BNo10::get_desc() {
    return desc_at(level);
}

std::string BNo10::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> BNo10::received_ack(std::shared_ptr<Force>, int) {
    // The attacker is ignored, so hits with a null attacker, such as spell damage, count too. Each
    // hit at level 1 gives +30 attack and +30 hp.
    gain_stats(*this, level_table_value(buff_ack_num, level), level_table_value(buff_hp_num, level));
    co_return;
}

fb::Task<> BNo10::bount_end(int index, int side) {
    auto self_unit = self<BNo10>();
    // The base does the cold upkeep first; the heal follows it.
    co_await Force::bount_end(index, side);
    auto fight = current_fight();
    // Checked after the wait, since the fight may be gone by then; in that case there is no heal.
    if (!fight) co_return;
    add_hp(level_table_value(buff_add_hp_num, level));
}
