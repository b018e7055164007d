/*
 * Defines a unit whose attack and hp scale by level while its entry effect, a spell damage bonus
 * for its side, is a fixed constant.
 */
#include "data/battle/neutral/n_no1.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(NNo1);
FB_REGISTER_UNIT(NNo1, "N1001");

NNo1::NNo1() {
    id = "N1001";
    name = "魔法书";
    costs = 2;
    desc = "登场：本局游戏法术伤害+5";
    ack_num = {0, 20, 20, 20, 40, 40, 50, 60, 70, 80, 100};
    hp_num = {0, 30, 40, 50, 50, 60, 70, 90, 100, 110, 120};
}

std::string NNo1::desc_at(int lv) const {
    // The bonus in the text comes from the same constant battlecry applies, so text and effect
    // change together.
    return fb::fmt("攻击 %s，生命 %s，登场：本局游戏法术伤害+%s", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), SPELL_HURT_BONUS);
}

std::string NNo1::get_desc() {
    return desc_at(level);
}

std::string NNo1::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> NNo1::battlecry(int index, int side) {
    auto self_unit = self<Force>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    // This class has no step that takes the bonus back, so the unit's death does not undo it here.
    add_spell_hurt_bonus(*fight, side, SPELL_HURT_BONUS);
}
