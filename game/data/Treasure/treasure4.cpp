/*
 * Takes hp from the opposing side when a fight starts, 20 points per level. The trigger_time of 4
 * set in the constructor files it in the list that TreasureTrigger::fight_start walks.
 */
#include "data/Treasure/treasure4.h"

#include "data/Treasure/treasure_effects.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Treasure4);
FB_REGISTER_TREASURE(Treasure4, 200004);

Treasure4::Treasure4() {
    id = 200004;
    name = "真理大炮";
    desc = "战斗开始时，对敌方造成20点伤害";
    trigger_time = {4};
}

std::string Treasure4::get_desc() {
    return fb::fmt("战斗开始时，对敌方造成%s点伤害", DAMAGE_NUM * level);
}

fb::Task<> Treasure4::fight_start(int side) {
    auto fight = current_fight();
    // Any other side value has no opponent to hit.
    if (!fight || (side != 1 && side != 2)) co_return;
    fight->sub_side_hp(other_side(side), DAMAGE_NUM * level);
    mark_effect_triggered();
}
