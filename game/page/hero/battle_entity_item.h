#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/ui/all.h"
#include "page/hero/hold_repeat.h"

class BattleEntity;

// One card of a stock (the home stock, or a wild camp's): its cost, name,
// "LVn · 拥有(count)", its picture and an add button that repeats while held.
// The page sets `spell` and `num` before the row enters the tree, listens to
// `add_batt` and calls update_num with the new count when an add succeeds.
class BattleEntityItem : public fb::Control {
  public:
    FB_CLASS_NAME(BattleEntityItem)
    static constexpr const char* LAYOUT = "page/hero/battle_entity_item";
    static constexpr const char* CAPTION_FORMAT = "LV%s · 拥有(%s)";
    static constexpr const char* NONE_LEFT_TEXT = "部队数量不足，无法添加";
    static constexpr double HOLD_START_DELAY = HoldRepeat::HOLD_START_DELAY;
    static constexpr double HOLD_REPEAT_INTERVAL = HoldRepeat::HOLD_REPEAT_INTERVAL;

    BattleEntityItem();

    // The card shown (a unit or a spell record of the run).
    std::shared_ptr<BattleEntity> spell;
    // The stock's count of the card, as the page last told it.
    int num = 0;

    // Asks the page to give one of this card to the hero.
    fb::Signal<std::shared_ptr<BattleEntity>> add_batt;

    void update_num(int n);
    void refresh_display();
    // One add: refused with a toast at 0; otherwise asks the page, and is
    // done exactly when the page lowered `num`.
    bool _try_add();

    std::shared_ptr<fb::Label> cost_label() const { return cost_; }
    std::shared_ptr<fb::Label> name_label() const { return name_; }
    std::shared_ptr<fb::Label> caption_label() const { return caption_; }
    std::shared_ptr<fb::TextureRect> picture() const { return picture_; }
    std::shared_ptr<fb::Button> add_button() const { return add_button_; }
    std::shared_ptr<HoldRepeat> add_hold() const { return add_hold_; }

    void _ready() override;

  private:
    std::shared_ptr<fb::Label> cost_;
    std::shared_ptr<fb::Label> name_;
    std::shared_ptr<fb::Label> caption_;
    std::shared_ptr<fb::TextureRect> picture_;
    std::shared_ptr<fb::Button> add_button_;
    std::shared_ptr<HoldRepeat> add_hold_;
};
