/*
 * Defines a unit whose entry shot at a random enemy grows with the number of spells cast. The
 * damage is a per-level factor times that number; desc_at prints the factor and, while a fight
 * runs, also the product so far.
 */
#include "data/battle/human/h_no14.h"

#include "data/battle/card_effects.h"
#include "data/fight_scene/fight_scene.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(HNo14);
FB_REGISTER_UNIT(HNo14, "H1014");

HNo14::HNo14() {
    id = "H1014";
    name = "元素使";
    costs = 5;
    desc = "登场：对随机一位敌人造成10*你本此战斗释放过的法术数量的伤害";
    entry.set("人类", 1);
    ack_num = {0, 60, 70, 80, 95, 105, 120, 140, 155, 170, 190};
    hp_num = {0, 60, 70, 80, 95, 105, 120, 140, 155, 170, 190};
    buff_ack_num = {0, 10, 10, 10, 14, 14, 14, 21, 21, 21, 30};
}

std::string HNo14::desc_at(int lv) const {
    const int ack = level_table_value(ack_num, lv);
    const int hp = level_table_value(hp_num, lv);
    const int per_spell = level_table_value(buff_ack_num, lv);
    auto fight = current_fight();
    if (!fight)
        return fb::fmt("攻击 %s，生命 %s，登场：对随机一位敌人造成%s*你本此战斗释放过的法术数量的伤害", ack,
                       hp, per_spell);
    // The text has no side to go by and multiplies by my_use_spell_num, whereas battlecry counts
    // the spells of the side passed to it.
    return fb::fmt("攻击 %s，生命 %s，登场：对随机一位敌人造成%s*你本此战斗释放过的法术数量的伤害，当前：%s",
                   ack, hp, per_spell, per_spell * fight->my_use_spell_num);
}

std::string HNo14::get_desc() {
    return desc_at(level);
}

std::string HNo14::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> HNo14::battlecry(int index, int side) {
    auto self_unit = self<HNo14>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    // At level 4 with three spells cast the damage is 14 * 3 = 42; with none it is 0.
    shoot_random_enemy(*fight, self_unit, index, side,
                       level_table_value(buff_ack_num, level) * spells_cast(*fight, side));
}
