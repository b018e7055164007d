/*
 * Declares a record that adds plain counters, role ids and shared talent sets to the SaveData
 * fields and serializes them together.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/game_main_data/role_talent_data.h"
#include "data/game_main_data/save_data.h"
#include "engine/core/ordered_map.h"

// The content of the progress save: what outlives a run.
class GameSaveData : public SaveData {
  public:
    FB_CLASS_NAME(GameSaveData)

    int talent_points = 0;
    int view_video_num = 0;
    int talent_odds_level = 1;
    fb::OrderedMap<std::string, std::shared_ptr<RoleTalentData>> role_talent_dic;
    // Starts at -1 because 0 is already a difficulty a run can have.
    int cleared_difficulty = -1;
    std::vector<std::string> unlocked_role_ids;

    void serialize(fb::Archive& ar) override;
};
