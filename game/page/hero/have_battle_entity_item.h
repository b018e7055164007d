#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/core/signal.h"
#include "engine/ui/all.h"
#include "page/hero/hold_repeat.h"

class BattleEntity;
class ForceFight;
class Hero;
class MapEntity;

// One kind of card a hero carries: name, "LVn", cost, "Xcount", for a unit
// its attack and hp at its level, the picture, and an add and a remove
// button that repeat while held (each its own hold). Cards come from and go
// back to the home stock, or to a wild camp's stock when `map_entity` is a
// camp of the card's kind. Read-only (`is_not_chick`) disables both buttons.
// A press on the body opens the information popup for the card.
class HaveBattleEntityItem : public fb::Control {
  public:
    FB_CLASS_NAME(HaveBattleEntityItem)
    static constexpr const char* LAYOUT = "page/hero/have_battle_entity_item";
    static constexpr const char* INFO_PAGE = "page/info/info_page";
    static constexpr const char* ATK_ICON = "resource/icon/atk.png";
    static constexpr const char* HP_ICON = "resource/icon/hp.png";
    static constexpr const char* LIMIT_TEXT = "英雄携带部队数量已到达上限";
    static constexpr double HOLD_START_DELAY = HoldRepeat::HOLD_START_DELAY;
    static constexpr double HOLD_REPEAT_INTERVAL = HoldRepeat::HOLD_REPEAT_INTERVAL;

    HaveBattleEntityItem();

    // The hero's carried cards, one per kind: units in the order of
    // `my_force`, then spells in the order of `my_spell`, each with a new
    // stack of the run's card record and the hero's count. A kind whose card
    // the run does not have is left out (it stays carried).
    static std::vector<std::shared_ptr<HaveBattleEntityItem>> make_for_hero(
        const std::shared_ptr<Hero>& hero, const std::shared_ptr<MapEntity>& map_entity, bool read_only);

    // Rebuilds a page's army list from the hero's carried cards (`make_for_hero`):
    // the old rows leave the list, `stacks` is refilled with the shown stacks by
    // card id, and the new rows are returned for the page to connect. Without a
    // hero the list and `stacks` are left empty.
    static std::vector<std::shared_ptr<HaveBattleEntityItem>> fill_army_list(
        const std::shared_ptr<fb::Container>& list,
        fb::OrderedMap<std::string, std::shared_ptr<ForceFight>>& stacks, const std::shared_ptr<Hero>& hero,
        const std::shared_ptr<MapEntity>& map_entity, bool read_only);

    // The stack shown: the run's card record and the hero's count.
    std::shared_ptr<ForceFight> ff;
    std::shared_ptr<Hero> hero;
    // The wild camp whose page shows the card; none elsewhere.
    std::shared_ptr<MapEntity> map_entity;
    bool is_not_chick = false;

    // Sent after every change, with the card.
    fb::Signal<std::shared_ptr<BattleEntity>> update_num_sig;

    // One card from the source to the hero / back; false (with the refusal's
    // toast) when refused.
    bool _try_add();
    bool _try_sub();
    void refresh_display();
    void refresh_num();
    // The popup for the card (nothing while the popup page is not there).
    void open_info();

    std::shared_ptr<fb::Label> name_label() const { return name_; }
    std::shared_ptr<fb::Label> level_label() const { return level_; }
    std::shared_ptr<fb::Label> cost_label() const { return cost_; }
    std::shared_ptr<fb::Label> num_label() const { return num_; }
    std::shared_ptr<fb::Label> ack_label() const { return ack_; }
    std::shared_ptr<fb::Label> hp_label() const { return hp_; }
    std::shared_ptr<fb::CanvasItem> stats() const { return stats_; }
    std::shared_ptr<fb::TextureRect> picture() const { return picture_; }
    std::shared_ptr<fb::Button> add_button() const { return add_button_; }
    std::shared_ptr<fb::Button> sub_button() const { return sub_button_; }
    std::shared_ptr<HoldRepeat> add_hold() const { return add_hold_; }
    std::shared_ptr<HoldRepeat> sub_hold() const { return sub_hold_; }

    void _ready() override;
    void _gui_input(fb::InputEvent& e) override;

  private:
    std::shared_ptr<fb::Label> name_;
    std::shared_ptr<fb::Label> level_;
    std::shared_ptr<fb::Label> cost_;
    std::shared_ptr<fb::Label> num_;
    std::shared_ptr<fb::CanvasItem> stats_;
    std::shared_ptr<fb::Label> ack_;
    std::shared_ptr<fb::Label> hp_;
    std::shared_ptr<fb::TextureRect> ack_icon_;
    std::shared_ptr<fb::TextureRect> hp_icon_;
    std::shared_ptr<fb::TextureRect> picture_;
    std::shared_ptr<fb::Button> add_button_;
    std::shared_ptr<fb::Button> sub_button_;
    std::shared_ptr<HoldRepeat> add_hold_;
    std::shared_ptr<HoldRepeat> sub_hold_;
    fb::ScopedConnection num_connection_;
};
