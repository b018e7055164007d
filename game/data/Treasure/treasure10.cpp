/*
 * Counts round ends and, on every second one, hurts and then heals the units on the given side's
 * board.
 */
#include "data/Treasure/treasure10.h"

#include "data/Treasure/treasure_effects.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Treasure10);
FB_REGISTER_TREASURE(Treasure10, 200010);

Treasure10::Treasure10() {
    id = 200010;
    name = "治愈荆棘";
    desc = "每2回合结束时，对所有友方造成伤害并治疗，荆棘女王在场时触发两次";
    trigger_time = {7};
}

std::string Treasure10::get_desc() {
    return fb::fmt("每2回合结束时，对所有友方造成%s点伤害并治疗%s点生命，荆棘女王在场时触发两次",
                   HURT_NUM * level, HEAL_NUM * level);
}

void Treasure10::serialize(fb::Archive& ar) {
    // The base fields must go through too, or level and experience would be lost; bount_count is
    // added so a half-finished pair of rounds survives a save.
    Treasure::serialize(ar);
    ar.field("bount_count", bount_count);
}

fb::Task<> Treasure10::fight_bount_end(int side) {
    bount_count += 1;
    // The first call of a pair only counts (0 to 1); the second resets the count to 0 and goes on.
    if (bount_count < 2) co_return;
    bount_count = 0;
    auto fight = current_fight();
    const int passes = side == 1 && run_has_hero_of_role(THORN_QUEEN_ROLE_ID) ? 2 : 1;
    if (fight && (side == 1 || side == 2)) {
        for (int pass = 0; pass < passes; ++pass) {
            for (const auto& [slot, stack] : fight->board_snapshot(side)) {
                // Hurting one unit can change the board, so each snapshot entry is checked again
                // before use.
                if (!fight->still_on_board(side, slot, stack)) continue;
                auto unit = stack->unit();
                if (!unit) continue;
                unit->take_hurt(HURT_NUM * level, side, nullptr);
                // A unit that the damage took off the board must not be healed. At level 2 a
                // survivor takes 10, then is healed by 20.
                if (fight->still_on_board(side, slot, stack)) unit->add_hp(HEAL_NUM * level);
            }
        }
    }
    mark_effect_triggered();
}
