#pragma once

#include <memory>
#include <vector>

#include "engine/ui/all.h"

class OtherItem120;
class Treasure;

// The treasures the player holds in the run: one item per treasure, the
// selected one's level, experience and text, and its upgrade paid in
// universal treasure modules (one per missing point of experience). A left
// press on the backdrop closes it.
class MyTreasureInfoPage : public fb::Control {
  public:
    FB_CLASS_NAME(MyTreasureInfoPage)
    static constexpr const char* LAYOUT = "page/info/my_treasure_info_page";

    std::shared_ptr<Treasure> select_treasure;

    static std::shared_ptr<MyTreasureInfoPage> make();

    void _ready() override;

    void show_treasure_info(const std::shared_ptr<Treasure>& treasure);
    void update_upgrade_button();
    void upgrade();
    void close();

    static bool is_treasure_max_level(const Treasure& treasure);
    // The modules an upgrade of the treasure costs: its missing experience.
    static int upgrade_price(const Treasure& treasure);

    std::vector<std::shared_ptr<OtherItem120>> items() const;

  private:
    void show_module_count();
};
