#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 怒火中烧: the unit on the slot it is laid on takes a hit and gains attack.
class Spell24 : public Spell {
  public:
    FB_CLASS_NAME(Spell24)

    std::vector<int> hurt_num;
    std::vector<int> buff_ack_num;

    Spell24();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int index, int side, bool is_my) override;
    bool meet_requirements(int) override;

  private:
    std::string desc_at(int lv) const;
};
