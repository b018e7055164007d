#include "data/battle/spell.h"

#include "engine/core/files.h"
#include "engine/core/format.h"

FB_REGISTER_RECORD(Spell);

void Spell::serialize(fb::Archive& ar) {
    BattleEntity::serialize(ar);
    ar.field("objective", objective).field("spell_img", spell_img);
}

void Spell::setup_spell_img() {
    spell_img = fb::fmt("resource/spell/%s.jpg", name);
}

std::string Spell::get_spell_texture() {
    if (spell_img.empty()) setup_spell_img();
    if (fb::files::exists(fb::files::asset_path(spell_img))) return spell_img;
    return {};
}

bool Spell::meet_requirements(int) {
    return false;
}

fb::Task<> Spell::use_spll(int, int, bool) {
    co_return;
}
