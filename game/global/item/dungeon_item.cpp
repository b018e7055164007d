/*
 * Shows a line of text and emits its record on a left press.
 */
#include "global/item/dungeon_item.h"

#include "engine/layout/layout.h"

FB_REGISTER_NODE(DungeonItem);

std::shared_ptr<DungeonItem> DungeonItem::make() {
    return fb::layout::instantiate_as<DungeonItem>(LAYOUT);
}

DungeonItem::DungeonItem() : fb::Control("DungeonItem") {}

void DungeonItem::_ready() {
    text_label_ = fb::bind_node<fb::Label>(*this, "Text", "DungeonItem");
    // Copied once: changing text after this point doesn't alter the label.
    if (text_label_) text_label_->set_text(text);
}

void DungeonItem::_gui_input(fb::InputEvent& e) {
    if (!e.is_press(fb::MouseButton::Left)) return;
    accept_event();
    select.emit(object);
}
