#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/Treasure/treasure.h"
#include "engine/core/archive.h"
#include "engine/core/ordered_map.h"

class Force;

// The treasures of one side, sorted by the moments they act at.
class TreasureTrigger : public fb::Record {
  public:
    FB_CLASS_NAME(TreasureTrigger)

    using List = std::vector<std::shared_ptr<Treasure>>;

    fb::OrderedMap<int, std::shared_ptr<Treasure>> all_treasure_dic;
    List type_1_treasure_arr;
    List type_2_treasure_arr;
    List type_3_treasure_arr;
    List type_4_treasure_arr;
    List type_5_treasure_arr;
    List type_6_treasure_arr;
    List type_7_treasure_arr;
    bool show_trigger_tip_enabled = true;

    void serialize(fb::Archive& ar) override;

    // A fresh copy: stored (its add_treasure runs), or, when one of that id is
    // held, 1 experience for it (a universal module at the top level).
    void add_new_treasure(std::shared_ptr<Treasure> treasure);
    void rebuild_trigger_lists();

    void my_force_battlecry(std::shared_ptr<Force> unit, int side);
    void you_force_battlecry(std::shared_ptr<Force> unit, int side);
    void fight_start(int side);
    void fight_end(int side);
    void bount_end();
    void fight_bount_end(int side);
    double sum_fight_double_chance(const std::string& effect_type) const;

    // The list of trigger type 1..7, or null.
    List* list_of_type(int type);

  private:
    void dispatch(List& list, const std::string& tip_name, const std::function<fb::Task<>(Treasure&)>& hook);
};
