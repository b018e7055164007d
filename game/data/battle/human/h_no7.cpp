/*
 * Defines a unit that heals its side and its hero on entry and at turn end. Both hooks run the
 * base step first, check that a fight is still there and then share heal_side, which reads the
 * amount from buff_hp_num by level.
 */
#include "data/battle/human/h_no7.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(HNo7);
FB_REGISTER_UNIT(HNo7, "H1007");

HNo7::HNo7() {
    id = "H1007";
    name = "圣骑士";
    costs = 7;
    desc = "登场、回合结束：恢复所有友方30点生命，恢复英雄10生命";
    entry.set("人类", 1);
    ack_num = {0, 90, 100, 110, 120, 130, 140, 150, 160, 170, 180};
    hp_num = {0, 120, 130, 140, 160, 180, 200, 220, 250, 280, 310};
    buff_hp_num = {0, 30, 30, 30, 50, 50, 50, 70, 70, 70, 100};
}

std::string HNo7::desc_at(int lv) const {
    // The hero's share is the integer third that heal_side also uses, so the two must change
    // together: 50 gives 16, 70 gives 23.
    return fb::fmt("攻击 %s，生命 %s，登场、回合结束：恢复所有友方%s点生命，恢复英雄%s生命",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_hp_num, lv), level_table_value(buff_hp_num, lv) / 3);
}

std::string HNo7::get_desc() {
    return desc_at(level);
}

std::string HNo7::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> HNo7::battlecry(int index, int side) {
    auto self_unit = self<HNo7>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    heal_side(*fight, side);
}

fb::Task<> HNo7::bount_end(int index, int side) {
    auto self_unit = self<HNo7>();
    co_await Force::bount_end(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    heal_side(*fight, side);
}

void HNo7::heal_side(FightScene& fight, int side) {
    const int heal = level_table_value(buff_hp_num, level);
    pass_over_side(fight, side, [&](const BoardUnit& bu) {
        // add_hp heals no further than max_hp, and being virtual it reaches the cards that react
        // to a heal.
        bu.unit->add_hp(heal);
        raise_hero_hp(fight, side, heal / 3);
    });
}
