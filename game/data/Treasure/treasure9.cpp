/*
 * Raises one side's spell damage bonus when a fight starts, through trigger type 4.
 */
#include "data/Treasure/treasure9.h"

#include "data/Treasure/treasure_effects.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Treasure9);
FB_REGISTER_TREASURE(Treasure9, 200009);

Treasure9::Treasure9() {
    id = 200009;
    name = "魔法法杖";
    desc = "战斗开始时，法术伤害+5，有法师时获得双倍效果";
    trigger_time = {4};
}

std::string Treasure9::get_desc() {
    return fb::fmt("战斗开始时，法术伤害+%s，有法师时获得双倍效果", BONUS_NUM * level);
}

fb::Task<> Treasure9::fight_start(int side) {
    auto fight = current_fight();
    if (!fight) co_return;
    if (side == 1) {
        // The hero lookup reads the current run, so only side 1 can get the doubling; a dead mage
        // still counts. At level 3 the bonus is 15, or 30 with a mage.
        const int multiplier = run_has_hero_of_role(MAGE_ROLE_ID) ? 2 : 1;
        fight->set_my_spell_hurt_buff(fight->get_my_spell_hurt_buff() + BONUS_NUM * level * multiplier);
    } else if (side == 2) {
        fight->set_you_spell_hurt_buff(fight->get_you_spell_hurt_buff() + BONUS_NUM * level);
    } else {
        // An unknown side leaves before the effect is marked as triggered.
        co_return;
    }
    mark_effect_triggered();
}
