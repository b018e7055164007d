/*
 * Declares the treasure that heals its side's lowest unit; VET_ROLE_ID is the role that brings a
 * second pass.
 */
#pragma once

#include <memory>
#include <string>

#include "data/Treasure/treasure.h"

// "治疗图腾"
class Treasure16 : public Treasure {
  public:
    FB_CLASS_NAME(Treasure16)

    static constexpr int HEAL_NUM = 20;
    static constexpr const char* VET_ROLE_ID = "100003";

    Treasure16();
    std::string get_desc() override;
    fb::Task<> fight_bount_end(int side) override;
};
