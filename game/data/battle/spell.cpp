/*
 * Holds the base behaviour of spells: saved fields, a picture looked up by name, and defaults that
 * refuse to be played and do nothing.
 */
#include "data/battle/spell.h"

#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/render/texture.h"

FB_REGISTER_RECORD(Spell);

void Spell::serialize(fb::Archive& ar) {
    BattleEntity::serialize(ar);
    ar.field("objective", objective).field("spell_img", spell_img);
}

void Spell::setup_spell_img() {
    spell_img = fb::fmt("resource/spell/%s.jpg", name);
}

std::shared_ptr<fb::Texture> Spell::get_spell_texture() {
    if (spell_img.empty()) setup_spell_img();
    // A missing picture gives null, so callers must check the result.
    if (!fb::textures::exists(spell_img)) return nullptr;
    return fb::textures::load(spell_img);
}

bool Spell::meet_requirements(int) {
    return false;
}

fb::Task<> Spell::use_spll(int, int, bool) {
    co_return;
}
