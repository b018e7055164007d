/*
 * Fills one compendium row from the card it was given and emits that card when pressed. The owner
 * sets entity, owned_count and is_unlocked first, because _ready() reads them once and does not
 * follow later changes.
 */
#include "page/compendium/compendium_list_item.h"

#include "data/battle/battle_entity.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "global/game/game.h"

FB_REGISTER_NODE(CompendiumListItem);

namespace {

// Null when the card has no image path or the file is missing; the row then shows no picture.
std::shared_ptr<fb::Texture> card_icon(const std::shared_ptr<BattleEntity>& card) {
    const std::string path = CompendiumListItem::icon_path(card);
    if (path.empty() || !fb::textures::exists(path)) return nullptr;
    return fb::textures::load(path);
}

}  // namespace

std::string CompendiumListItem::icon_path(const std::shared_ptr<BattleEntity>& card) {
    if (auto spell = std::dynamic_pointer_cast<Spell>(card)) {
        // The path is worked out on first use and kept on the card, so later calls for the same
        // card only read it.
        if (spell->spell_img.empty()) spell->setup_spell_img();
        return spell->spell_img;
    }
    auto unit = std::dynamic_pointer_cast<Force>(card);
    if (!unit) return {};
    if (unit->back_img.empty()) unit->setup_animation_imgs();
    return unit->back_img;
}

CompendiumListItem::CompendiumListItem() : fb::Control("CompendiumListItem") {}

std::string CompendiumListItem::status_text(int level, int owned_count, bool run_loaded) {
    if (run_loaded) return fb::fmt("LV%s · 拥有(%s)", level, owned_count);
    return fb::fmt("LV%s", level);
}

void CompendiumListItem::_ready() {
    // Without a card the row keeps the texts of its layout.
    if (!entity) return;
    const char* who = "CompendiumListItem";
    auto game = Game::instance();
    const bool run_loaded = game && game->game_main_data;
    if (auto cost = fb::bind_node<fb::Label>(*this, "Cost", who))
        cost->set_text(fb::fmt("%s", entity->costs));
    if (auto name = fb::bind_node<fb::Label>(*this, "Name", who)) name->set_text(entity->name);
    if (auto status = fb::bind_node<fb::Label>(*this, "Status", who))
        status->set_text(status_text(entity->level, owned_count, run_loaded));
    if (auto icon = fb::bind_node<fb::TextureRect>(*this, "Icon", who)) icon->texture = card_icon(entity);
    if (!is_unlocked) {
        auto c = modulate();
        // Multiplies the present tint instead of replacing it: white (1, 1, 1) becomes (0.55,
        // 0.55, 0.55), with alpha as it was.
        set_modulate(fb::Color{c.r * LOCKED_DIM, c.g * LOCKED_DIM, c.b * LOCKED_DIM, c.a});
    }
}

void CompendiumListItem::_gui_input(fb::InputEvent& e) {
    // Other events are left unaccepted.
    if (!e.is_press(fb::MouseButton::Left)) return;
    accept_event();
    selected.emit(entity);
}
