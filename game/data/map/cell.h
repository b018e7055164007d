#pragma once

#include <memory>
#include <vector>

#include "data/map/map_entity.h"
#include "engine/core/archive.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"

class Hero;

// One cell of the exploration map: the entity standing on it, whether the fog
// is lifted, and the heroes drawn on it. The run state's play_map_point decides
// where a hero stands; hero_arr holds the same hero objects for drawing.
class Cell : public fb::Record {
  public:
    FB_CLASS_NAME(Cell)

    fb::Vector2i coordinate;
    std::shared_ptr<MapEntity> data;
    std::vector<std::shared_ptr<Hero>> hero_arr;

    fb::Signal<> update_hero;
    fb::Signal<> update_found;

    bool found() const { return found_; }
    // Every assignment notifies, also of an unchanged value.
    void set_found(bool value);

    // A dead or missing hero is ignored and nothing is sent.
    void add_hero(const std::shared_ptr<Hero>& hero);
    // Removes the first occurrence (if any) and always notifies.
    void remove_hero(const std::shared_ptr<Hero>& hero);

    void serialize(fb::Archive& ar) override;

  private:
    bool found_ = false;
};
