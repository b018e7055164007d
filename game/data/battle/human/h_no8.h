#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 狮鹫骑士: hits back the first unit that hits it in a battle turn.
class HNo8 : public Force {
  public:
    FB_CLASS_NAME(HNo8)

    // The battle turn of its last counter (0: none yet).
    int bount = 0;

    HNo8();

    void serialize(fb::Archive& ar) override;
    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> received_ack(std::shared_ptr<Force> attacker, int) override;

  private:
    std::string desc_at(int lv) const;
};
