#pragma once

#include <memory>
#include <string>

#include "engine/ui/all.h"

class BattleEntity;

// One unit or spell card in a list row: its cost, "name LVn", and either a
// count with the card's picture or an unlocked / locked icon. A press of the
// primary button opens the information popup for the card. Fields are set
// by the page before the item enters the tree (or call refresh_display).
class RoleBattleShowItem : public fb::Control {
  public:
    FB_CLASS_NAME(RoleBattleShowItem)
    static constexpr const char* LAYOUT = "page/hero/role_battle_show_item";
    static constexpr const char* INFO_PAGE = "page/info/info_page";
    static constexpr const char* UNLOCK_ICON = "resource/ui/gou.png";
    static constexpr const char* LOCK_ICON = "resource/ui/lock.png";
    static constexpr int COMPACT_FONT_SIZE = 18;
    // The name's right offset beside a count, and alone.
    static constexpr float NAME_RIGHT_WITH_COUNT = -100.0f;
    static constexpr float NAME_RIGHT_ALONE = -8.0f;

    RoleBattleShowItem();

    std::shared_ptr<BattleEntity> battle;
    int num = 0;
    bool unlock = false;
    bool compact = false;

    void refresh_display();
    // The popup for the card (nothing while the popup page is not there).
    void open_info();

    std::shared_ptr<fb::Label> cost_label() const { return cost_; }
    std::shared_ptr<fb::Label> name_label() const { return name_; }
    std::shared_ptr<fb::Label> num_label() const { return num_; }
    std::shared_ptr<fb::TextureRect> picture() const { return picture_; }

    void _ready() override;
    void _gui_input(fb::InputEvent& e) override;

  private:
    std::shared_ptr<fb::Label> cost_;
    std::shared_ptr<fb::Label> name_;
    std::shared_ptr<fb::Label> num_;
    std::shared_ptr<fb::TextureRect> picture_;
};
