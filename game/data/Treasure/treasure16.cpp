/*
 * Heals the weakest unit of its own side at the end of a battle round, twice for side 1 when the
 * run has the matching hero.
 */
#include "data/Treasure/treasure16.h"

#include "data/Treasure/treasure_effects.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Treasure16);
FB_REGISTER_TREASURE(Treasure16, 200016);

Treasure16::Treasure16() {
    id = 200016;
    name = "治疗图腾";
    desc = "战斗回合结束时，治疗生命最低的友方20点生命，兽医在场时触发两次";
    trigger_time = {7};
}

std::string Treasure16::get_desc() {
    return fb::fmt("战斗回合结束时，治疗生命最低的友方%s点生命，兽医在场时触发两次", HEAL_NUM * level);
}

fb::Task<> Treasure16::fight_bount_end(int side) {
    auto fight = current_fight();
    if (!fight || (side != 1 && side != 2)) co_return;
    const int passes = side == 1 && run_has_hero_of_role(VET_ROLE_ID) ? 2 : 1;
    if (fight->units(side).empty()) co_return;
    for (int pass = 0; pass < passes; ++pass) {
        // Chosen again on each pass, since the first heal can change who is lowest: with units at
        // 5 and 15 hp at level 1, the first may rise to 25, and the second pass then heals the
        // other.
        auto target = lowest_hp_unit(fight->units(side));
        if (!target) break;
        target->add_hp(HEAL_NUM * level);
        mark_effect_triggered();
    }
}
