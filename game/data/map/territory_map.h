#pragma once

#include "data/map/map_entity.h"

// The home territory at the map's corner: a click sends every living hero
// standing on it home and opens the home base.
class TerritoryMap : public MapEntity {
  public:
    FB_CLASS_NAME(TerritoryMap)
    static constexpr fb::Vector2i TERRITORY_COORD{0, 11};

    TerritoryMap();

    void chick(const std::shared_ptr<Hero>& hero) override;
    std::string get_desc() const override { return "领地"; }
};
