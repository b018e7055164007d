#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 剑圣: enters wounded; a heal that raises its hp makes its whole side stronger.
class ONo5 : public Force {
  public:
    FB_CLASS_NAME(ONo5)

    std::vector<int> buff_max_hp_num;
    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;

    ONo5();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;
    void add_hp(int change) override;

  private:
    std::string desc_at(int lv) const;
};
