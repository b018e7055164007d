#pragma once

#include <memory>
#include <string>

#include "engine/ui/all.h"

class Treasure;

// One treasure in a list: its name, "LVn" and its picture. A press of the
// primary button on its card opens the information popup for it. The page
// sets `treasure` before the item enters the tree (or calls refresh_display).
class RoleTreasureShowItem : public fb::Control {
  public:
    FB_CLASS_NAME(RoleTreasureShowItem)
    static constexpr const char* LAYOUT = "page/hero/role_treasure_show_item";
    static constexpr const char* INFO_PAGE = "page/info/info_page";

    RoleTreasureShowItem();

    std::shared_ptr<Treasure> treasure;

    void refresh_display();
    // The popup for the treasure (nothing while the popup page is not there).
    void open_info();

    std::shared_ptr<fb::Control> card() const { return card_; }
    std::shared_ptr<fb::Label> name_label() const { return name_; }
    std::shared_ptr<fb::Label> level_label() const { return level_; }
    std::shared_ptr<fb::TextureRect> picture() const { return picture_; }

    void _ready() override;

  private:
    std::shared_ptr<fb::Control> card_;
    std::shared_ptr<fb::Label> name_;
    std::shared_ptr<fb::Label> level_;
    std::shared_ptr<fb::TextureRect> picture_;
};
