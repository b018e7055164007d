/*
 * Declares a treasure that acts when a friendly unit enters, with HP_NUM as its base amount.
 */
#pragma once

#include <memory>
#include <string>

#include "data/Treasure/treasure.h"

// "生命药剂"
class Treasure3 : public Treasure {
  public:
    FB_CLASS_NAME(Treasure3)

    static constexpr int HP_NUM = 10;

    Treasure3();
    std::string get_desc() override;
    fb::Task<> my_force_battlecry(std::shared_ptr<Force> unit, int side) override;
};
