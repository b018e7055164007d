/*
 * Passes the two base fields, which derived records serialize before their own.
 */
#include "data/game_main_data/save_data.h"

void SaveData::serialize(fb::Archive& ar) {
    ar.field("scene_path", scene_path);
    ar.field("name", name);
}

FB_REGISTER_RECORD(SaveData);
