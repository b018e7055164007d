#pragma once

#include <string>
#include <vector>

#include "engine/core/archive.h"

// One set of talent slots, kept in the progress save.
class RoleTalentData : public fb::Record {
  public:
    FB_CLASS_NAME(RoleTalentData)

    // Slots a set can open.
    static constexpr int MAX_SLOTS = 4;

    std::string role_id;
    int unlocked_slots = 0;
    std::vector<int> talent_ids;
    // One lock flag per slot; a slot without a flag is not locked.
    std::vector<bool> locked;

    void serialize(fb::Archive& ar) override;
};
