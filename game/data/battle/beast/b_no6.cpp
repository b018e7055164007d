/*
 * Defines a five-cost monkey that throws twice, both when it enters and before it attacks. The two
 * hooks share throw_twice, so they use the same damage table and the same way of choosing slots.
 * On entry the base step is awaited first, and the throws follow only if a battle is still
 * current.
 */
#include "data/battle/beast/b_no6.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(BNo6);
FB_REGISTER_UNIT(BNo6, "B1006");

BNo6::BNo6() {
    id = "B1006";
    name = "猴王";
    costs = 5;
    desc = "登场、攻击前：随机投掷2个大便，造成30点伤害";
    entry.set("野兽", 1);
    ack_num = {0, 60, 60, 70, 70, 80, 90, 100, 110, 120, 130};
    hp_num = {0, 60, 80, 90, 110, 120, 140, 160, 180, 200, 220};
    buff_ack_num = {30, 30, 30, 30, 50, 50, 50, 75, 75, 75, 105};
}

std::string BNo6::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场、攻击前：随机投掷2个大便，造成%s点伤害",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_ack_num, lv));
}

std::string BNo6::get_desc() {
    return desc_at(level);
}

std::string BNo6::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> BNo6::battlecry(int index, int side) {
    auto self_unit = self<BNo6>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    throw_twice(*fight, self_unit, index, side);
}

fb::Task<> BNo6::ack_start(int index, std::shared_ptr<Force>, int side) {
    auto self_unit = self<BNo6>();
    auto fight = current_fight();
    if (!fight) co_return;
    throw_twice(*fight, self_unit, index, side);
    co_return;
}

void BNo6::throw_twice(FightScene& fight, const std::shared_ptr<Force>& self_unit, int index, int side) {
    const int d = level_table_value(buff_ack_num, level);
    for (int i = 0; i < 2; ++i) {
        // The slot is drawn anew for each throw and may be empty or repeat. With damage 50, two
        // draws of the same empty slot send two hits of 50 to the opposing hero, because
        // throw_at_slot falls back to the hero.
        const int target = fb::random().randi_range(1, 9);
        throw_at_slot(fight, self_unit, index, side, target, d);
    }
}
