#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 大地之熊: grows each time it takes damage from a source; heals at every turn end.
class BNo10 : public Force {
  public:
    FB_CLASS_NAME(BNo10)

    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;
    std::vector<int> buff_add_hp_num;

    BNo10();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> received_ack(std::shared_ptr<Force>, int) override;
    fb::Task<> bount_end(int index, int side) override;

  private:
    std::string desc_at(int lv) const;
};
