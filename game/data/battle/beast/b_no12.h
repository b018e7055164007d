#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 进猛突猪: its attacks pierce; it attacks once on entry and grows at every turn end.
class BNo12 : public Force {
  public:
    FB_CLASS_NAME(BNo12)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;

    BNo12();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;
    fb::Task<> bount_end(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
