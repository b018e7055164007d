#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 哥布林: grows with the goblins of its side at every turn end; no cold upkeep.
class MNo1 : public Force {
  public:
    FB_CLASS_NAME(MNo1)

    std::vector<int> buff_ack_num;

    MNo1();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> bount_end(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
