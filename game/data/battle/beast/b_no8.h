#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 小野猪: at every turn end gains attack and learns to pierce.
class BNo8 : public Force {
  public:
    FB_CLASS_NAME(BNo8)

    std::vector<int> buff_ack_num;

    BNo8();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> bount_end(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
