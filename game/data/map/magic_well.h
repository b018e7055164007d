#pragma once

#include "data/map/map_entity.h"

// A magic well: the hero who drinks from it regains mana, then it runs dry.
class MagicWell : public MapEntity {
  public:
    FB_CLASS_NAME(MagicWell)
    MagicWell();

    // Mana restored: 10 + 10 x level.
    int magic_amount() const { return 10 + 10 * address_level; }

    void chick(const std::shared_ptr<Hero>& hero) override;
    std::string get_desc() const override;
};
