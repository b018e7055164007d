/*
 * Passes an enemy lord's levels, hit points and three lists through one archive routine for saving
 * and loading.
 */
#include "data/enemy_hero/EnemyHero.h"

void EnemyHero::serialize(fb::Archive& ar) {
    ar.field("hp", hp)
        .field("treasure_level", treasure_level)
        .field("force_level", force_level)
        .field("force_arr", force_arr)
        .field("spell_arr", spell_arr)
        .field("treasure_arr", treasure_arr);
}

FB_REGISTER_RECORD(EnemyHero);
