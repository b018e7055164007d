#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 鲁莽的兽人: a heal that raises its hp makes it stronger.
class ONo1 : public Force {
  public:
    FB_CLASS_NAME(ONo1)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;

    ONo1();

    std::string get_desc() override;
    std::string get_next_desc() override;
    void add_hp(int change) override;

  private:
    std::string desc_at(int lv) const;
};
