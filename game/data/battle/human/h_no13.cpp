/*
 * Defines a unit that, at the end of a turn, first runs the base turn-end step and then gives hp
 * to up to two different units of its side. The choice is made by repeated random draws from one
 * list of the side's units, skipping slots already served.
 */
#include "data/battle/human/h_no13.h"

#include <algorithm>

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(HNo13);
FB_REGISTER_UNIT(HNo13, "H1013");

HNo13::HNo13() {
    id = "H1013";
    name = "修女";
    costs = 3;
    desc = "回合结束时：随机2个不同的友方获得+20生命";
    entry.set("人类", 1);
    ack_num = {0, 40, 45, 50, 55, 60, 70, 80, 90, 100, 110};
    hp_num = {0, 40, 45, 50, 55, 60, 70, 80, 90, 100, 110};
    buff_hp_num = {0, 20, 20, 20, 30, 30, 30, 45, 45, 45, 65};
}

std::string HNo13::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，回合结束时：随机2个不同的友方获得+%s生命",
                   level_table_value(ack_num, lv), level_table_value(hp_num, lv),
                   level_table_value(buff_hp_num, lv));
}

std::string HNo13::get_desc() {
    return desc_at(level);
}

std::string HNo13::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> HNo13::bount_end(int index, int side) {
    auto self_unit = self<HNo13>();
    co_await Force::bount_end(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    const int h = level_table_value(buff_hp_num, level);
    auto units = board_units(*fight, side);
    // With two units or fewer all of them gain. Without this branch a lone unit would use up the
    // draws looking for a second one, and an empty list would be drawn from.
    if (units.size() <= static_cast<std::size_t>(BLESSED_UNITS)) {
        for (const auto& bu : units) gain_hp(*bu.unit, h);
        co_return;
    }
    std::vector<int> blessed;
    // A repeated slot costs a draw, and MAX_DRAWS bounds the loop, so it ends even if no second
    // unit turns up.
    for (int draw = 0; draw < MAX_DRAWS && blessed.size() < static_cast<std::size_t>(BLESSED_UNITS); ++draw) {
        const auto& bu = units[static_cast<std::size_t>(fb::random().pick_index(units.size()))];
        if (std::find(blessed.begin(), blessed.end(), bu.index) != blessed.end()) continue;
        blessed.push_back(bu.index);
        gain_hp(*bu.unit, h);
    }
}
