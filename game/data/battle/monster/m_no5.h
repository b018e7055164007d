#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 巨人哥布林: pierces; gains attack with the goblins of its side before each of its attacks.
class MNo5 : public Force {
  public:
    FB_CLASS_NAME(MNo5)

    std::vector<int> buff_ack_num;

    MNo5();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> ack_start(int index, std::shared_ptr<Force> target, int side) override;

  private:
    std::string desc_at(int lv) const;
};
