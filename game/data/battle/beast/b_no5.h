#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 猴: before attacking, one throw at the front unit of the opposing row (or its hero).
class BNo5 : public Force {
  public:
    FB_CLASS_NAME(BNo5)

    std::vector<int> buff_ack_num;

    BNo5();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> ack_start(int index, std::shared_ptr<Force>, int side) override;

  private:
    std::string desc_at(int lv) const;
};
