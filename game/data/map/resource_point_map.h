#pragma once

#include <memory>
#include <string>

#include "data/map/map_entity.h"

class GameMainData;

// A resource point: holds `count` in all and gives one portion per click for
// some energy, until `collecting_num` reaches `count`; then it asks to leave
// the map.
class ResourcePointMap : public MapEntity {
  public:
    int count = 0;
    int collecting_num = 0;

    void chick(const std::shared_ptr<Hero>& hero) override;
    // Sets the level, the total from it and nothing collected yet.
    void update_level(int new_level) override;

    // Energy spent per collection.
    virtual int energy_cost() const = 0;
    // One portion at the current level.
    virtual int amount_per_collection() const = 0;
    // The total at a level.
    virtual int total_at(int at_level) const = 0;

    void serialize(fb::Archive& ar) override;

  protected:
    // Runs first on every click.
    virtual void on_click() {}
    // Adds a collected portion to the run.
    virtual void grant(GameMainData& run, int gain) = 0;
};
