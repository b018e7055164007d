#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/archive.h"
#include "engine/core/task.h"

namespace fb {
class Texture;
}

class Force;

// A relic with a level and hooks at fixed moments of the run or a battle.
// Every amount of a treasure is a base number times its level.
class Treasure : public fb::Record {
  public:
    FB_CLASS_NAME(Treasure)

    int id = 0;
    std::string name;
    std::string desc;
    std::vector<int> trigger_time;
    int level = 1;
    int now_exp = 0;
    int max_exp = 3;
    std::string treasure_img;

    void serialize(fb::Archive& ar) override;

    virtual std::string get_desc();
    void add_exp(int change);
    void setup_treasure_img();
    // The picture (the path is built first when empty), or null when it does not load.
    std::shared_ptr<fb::Texture> get_treasure_texture();

    // ---- the acted flag and the trigger tip
    void begin_effect_check() { acted_ = false; }
    void mark_effect_triggered() { acted_ = true; }
    bool effect_triggered() const { return acted_; }
    void finish_effect_check(const std::string& trigger_name);
    void show_trigger_tip(const std::string& trigger_name);

    // ---- hooks (the base does nothing); battle hooks are never waited for
    virtual void up_level() {}
    virtual void add_treasure() {}
    virtual void discarded() {}
    virtual fb::Task<> my_force_battlecry(std::shared_ptr<Force> unit, int side);
    virtual fb::Task<> you_force_battlecry(std::shared_ptr<Force> unit, int side);
    virtual fb::Task<> fight_start(int side);
    virtual fb::Task<> fight_end(int side);
    virtual fb::Task<> bount_end();
    virtual fb::Task<> fight_bount_end(int side);
    virtual double get_fight_double_chance(const std::string& effect_type);

    // Highest level reached by experience (treasure_exp_arr size less 1).
    static int top_level();

  private:
    bool acted_ = false;  // not saved
};
