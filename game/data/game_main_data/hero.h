#pragma once

#include <memory>
#include <string>

#include "engine/core/archive.h"
#include "engine/core/ordered_map.h"
#include "engine/core/signal.h"

namespace fb {
class Texture;
}

// A hero in play: the same record is held by `play_map_point`, by the map
// cell it stands on, by the battle it fights and by the retry snapshot.
class Hero : public fb::Record {
  public:
    FB_CLASS_NAME(Hero)

    static constexpr int FORCE_MAX_NUM_PER_LEVEL = 5;

    std::string id;
    std::string name;
    std::string desc;
    int max_hp = 0;
    int max_mp = 0;
    int hp_growth = 0;
    int mp_growth = 0;
    // Cards carried into battle: id -> count.
    fb::OrderedMap<std::string, int> my_force;
    fb::OrderedMap<std::string, int> my_spell;
    int force_max_num = 30;
    int level = 1;
    int now_exp = 0;
    int max_exp = 10;
    // 0 alive, 1 dead.
    int status = 0;

    // Every assignment emits, also of an unchanged value.
    fb::Signal<> update_hp;
    fb::Signal<> update_mp;

    int get_hp() const { return hp_; }
    void set_hp(int v);
    int get_mp() const { return mp_; }
    void set_mp(int v);

    // Own carry limit plus the run's carry bonus (needs a run).
    int get_force_max_num() const;
    // All carried unit and spell cards together.
    int get_battle_num() const;
    // Adds, then caps at the maximum; no lower bound.
    void add_hp(int change);
    void add_mp(int change);
    // Adds experience and gains every level it pays for.
    void add_exp(int change);
    bool is_alive() const { return status == 0; }
    // "resource/role/<name>.png", or empty when there is no such image.
    std::string get_portrait_path() const;
    // That image, or none.
    std::shared_ptr<fb::Texture> get_portrait_texture() const;

    // Experience needed at `level` after reaching it from level - 1.
    static int max_exp_growth(int new_level);

    void serialize(fb::Archive& ar) override;

  private:
    int hp_ = 0;
    int mp_ = 0;
};
