/*
 * Supplies a card unit that raises the max hp of its side and heals it, both on entry and at turn
 * end. The two hooks run the base step first, fetch the fight after it, and share raise_side, so
 * their effects cannot drift apart.
 */
#include "data/battle/orc/o_no6.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(ONo6);
FB_REGISTER_UNIT(ONo6, "O1006");

ONo6::ONo6() {
    id = "O1006";
    name = "大萨满";
    costs = 9;
    desc = "登场、回合结束：所有友方增加20生命上限，治疗所有友方20生命1次";
    entry.set("兽人", 1);
    ack_num = {0, 130, 140, 150, 165, 180, 195, 210, 230, 250, 270};
    hp_num = {0, 130, 140, 150, 165, 180, 195, 210, 230, 250, 270};
    buff_max_hp_num = {0, 20, 20, 20, 30, 30, 30, 40, 40, 40, 60};
    buff_heal_num = {0, 20, 20, 20, 30, 30, 30, 40, 40, 40, 60};
}

std::string ONo6::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场、回合结束：所有友方增加%s生命上限，治疗所有友方%s生命1次",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_max_hp_num, lv), level_table_value(buff_heal_num, lv));
}

std::string ONo6::get_desc() {
    return desc_at(level);
}

std::string ONo6::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> ONo6::battlecry(int index, int side) {
    auto self_unit = self<Force>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    raise_side(*fight, side);
}

fb::Task<> ONo6::bount_end(int index, int side) {
    // Holds a shared reference in the coroutine frame, so the unit stays alive while the base step
    // is awaited.
    auto self_unit = self<Force>();
    co_await Force::bount_end(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    raise_side(*fight, side);
}

void ONo6::raise_side(const FightScene& fight, int side) {
    const int b = level_table_value(buff_max_hp_num, level), heal = level_table_value(buff_heal_num, level);
    pass_over_side(fight, side, [&](const BoardUnit& bu) {
        // The ceiling goes up before the heal so that there is room for it: a unit at 130/130
        // becomes 130/150, and a heal of 20 then fits exactly. Healing goes through the virtual
        // add_hp, so units that override it can react.
        bu.unit->max_hp += b;
        bu.unit->add_hp(heal);
    });
}
