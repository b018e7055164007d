#pragma once

#include <memory>

#include "engine/core/signal.h"
#include "engine/ui/all.h"

class Treasure;

// The small icon of one treasure with its level, on the battle page.
class FightTreasureItem : public fb::Control {
  public:
    FB_CLASS_NAME(FightTreasureItem)
    static constexpr const char* LAYOUT = "page/fight/fight_treasure_item";

    FightTreasureItem();

    std::shared_ptr<Treasure> treasure;
    // a press of the primary button: the treasure
    fb::Signal<std::shared_ptr<Treasure>> select;

    void setup_display();

    void _ready() override;
    void _gui_input(fb::InputEvent& e) override;

  private:
    std::shared_ptr<fb::TextureRect> image_;
    std::shared_ptr<fb::Label> level_;
};
