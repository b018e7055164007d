#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 传奇法师: on entry and at every turn end casts a 多重火球术 by itself (it takes no cold).
class HNo17 : public Force {
  public:
    FB_CLASS_NAME(HNo17)

    static constexpr const char* FIREBALL_ID = "SP1017";
    std::vector<int> buff_level_num;

    HNo17();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;
    fb::Task<> bount_end(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
    // Casts the fireball for its side; no cast from the hand, so nothing counts it.
    void cast_fireball(int index, int side);
};
