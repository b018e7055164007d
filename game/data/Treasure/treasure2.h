/*
 * Declares a treasure that works through gaining, levelling and discarding, with no battle hook;
 * the three must stay balanced.
 */
#pragma once

#include <memory>
#include <string>

#include "data/Treasure/treasure.h"

// "魔法帽"
class Treasure2 : public Treasure {
  public:
    FB_CLASS_NAME(Treasure2)

    static constexpr int MANA_NUM = 20;

    Treasure2();
    std::string get_desc() override;
    void add_treasure() override;
    void up_level() override;
    void discarded() override;
};
