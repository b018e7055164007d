/*
 * Picks a card's picture by the card's runtime type, and detaches the rows of a list while putting
 * off their destruction.
 */
#include "page/hero/list_helpers.h"

#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

std::shared_ptr<fb::Texture> hero_list_card_picture(const std::shared_ptr<BattleEntity>& card) {
    if (auto spell = std::dynamic_pointer_cast<Spell>(card)) return spell->get_spell_texture();
    auto unit = std::dynamic_pointer_cast<Force>(card);
    if (!unit) return nullptr;
    if (unit->back_img.empty()) unit->setup_animation_imgs();
    // Tested a second time because the setup may still leave the path empty.
    if (unit->back_img.empty() || !fb::textures::exists(unit->back_img)) return nullptr;
    return fb::textures::load(unit->back_img);
}

void clear_hero_list(const std::shared_ptr<fb::Node>& list) {
    if (!list) return;
    // A copy that holds the rows, so they outlive their removal from the list below.
    const auto rows = list->children();
    for (const auto& child : rows) child->queue_free();
    list->remove_all_children();
}
