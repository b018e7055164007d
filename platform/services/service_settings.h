#pragma once

#include <string>

#include "engine/core/json.h"
#include "engine/core/ordered_map.h"

namespace fb::platform {

// The ids the game hands to the store services and to the advertising
// service. They are data, read from assets/config/services.json, so that a
// release can change them without touching code.
struct ServiceSettings {
    // The rewarded-video ad unit.
    std::string ad_unit_id;
    // Leaderboard ids by difficulty level ("0", "1", "2").
    OrderedMap<std::string, std::string> leaderboards;
    // Achievement ids by the game's own key ("win_difficulty_0", "win_role_100001", ...).
    OrderedMap<std::string, std::string> achievements;

    // An empty text when the key is not configured.
    std::string leaderboard_id(int difficulty_level) const;
    std::string achievement_id(const std::string& key) const;

    // Reads the settings from a parsed document; unknown keys are ignored,
    // values that are not texts are skipped.
    static ServiceSettings from_json(const Json& doc);
    // Reads assets/config/services.json; a missing or malformed file logs an
    // error and gives empty settings (nothing is then reported anywhere).
    static ServiceSettings load_default();
    static ServiceSettings load_file(const std::string& path);
};

}  // namespace fb::platform
