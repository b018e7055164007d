#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 兽人战士: heals itself before each of its attacks; a heal that raises its hp makes it stronger.
class ONo2 : public Force {
  public:
    FB_CLASS_NAME(ONo2)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;
    std::vector<int> heal_self_num;

    ONo2();

    std::string get_desc() override;
    std::string get_next_desc() override;
    void add_hp(int change) override;
    fb::Task<> ack_start(int index, std::shared_ptr<Force> target, int side) override;

  private:
    std::string desc_at(int lv) const;
};
