/*
 * Defines a unit that answers use_spell by adding a level-based amount to the armour of the hero
 * on the given side.
 */
#include "data/battle/neutral/n_no2.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(NNo2);
FB_REGISTER_UNIT(NNo2, "N1002");

NNo2::NNo2() {
    id = "N1002";
    name = "魔法防御石像";
    costs = 3;
    desc = "每当你释放一个法术，英雄获得20点护甲";
    ack_num = {0, 40, 45, 50, 55, 60, 70, 80, 90, 100, 110};
    hp_num = {0, 50, 55, 60, 65, 70, 75, 85, 100, 110, 120};
    buff_num = {0, 20, 20, 20, 30, 30, 30, 40, 40, 40, 50};
}

std::string NNo2::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，每当你释放一个法术，英雄获得%s点护甲", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_num, lv));
}

std::string NNo2::get_desc() {
    return desc_at(level);
}

std::string NNo2::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> NNo2::use_spell(int, int side) {
    auto fight = current_fight();
    if (!fight) co_return;
    const int gain = level_table_value(buff_num, level);
    // Side 1 is the "my" hero, and any other value goes to the "you" hero.
    if (side == 1) {
        // Adds to the current armour instead of replacing it, so repeated casts stack: from 10
        // armour, two casts at 30 give 70.
        fight->set_my_armor(fight->get_my_armor() + gain);
    } else {
        fight->set_you_armor(fight->get_you_armor() + gain);
    }
    co_return;
}
