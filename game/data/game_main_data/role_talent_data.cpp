#include "data/game_main_data/role_talent_data.h"

void RoleTalentData::serialize(fb::Archive& ar) {
    ar.field("role_id", role_id);
    ar.field("unlocked_slots", unlocked_slots);
    ar.field("talent_ids", talent_ids);
    ar.field("locked", locked);
}

FB_REGISTER_RECORD(RoleTalentData);
