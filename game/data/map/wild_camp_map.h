#pragma once

#include <string>
#include <vector>

#include "data/map/map_entity.h"

class GameMainData;

// A wild camp whose stock of cards heroes can take along. The stock is rolled
// at the first visit; every visit opens the wild camp page.
class WildCampMap : public MapEntity {
  public:
    // Card ids of the stock and how many of each (same order).
    std::vector<std::string> un_lock_id;
    std::vector<int> num;

    void chick(const std::shared_ptr<Hero>& hero) override;

    int get_total_stock() const;
    // (L - 1) div 3 + 1 picks of ((L - 1) mod 3 + 1) x 5 cards each.
    int pick_count() const { return (address_level - 1) / 3 + 1; }
    int stock_per_pick() const { return ((address_level - 1) % 3 + 1) * 5; }
    // Chance in 100 that a pick brings a card still locked in the run.
    static constexpr int LOCKED_PICK_CHANCE = 20;

    // Fills an empty stock from the run's cards.
    void roll_stock(GameMainData& run);

    void serialize(fb::Archive& ar) override;

  protected:
    // Construction with a level: colour, level, name.
    void setup(int level, const char* name);
    // The run's card ids of the camp's kind, split into locked and unlocked.
    virtual void split_pools(GameMainData& run, std::vector<std::string>& locked,
                             std::vector<std::string>& unlocked) const = 0;
    virtual void unlock(GameMainData& run, const std::string& card_id) const = 0;
};
