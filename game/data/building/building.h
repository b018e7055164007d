#pragma once

#include <string>
#include <vector>

#include "engine/core/archive.h"
#include "engine/core/ordered_map.h"
#include "engine/core/signal.h"

// A home-base building: a level, an upgrade cost per level and a maximum
// level. Ids, names, levels, cost tables and maximum levels are saved with the
// run; production tables and pictures always come from the definitions.
class Building : public fb::Record {
  public:
    FB_CLASS_NAME(Building)
    using Cost = fb::OrderedMap<std::string, int>;

    std::string id;
    std::string name;
    // Entry L is the price of raising the building from level L to L + 1.
    std::vector<Cost> up_level_cost;
    // Level thresholds of the pictures.
    std::vector<int> up_ani{0, 5, 10};
    int max_level = 10;
    // One picture path per threshold (not saved).
    std::vector<std::string> level_textures;
    // Production by level (not saved); empty for buildings that produce nothing.
    std::vector<int> add_count_list;

    // Sent on every assignment of the level.
    fb::Signal<> update_level;

    int level() const { return level_; }
    void set_level(int value);

    // One upgrade: false with a toast at the maximum level or when short of
    // any resource (nothing is paid then).
    virtual bool up_level();
    // One turn of production.
    virtual void add_resource() {}
    // Asks the home base to open this building's page.
    void info();
    virtual std::string get_desc() const { return {}; }
    virtual std::string get_next_desc() const { return {}; }

    // The production table's value at a level (0 outside the table).
    int production_at(int at_level) const;
    // The picture index for the current level (last threshold reached).
    int get_level_texture_index() const;
    std::string get_level_texture() const;

    void serialize(fb::Archive& ar) override;

  protected:
    // The bus event that info() sends (an EventManager event), -1 for none.
    virtual int info_event() const { return -1; }
    // Picture paths image/ground/build/<folder>/<name><n>.png for n = first..last.
    void set_pictures(const std::string& folder, int first, int last);
    // "当前:每回合<word>+%s" and its next-level form.
    std::string resource_desc(const std::string& word) const;
    std::string resource_next_desc(const std::string& word) const;

    int level_ = 0;
};

// Upgrade price ladders that two buildings climb alike: the lumber yard and
// the quarry; the barracks and the magic tower.
const std::vector<Building::Cost>& yard_upgrade_costs();
const std::vector<Building::Cost>& unlocking_upgrade_costs();
