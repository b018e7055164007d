#pragma once

#include <memory>

#include "engine/core/signal.h"
#include "engine/ui/all.h"

class Spell;

// One spell row of the magic tower page: cost, name and level, the number
// owned at home and a lock while the spell is not unlocked in the run. A
// left press announces `select` with the spell, its place and its frame.
class MagicItem : public fb::Control {
  public:
    FB_CLASS_NAME(MagicItem)
    static constexpr const char* LAYOUT = "page/info/magic/magic_item";

    MagicItem();
    static std::shared_ptr<MagicItem> make();

    std::shared_ptr<Spell> spell;
    int index = 0;

    fb::Signal<std::shared_ptr<Spell>, int, std::shared_ptr<fb::Control>> select;

    void setup(const std::shared_ptr<Spell>& card, int at);
    // Rewrites "拥有(n)" from the run's home stock.
    void show_count();
    std::shared_ptr<fb::Control> frame() const;
    // Text colours that stay readable on the selected (see-through blue) and
    // the unselected (light) frame.
    void show_selected(bool selected);

    void _gui_input(fb::InputEvent& e) override;
};
