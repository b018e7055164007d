#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 弓箭手: before each of its attacks, one extra attack on its defender (or the hero).
class HNo5 : public Force {
  public:
    FB_CLASS_NAME(HNo5)

    HNo5();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> ack_start(int index, std::shared_ptr<Force> target, int side) override;

  private:
    std::string desc_at(int lv) const;
};
