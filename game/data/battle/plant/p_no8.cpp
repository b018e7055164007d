/*
 * Supplies a card unit that gives the plants of its side hp on entry and again at turn end. Both
 * hooks run the base step first and then make the same pass with the same table, so a change to
 * one effect usually belongs in the other too.
 */
#include "data/battle/plant/p_no8.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(PNo8);
FB_REGISTER_UNIT(PNo8, "P1008");

PNo8::PNo8() {
    id = "P1008";
    name = "红枫守护";
    costs = 8;
    desc = "登场：回合结束时：所有植物获得+40生命";
    entry.set("植物", 1);
    ack_num = {0, 90, 100, 110, 125, 140, 155, 170, 190, 210, 230};
    hp_num = {0, 100, 110, 120, 135, 150, 165, 180, 200, 220, 240};
    buff_hp_num = {40, 40, 40, 40, 55, 55, 55, 75, 75, 75, 100};
}

std::string PNo8::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场：回合结束时：所有植物获得+%s生命", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_hp_num, lv));
}

std::string PNo8::get_desc() {
    return desc_at(level);
}

std::string PNo8::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> PNo8::battlecry(int index, int side) {
    auto self_unit = self<Force>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    const int gain = level_table_value(buff_hp_num, level);
    pass_over_side(*fight, side, [&](const BoardUnit& bu) {
        // Units without the plant entry are skipped; the key must match the text that the
        // constructors pass to entry.set.
        if (bu.unit->has_entry("植物")) gain_hp(*bu.unit, gain);
    });
}

fb::Task<> PNo8::bount_end(int index, int side) {
    auto self_unit = self<Force>();
    co_await Force::bount_end(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    // Looked up again at each turn end, so a level gained since entry counts. At a table value of
    // 40, a plant present for the entry and one turn end has gained 80.
    const int gain = level_table_value(buff_hp_num, level);
    pass_over_side(*fight, side, [&](const BoardUnit& bu) {
        if (bu.unit->has_entry("植物")) gain_hp(*bu.unit, gain);
    });
}
