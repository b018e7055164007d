#pragma once

#include <memory>

#include "engine/ui/all.h"

class Spell;

// The spell view of the information popup (also placed by the compendium).
class SpellInfoItem : public fb::Control {
  public:
    FB_CLASS_NAME(SpellInfoItem)
    static constexpr const char* LAYOUT = "page/info/spell_info_item";

    std::shared_ptr<Spell> force;

    void _ready() override;
};
