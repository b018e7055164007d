#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"

// 战鼓: cannot attack; passes on what a heal gave it to a random ally.
class NNo4 : public Force {
  public:
    FB_CLASS_NAME(NNo4)

    NNo4();

    std::string get_desc() override;
    std::string get_next_desc() override;
    void add_hp(int change) override;

  private:
    std::string desc_at(int lv) const;
};
