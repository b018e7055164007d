#pragma once

#include "data/map/map_entity.h"

// An unguarded chest of one resource: a click opens it for nothing.
class ResourceBoxMap : public MapEntity {
  public:
    FB_CLASS_NAME(ResourceBoxMap)
    ResourceBoxMap();

    // Inclusive range of the amount.
    int ceiling = 0;
    int lower = 0;
    // Resource number 1 to 5 (food, wood, stone, iron ore, gold).
    int type = 1;

    void chick(const std::shared_ptr<Hero>& hero) override;
    void update_level(int new_level) override;
    std::string get_desc() const override;

    // The chest's name for a resource number.
    static std::string name_for_type(int type);

    void serialize(fb::Archive& ar) override;
};
