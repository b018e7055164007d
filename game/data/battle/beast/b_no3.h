#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 熊仔: grows each time it takes damage from a source.
class BNo3 : public Force {
  public:
    FB_CLASS_NAME(BNo3)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;

    BNo3();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> received_ack(std::shared_ptr<Force>, int) override;

  private:
    std::string desc_at(int lv) const;
};
