#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 寒冰君王: on entry and at each turn end, chills every opposing unit and grows with the cold.
class ENo8 : public Force {
  public:
    FB_CLASS_NAME(ENo8)

    std::vector<int> buff_num;
    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;

    ENo8();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> battlecry(int index, int side) override;
    fb::Task<> bount_end(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
    void chill_and_grow(int side);
};
