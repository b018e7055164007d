/*
 * Saves and loads the state that a battle retry goes back to. The full Hero and EnemySetting
 * headers are included here because the header only declares those classes, while the archive
 * handles pointers to them.
 */
#include "data/fight_scene/fight_retry_snapshot.h"

#include "data/EnemySetting.h"
#include "data/game_main_data/hero.h"

FB_REGISTER_RECORD(FightRetrySnapshot);

void FightRetrySnapshot::serialize(fb::Archive& ar) {
    ar.field("fight_no", fight_no)
        .field("hero_ref", hero_ref)
        .field("hero_hp", hero_hp)
        .field("hero_max_hp", hero_max_hp)
        .field("hero_status", hero_status)
        .field("hero_level", hero_level)
        .field("hero_now_exp", hero_now_exp)
        .field("hero_max_exp", hero_max_exp)
        .field("hero_my_force", hero_my_force)
        .field("hero_my_spell", hero_my_spell)
        .field("win_badge_num", win_badge_num)
        .field("hero_coordinate", hero_coordinate)
        .field("enemy_setting", enemy_setting);
}
