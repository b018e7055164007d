/*
 * Maps a difficulty row's fields to the key names its archive uses.
 */
#include "data/Difficulty.h"

void Difficulty::serialize(fb::Archive& ar) {
    ar.field("id", id).field("level", level).field("name", name).field("desc", desc);
}

FB_REGISTER_RECORD(Difficulty);
