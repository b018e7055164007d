/*
 * Fills one row in _ready. The text and the mark are set there once, so `message` and `success`
 * need their values between make() and the row entering the tree.
 */
#include "global/message/and_not_box_conditions_item.h"

#include "engine/layout/layout.h"

FB_REGISTER_NODE(AndNotBoxConditionsItem);

std::shared_ptr<AndNotBoxConditionsItem> AndNotBoxConditionsItem::make() {
    return fb::layout::instantiate_as<AndNotBoxConditionsItem>(LAYOUT);
}

void AndNotBoxConditionsItem::_ready() {
    if (auto label = fb::bind_node<fb::Label>(*this, "Message", "AndNotBoxConditionsItem"))
        label->set_text(message);
    auto mark = fb::bind_node<fb::TextureRect>(*this, "Mark", "AndNotBoxConditionsItem");
    if (!success) {
        mark_path_ = CLOSED_MARK;
        if (mark) mark->set_texture_path(mark_path_);
    }
}
