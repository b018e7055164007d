#include "data/game_main_data/role_talent_data.h"

void RoleTalentData::serialize(fb::Archive& ar) {
    ar.field("role_id", role_id);
    ar.field("unlocked_slots", unlocked_slots);
    ar.field("talent_ids", talent_ids);
    ar.field("locked", locked);
    if (ar.loading() && ar.ok() &&
        (unlocked_slots < 0 || unlocked_slots > MAX_SLOTS || talent_ids.size() > MAX_SLOTS ||
         locked.size() > MAX_SLOTS))
        ar.fail("talent slots out of range");
}

FB_REGISTER_RECORD(RoleTalentData);
