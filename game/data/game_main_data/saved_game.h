#pragma once

#include <memory>
#include <vector>

#include "data/game_main_data/save_data.h"
#include "engine/core/archive.h"

// The content of the run save: every record the "game_events" group hands in.
class SavedGame : public fb::Record {
  public:
    FB_CLASS_NAME(SavedGame)

    std::vector<std::shared_ptr<SaveData>> saved_data;

    void serialize(fb::Archive& ar) override;
};
