#pragma once

#include "data/map/wild_camp_map.h"

// A wild library: a stock of spell cards.
class WildLibraryMap : public WildCampMap {
  public:
    FB_CLASS_NAME(WildLibraryMap)
    // A negative level makes a bare camp (as when a save is read).
    explicit WildLibraryMap(int level = -1);

    std::string get_desc() const override;

  protected:
    void split_pools(GameMainData& run, std::vector<std::string>& locked,
                     std::vector<std::string>& unlocked) const override;
    void unlock(GameMainData& run, const std::string& card_id) const override;
};
