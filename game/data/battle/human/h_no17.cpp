/*
 * Defines a unit that casts a spell card by itself on entry and at turn end. Both hooks end in
 * cast_fireball, which makes a fresh spell at a level looked up from the unit's level and starts
 * it without waiting for it.
 */
#include "data/battle/human/h_no17.h"

#include "data/battle/card_effects.h"
#include "data/battle/spell.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(HNo17);
FB_REGISTER_UNIT(HNo17, "H1017");

HNo17::HNo17() {
    id = "H1017";
    name = "传奇法师";
    costs = 10;
    desc = "登场、回合结束：释放LV%s多重火球术";
    entry.set("人类", 1);
    ack_num = {0, 180, 200, 220, 240, 260, 280, 310, 330, 360, 390};
    hp_num = {0, 140, 150, 170, 190, 210, 240, 260, 290, 320, 360};
    buff_level_num = {0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4};
}

std::string HNo17::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场、回合结束：释放LV%s多重火球术", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_level_num, lv));
}

std::string HNo17::get_desc() {
    return desc_at(level);
}

std::string HNo17::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> HNo17::battlecry(int index, int side) {
    auto self_unit = self<HNo17>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    cast_fireball(index, side);
}

fb::Task<> HNo17::bount_end(int index, int side) {
    auto self_unit = self<HNo17>();
    if (!current_fight()) co_return;
    cast_fireball(index, side);
    co_return;
}

void HNo17::cast_fireball(int index, int side) {
    // The spell has its own, slower level scale: a level 5 unit casts at level 2.
    auto fireball = new_spell_card(FIREBALL_ID, level_table_value(buff_level_num, level));
    // No card made means no cast. The card goes to run_detached with its task because the local
    // pointer ends when this function returns.
    if (fireball) run_detached(fireball, fireball->use_spll(index, side, true));
}
