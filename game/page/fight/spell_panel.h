#pragma once

#include <memory>

#include "engine/core/task.h"
#include "engine/ui/all.h"

class Spell;
class FightCell;

// A spell laid on a board slot, waiting for the turn's spell step: shows the
// spell's image and holds a copy of the card, the casting side and whether
// it is the player's.
class SpellPanel : public fb::Control {
  public:
    FB_CLASS_NAME(SpellPanel)
    static constexpr const char* LAYOUT = "page/fight/spell_panel";

    SpellPanel();

    std::shared_ptr<Spell> spell;
    int power_type = 1;
    bool is_my = true;
    // the slot whose chip row holds this chip
    std::weak_ptr<FightCell> cell;

    void setup_display();
    // Casts the chip on slot `index` of its side, then it goes. It ends when
    // the spell's effect has (summons entered, their entry attacks struck);
    // the units' reactions to the cast are not waited for.
    fb::Task<> battlecry(int index);
    // The player takes the chip back: the card and its energy return (energy
    // not above its maximum), then it goes. A chip whose cast has begun stays
    // and is not refunded.
    void cancel();
    bool casting() const { return casting_; }

    void _ready() override;

  private:
    void leave();
    std::shared_ptr<fb::TextureRect> image_;
    bool casting_ = false;
};
