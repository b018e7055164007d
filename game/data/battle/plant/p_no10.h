#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 龙葵: on entry, grows with every wounded unit of its side.
class PNo10 : public Force {
  public:
    FB_CLASS_NAME(PNo10)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;

    PNo10();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
