/*
 * Damages the weakest unit on the opposing side at the end of a battle round, by 20 per level, so
 * 60 at level 3.
 */
#include "data/Treasure/treasure17.h"

#include "data/Treasure/treasure_effects.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Treasure17);
FB_REGISTER_TREASURE(Treasure17, 200017);

Treasure17::Treasure17() {
    id = 200017;
    name = "绝息之弓";
    desc = "战斗回合结束时，对敌方生命最低的部队造成20点伤害";
    trigger_time = {7};
}

std::string Treasure17::get_desc() {
    return fb::fmt("战斗回合结束时，对敌方生命最低的部队造成%s点伤害", DAMAGE_NUM * level);
}

fb::Task<> Treasure17::fight_bount_end(int side) {
    auto fight = current_fight();
    if (!fight || (side != 1 && side != 2)) co_return;
    const int target_side = other_side(side);
    auto target = lowest_hp_unit(fight->units(target_side));
    // With no unit to hit, the effect is not marked as triggered.
    if (!target) co_return;
    // take_hurt is given the side of the unit being hurt, not the treasure's side.
    target->take_hurt(DAMAGE_NUM * level, target_side, nullptr);
    mark_effect_triggered();
}
