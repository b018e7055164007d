#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 野猪: its attacks pierce; it gains attack at every turn end.
class BNo7 : public Force {
  public:
    FB_CLASS_NAME(BNo7)

    std::vector<int> buff_ack_num;

    BNo7();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> bount_end(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
