/*
 * Passes the progress fields to the archive after those of SaveData, one list serving both saving
 * and loading, with no range checks here.
 */
#include "data/game_main_data/game_save_data.h"

void GameSaveData::serialize(fb::Archive& ar) {
    SaveData::serialize(ar);
    ar.field("talent_points", talent_points);
    ar.field("view_video_num", view_video_num);
    ar.field("talent_odds_level", talent_odds_level);
    ar.field("role_talent_dic", role_talent_dic);
    ar.field("cleared_difficulty", cleared_difficulty);
    ar.field("unlocked_role_ids", unlocked_role_ids);
}

FB_REGISTER_RECORD(GameSaveData);
