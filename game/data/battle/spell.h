#pragma once

#include <memory>
#include <string>

#include "data/battle/battle_entity.h"

namespace fb {
class Texture;
}

// A spell card: laid on a slot of its caster's side and cast in the spell phase.
class Spell : public BattleEntity {
  public:
    FB_CLASS_NAME(Spell)

    int objective = 0;  // 1: the chosen slot must hold a unit
    std::string spell_img;

    Spell() { type = 1; }

    void serialize(fb::Archive& ar) override;

    void setup_spell_img();
    // The picture (the path is built first when empty), or null when it does not load.
    std::shared_ptr<fb::Texture> get_spell_texture();

    // May the enemy lay this spell now; the base answers false.
    virtual bool meet_requirements(int side);
    // The cast from slot `index` by `side` (`is_my`: side 1); not waited for.
    virtual fb::Task<> use_spll(int index, int side, bool is_my);
};
