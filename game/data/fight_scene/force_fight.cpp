/*
 * Narrows a stack's card to a unit or spell by dynamic cast; a cardless stack or the other kind
 * gives null.
 */
#include "data/fight_scene/force_fight.h"

#include "data/battle/force.h"
#include "data/battle/spell.h"

FB_REGISTER_RECORD(ForceFight);

std::shared_ptr<Force> ForceFight::unit() const {
    return std::dynamic_pointer_cast<Force>(force);
}

std::shared_ptr<Spell> ForceFight::spell() const {
    return std::dynamic_pointer_cast<Spell>(force);
}

void ForceFight::serialize(fb::Archive& ar) {
    ar.field("force", force).field("num", num_);
}
