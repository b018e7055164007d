/*
 * Shows one treasure's picture and level and, on a press, emits that treasure to whoever listens
 * to `select`. The picture and level change only when setup_display runs, so a treasure assigned
 * after _ready needs another call to it.
 */
#include "page/fight/fight_treasure_item.h"

#include "data/Treasure/treasure.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"

FB_REGISTER_NODE(FightTreasureItem);

FightTreasureItem::FightTreasureItem() : fb::Control("FightTreasureItem") {}

void FightTreasureItem::_ready() {
    image_ = fb::bind_node<fb::TextureRect>(*this, "Image");
    level_ = fb::bind_node<fb::Label>(*this, "Level");
    setup_display();
}

void FightTreasureItem::setup_display() {
    // without a treasure the item shows nothing (not the layout's sample level)
    if (level_) level_->set_text(treasure ? fb::fmt("LV%s", treasure->level) : std::string());
    if (image_) image_->texture = treasure ? treasure->get_treasure_texture() : nullptr;
}

void FightTreasureItem::_gui_input(fb::InputEvent& e) {
    if (e.is_press()) {
        accept_event();
        // With no treasure set the signal still fires, carrying null.
        select.emit(treasure);
    }
}
