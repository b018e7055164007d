/*
 * Defines a unit whose entry hits the whole opposing side, harder for each spell cast before.
 * damage_after holds the one formula, which battlecry truncates to a whole number and desc_at
 * passes on untruncated as the current value while a fight runs.
 */
#include "data/battle/human/h_no15.h"

#include <cmath>

#include "data/battle/card_effects.h"
#include "data/fight_scene/fight_scene.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(HNo15);
FB_REGISTER_UNIT(HNo15, "H1015");

HNo15::HNo15() {
    id = "H1015";
    name = "宫廷法师";
    costs = 7;
    desc = "登场：对所有敌人造成10点伤害，本此战斗，你每释放过2个法术，伤害 + 50%";
    entry.set("人类", 1);
    ack_num = {0, 100, 110, 120, 135, 150, 165, 180, 200, 220, 240};
    hp_num = {0, 100, 110, 120, 135, 150, 165, 180, 200, 220, 240};
    buff_ack_num = {0, 10, 10, 10, 15, 15, 15, 25, 25, 25, 40};
}

std::string HNo15::desc_at(int lv) const {
    const int ack = level_table_value(ack_num, lv);
    const int hp = level_table_value(hp_num, lv);
    const int base = level_table_value(buff_ack_num, lv);
    auto fight = current_fight();
    if (!fight) {
        // The percent sign goes in as an argument so that the format string holds no bare one.
        return fb::fmt(
            "攻击 %s，生命 %s，登场：对所有敌人造成%s点伤害，本此战斗，你每释放过2个法术，伤害 + 50%s", ack,
            hp, base, "%");
    }
    return fb::fmt(
        "攻击 %s，生命 %s，登场：对所有敌人造成%s点伤害，本此战斗，你每释放过2个法术，伤害 + 50%s，当前：%s",
        ack, hp, base, "%", damage_after(lv, fight->my_use_spell_num));
}

std::string HNo15::get_desc() {
    return desc_at(level);
}

std::string HNo15::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> HNo15::battlecry(int index, int side) {
    auto self_unit = self<HNo15>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    const int opposing = other_side(side);
    burn_side(*fight, opposing);
    // At level 4 with three spells, 15 * 1.75 = 26.25 becomes 26.
    const int damage = fb::clamp_to_int(std::trunc(damage_after(level, spells_cast(*fight, side))));
    direct_hit_all(*fight, opposing, damage, self_unit);
}

double HNo15::damage_after(int lv, int spells) const {
    // Dividing by 4.0 keeps the fraction: one spell adds a quarter, two add the half that the card
    // text promises. Integer division would add nothing until the fourth spell.
    return level_table_value(buff_ack_num, lv) * (1.0 + spells / 4.0);
}
