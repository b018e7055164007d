/*
 * Strengthens a unit as it is played, provided its side's board is full enough, and marks the
 * effect as triggered.
 */
#include "data/Treasure/treasure1.h"

#include "data/Treasure/treasure_effects.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Treasure1);
FB_REGISTER_TREASURE(Treasure1, 200001);

Treasure1::Treasure1() {
    id = 200001;
    name = "阵旗";
    desc = "当友方已存在3位出战的兵种时，再召唤上阵的兵种获得+5+5，有王子时获得双倍效果";
    trigger_time = {2};
}

std::string Treasure1::get_desc() {
    return fb::fmt("当友方已存在3位出战的兵种时，再召唤上阵的兵种获得+%s+%s，有王子时获得双倍效果",
                   3 + 2 * level, 3 + 2 * level);
}

fb::Task<> Treasure1::my_force_battlecry(std::shared_ptr<Force> unit, int side) {
    auto fight = current_fight();
    if (!fight || !unit || (side != 1 && side != 2)) co_return;
    // Needs at least 4 entries in fight_cell; with 3 or fewer the unit is left unchanged.
    if (fight->fight_cell(side).size() <= 3) co_return;
    // The hero counts for side 1 only. At level 1, side 1 with that hero gives 5 * 1 * 2 = 10 to
    // hp, max_hp and ack; otherwise 5.
    const int multiplier = side == 1 && run_has_hero_of_role(PRINCE_ROLE_ID) ? 2 : 1;
    const int gain = BONUS_NUM * level * multiplier;
    unit->set_hp(unit->get_hp() + gain);
    unit->max_hp += gain;
    unit->set_ack(unit->get_ack() + gain);
    mark_effect_triggered();
}
