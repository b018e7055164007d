/*
 * Stores and restores a talent row through one shared field list.
 */
#include "data/talent/Talent.h"

void Talent::serialize(fb::Archive& ar) {
    ar.field("id", id).field("name", name).field("desc", desc).field("rarity", rarity);
}

FB_REGISTER_RECORD(Talent);
