/*
 * Defines a unit that summons another unit card on entry. The summoned card is made at this card's
 * own level, so the effect needs no table of its own and desc_at prints the level directly.
 */
#include "data/battle/human/h_no3.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(HNo3);
FB_REGISTER_UNIT(HNo3, "H1003");

HNo3::HNo3() {
    id = "H1003";
    name = "训练官";
    costs = 3;
    desc = "登场：随机位置召唤一个民兵";
    entry.set("人类", 1);
    ack_num = {0, 40, 45, 50, 55, 60, 70, 80, 90, 100, 110};
    hp_num = {0, 40, 45, 50, 55, 60, 70, 80, 90, 100, 110};
}

std::string HNo3::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场：随机位置召唤一个LV%s的民兵", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), lv);
}

std::string HNo3::get_desc() {
    return desc_at(level);
}

std::string HNo3::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> HNo3::battlecry(int index, int side) {
    auto self_unit = self<HNo3>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    // At level 4 the summoned card's own tables in HNo1 list 20 attack and 25 hp.
    summon_unit(new_unit_card(MILITIA_ID, level), side);
}
