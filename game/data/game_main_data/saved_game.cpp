/*
 * Passes the record list to the archive and fails a load that contains an empty entry.
 */
#include "data/game_main_data/saved_game.h"

void SavedGame::serialize(fb::Archive& ar) {
    ar.field("saved_data", saved_data);
    if (ar.loading() && ar.ok())
        for (auto& r : saved_data)
            if (!r) return ar.fail("empty record entry");
}

FB_REGISTER_RECORD(SavedGame);
