#pragma once

#include "engine/core/archive.h"

// One reward of a battle. Resource numbers: 1 food, 2 wood, 3 stone,
// 4 iron ore, 5 gold, 6 a treasure (then `resource_num` is its id).
class Reward : public fb::Record {
  public:
    FB_CLASS_NAME(Reward)

    int resource_no = 0;
    int resource_num = 0;

    // A number below 0 (the default, as when a save is read) keeps both
    // fields at 0.
    explicit Reward(int no = -1, int num = -1);

    void serialize(fb::Archive& ar) override;
};
