/*
 * Shows one treasure as a card and opens the information popup when the card is pressed. Binding
 * comes first in _ready, then the press handler, then refresh_display, which skips any node that
 * was not found. Display and popup both read the public treasure field at the moment they run, and
 * both do nothing while it is null.
 */
#include "page/hero/role_treasure_show_item.h"

#include "data/Treasure/treasure.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "global/game/game.h"

FB_REGISTER_NODE(RoleTreasureShowItem);

RoleTreasureShowItem::RoleTreasureShowItem() : fb::Control("RoleTreasureShowItem") {}

void RoleTreasureShowItem::_ready() {
    const char* who = "RoleTreasureShowItem";
    card_ = fb::bind_node<fb::Control>(*this, "Card", who);
    name_ = fb::bind_node<fb::Label>(*this, "Card/Name", who);
    level_ = fb::bind_node<fb::Label>(*this, "Card/Level", who);
    picture_ = fb::bind_node<fb::TextureRect>(*this, "Card/Picture", who);
    if (card_) {
        card_->gui_input.connect(this, [this](fb::InputEvent& e) {
            // The signal brings every input on the card, so anything but a press is left
            // unaccepted.
            if (!e.is_press()) return;
            card_->accept_event();
            open_info();
        });
    }
    refresh_display();
}

void RoleTreasureShowItem::refresh_display() {
    if (!treasure) return;
    if (name_) name_->set_text(treasure->name);
    if (level_) level_->set_text(fb::fmt("LV%s", treasure->level));
    if (picture_) picture_->texture = treasure->get_treasure_texture();
}

void RoleTreasureShowItem::open_info() {
    if (!treasure || !fb::layout::exists(INFO_PAGE)) return;
    if (auto game = Game::instance())
        if (auto page = game->open_on_top(INFO_PAGE)) page->set_property("object", fb::Variant(treasure));
}
