#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/spell.h"

// 镜像: a token on the slot it is laid on, or on a random free slot when that one is taken.
class Spell14 : public Spell {
  public:
    FB_CLASS_NAME(Spell14)

    static constexpr const char* TOKEN_NAME = "衍生物";
    static constexpr const char* TOKEN_IMG_DIR = "resource/FcoreAnimation/0费/";
    std::vector<int> buff_ack_num;
    std::vector<int> buff_hp_num;
    // The token this spell makes at its level (not yet on any board).
    std::shared_ptr<Force> make_token() const;

    Spell14();

    std::string get_desc() override;
    std::string get_next_desc() override;
    fb::Task<> use_spll(int index, int, bool is_my) override;
    bool meet_requirements(int side) override;

  private:
    std::string desc_at(int lv) const;
};
