/*
 * Gives a unit extra hp as it is played, 10 per level, whichever side the hook is called for.
 */
#include "data/Treasure/treasure3.h"

#include "data/Treasure/treasure_effects.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Treasure3);
FB_REGISTER_TREASURE(Treasure3, 200003);

Treasure3::Treasure3() {
    id = 200003;
    name = "生命药剂";
    desc = "友方登场时，获得+10生命";
    trigger_time = {2};
}

std::string Treasure3::get_desc() {
    return fb::fmt("友方登场时，获得+%s生命", HP_NUM * level);
}

fb::Task<> Treasure3::my_force_battlecry(std::shared_ptr<Force> unit, int) {
    if (!unit) co_return;
    // Only hp is set here; unlike Treasure1, this hook writes neither max_hp nor ack. Level 2 adds
    // 20.
    unit->set_hp(unit->get_hp() + HP_NUM * level);
    mark_effect_triggered();
}
