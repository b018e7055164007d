#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 棕熊: grows each time it takes damage from a source.
class BNo4 : public Force {
  public:
    FB_CLASS_NAME(BNo4)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;

    BNo4();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> received_ack(std::shared_ptr<Force>, int) override;

  private:
    std::string desc_at(int lv) const;
};
