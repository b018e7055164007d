#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 修女: at every turn end two different units of its side gain hp.
class HNo13 : public Force {
  public:
    FB_CLASS_NAME(HNo13)

    static constexpr int BLESSED_UNITS = 2;
    static constexpr int MAX_DRAWS = 30;
    std::vector<int> buff_hp_num;

    HNo13();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> bount_end(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
