#include "data/game_main_data/saved_game.h"

void SavedGame::serialize(fb::Archive& ar) {
    ar.field("saved_data", saved_data);
}

FB_REGISTER_RECORD(SavedGame);
