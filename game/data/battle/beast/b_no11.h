#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 烈焰灵猴: on entry and at every turn end, burns every opposing unit.
class BNo11 : public Force {
  public:
    FB_CLASS_NAME(BNo11)

    std::vector<int> buff_hurt_num;

    BNo11();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;
    fb::Task<> bount_end(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
