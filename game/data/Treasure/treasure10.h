/*
 * Declares the treasure that hurts and heals its own side every second round end.
 */
#pragma once

#include <memory>
#include <string>

#include "data/Treasure/treasure.h"

// "治愈荆棘"
class Treasure10 : public Treasure {
  public:
    FB_CLASS_NAME(Treasure10)

    static constexpr int HURT_NUM = 5;
    // Twice HURT_NUM, so a surviving unit can end up with more hp than before.
    static constexpr int HEAL_NUM = 10;
    static constexpr const char* THORN_QUEEN_ROLE_ID = "100004";
    int bount_count = 0;

    Treasure10();
    std::string get_desc() override;
    fb::Task<> fight_bount_end(int side) override;
    void serialize(fb::Archive& ar) override;
};
