#include "data/game_main_data/role_talent_data.h"

#include <algorithm>

void RoleTalentData::serialize(fb::Archive& ar) {
    ar.field("role_id", role_id);
    ar.field("unlocked_slots", unlocked_slots);
    ar.field("talent_ids", talent_ids);
    ar.field("locked", locked);
    if (ar.loading()) {
        // The progress save is outside input: a count or list beyond the
        // slots is held to what the slots can hold, keeping the rest of the
        // player's progress. Lists shorter than the count stay short; the
        // talent operations read only the entries that exist.
        unlocked_slots = std::clamp(unlocked_slots, 0, MAX_SLOTS);
        if (talent_ids.size() > MAX_SLOTS) talent_ids.resize(MAX_SLOTS);
        if (locked.size() > MAX_SLOTS) locked.resize(MAX_SLOTS);
    }
}

FB_REGISTER_RECORD(RoleTalentData);
