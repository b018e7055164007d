#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 惩戒: hits the unit on the slot it is laid on.
class Spell11 : public Spell {
  public:
    FB_CLASS_NAME(Spell11)

    std::vector<int> buff_ack_num;

    Spell11();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int index, int side, bool is_my) override;

  private:
    std::string desc_at(int lv) const;
};
