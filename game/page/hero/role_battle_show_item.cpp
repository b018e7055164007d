/*
 * Draws one card row from the public fields battle, num, unlock and compact. refresh_display runs
 * once from _ready and has to be called again after a later change to the fields. A press anywhere
 * on the row that reaches it opens the information page and hands it the same card object.
 */
#include "page/hero/role_battle_show_item.h"

#include "data/battle/battle_entity.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "global/game/game.h"

FB_REGISTER_NODE(RoleBattleShowItem);

namespace {

std::shared_ptr<fb::Texture> card_picture(const std::shared_ptr<BattleEntity>& card) {
    if (auto spell = std::dynamic_pointer_cast<Spell>(card)) return spell->get_spell_texture();
    auto unit = std::dynamic_pointer_cast<Force>(card);
    if (!unit) return nullptr;
    // This writes the paths into the card itself, so a caller that must keep its card unchanged
    // passes a copy.
    if (unit->back_img.empty()) unit->setup_animation_imgs();
    if (unit->back_img.empty() || !fb::textures::exists(unit->back_img)) return nullptr;
    return fb::textures::load(unit->back_img);
}

}  // namespace

RoleBattleShowItem::RoleBattleShowItem() : fb::Control("RoleBattleShowItem") {}

void RoleBattleShowItem::_ready() {
    const char* who = "RoleBattleShowItem";
    cost_ = fb::bind_node<fb::Label>(*this, "Cost", who);
    name_ = fb::bind_node<fb::Label>(*this, "Name", who);
    num_ = fb::bind_node<fb::Label>(*this, "Num", who);
    picture_ = fb::bind_node<fb::TextureRect>(*this, "Picture", who);
    // Draws what was set before the item entered the tree; without a card it changes nothing.
    refresh_display();
}

void RoleBattleShowItem::refresh_display() {
    if (!battle) return;
    if (cost_) cost_->set_text(fb::fmt("%s", battle->costs));
    if (name_) name_->set_text(fb::fmt("%s LV%s", battle->name, battle->level));
    // Only the compact form sets a size; otherwise the labels keep the size they already have.
    if (compact) {
        for (const auto& label : {cost_, name_, num_})
            if (label) label->set_font_size(COMPACT_FONT_SIZE);
    }
    // A num of 3 shows "X3" and the card's picture. A num of 0 or less hides the count, and unlock
    // then chooses the icon.
    const bool counted = num > 0;
    if (num_) {
        num_->set_visible(counted);
        if (counted) num_->set_text(fb::fmt("X%s", num));
    }
    // Without a count the name has the count's room as well.
    if (name_) name_->set_offset(fb::SIDE_RIGHT, counted ? NAME_RIGHT_WITH_COUNT : NAME_RIGHT_ALONE);
    if (!picture_) return;
    if (counted) {
        picture_->texture = card_picture(battle);
    } else {
        const char* icon = unlock ? UNLOCK_ICON : LOCK_ICON;
        picture_->texture = fb::textures::exists(icon) ? fb::textures::load(icon) : nullptr;
    }
}

void RoleBattleShowItem::open_info() {
    // The page is looked up first, so a missing layout means no popup rather than a failed open.
    if (!battle || !fb::layout::exists(INFO_PAGE)) return;
    if (auto game = Game::instance())
        if (auto page = game->open_on_top(INFO_PAGE)) page->set_property("object", fb::Variant(battle));
}

void RoleBattleShowItem::_gui_input(fb::InputEvent& e) {
    if (!e.is_press()) return;
    // Marks the press as handled before the popup opens.
    accept_event();
    open_info();
}
