/*
 * Maps an enemy line-up to the key names its archive uses.
 */
#include "data/EnemySetting.h"

// Ids and counts pass through as separate lists, so nothing here checks that paired lists have
// equal length.
void EnemySetting::serialize(fb::Archive& ar) {
    ar.field("id", id)
        .field("name", name)
        .field("force_id_arr", force_id_arr)
        .field("force_num_arr", force_num_arr)
        .field("spell_id_arr", spell_id_arr)
        .field("spell_num_arr", spell_num_arr)
        .field("intensity", intensity)
        .field("hp", hp)
        .field("level", level)
        .field("treasure_arr", treasure_arr)
        .field("treasure_level", treasure_level)
        .field("is_enemy_hero", is_enemy_hero);
}

FB_REGISTER_RECORD(EnemySetting);
