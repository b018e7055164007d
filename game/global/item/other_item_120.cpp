/*
 * Displays a treasure or a plain named record, and emits the record on a left press.
 * refresh_display derives all the visible parts from object and text, while the press handler and
 * close_show_border switch the frame and name colour together. Changing object or text later needs
 * another refresh_display call.
 */
#include "global/item/other_item_120.h"

#include "data/Treasure/treasure.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"

FB_REGISTER_NODE(OtherItem120);

std::shared_ptr<OtherItem120> OtherItem120::make() {
    return fb::layout::instantiate_as<OtherItem120>(LAYOUT);
}

OtherItem120::OtherItem120() : fb::Control("OtherItem120") {}

void OtherItem120::bind() {
    // Each node is looked up only while missing, so methods that may run before _ready can call
    // bind themselves.
    if (!name_) name_ = fb::bind_node<fb::Label>(*this, "Name", "OtherItem120");
    if (!level_) level_ = fb::bind_node<fb::Label>(*this, "Level", "OtherItem120");
    if (!image_) image_ = fb::bind_node<fb::TextureRect>(*this, "Image", "OtherItem120");
    if (!border_) border_ = fb::bind_node<fb::CanvasItem>(*this, "Border", "OtherItem120");
}

void OtherItem120::_ready() {
    refresh_display();
}

void OtherItem120::refresh_display() {
    bind();
    std::string name;
    std::string level;
    std::shared_ptr<fb::Texture> picture;
    // The cast gives null for a missing object as well as for another kind of record, and both
    // fall through to text.
    if (auto treasure = std::dynamic_pointer_cast<Treasure>(object)) {
        name = treasure->name;
        // Level 3 reads "LV3".
        level = fb::fmt("LV%s", treasure->level);
        picture = treasure->get_treasure_texture();
    } else if (!text.empty()) {
        name = text;
    }
    // Every part is written, so a row given a new object shows nothing of the old one.
    if (name_) name_->set_text(name);
    if (level_) level_->set_text(level);
    if (image_) image_->texture = picture;
}

void OtherItem120::close_show_border(const std::shared_ptr<fb::Record>& selected) {
    // A matching row is left as it is, not framed: the frame comes only from a press. Two nulls
    // also match.
    if (selected == object) return;
    bind();
    if (border_) border_->set_visible(false);
    if (name_) name_->set_font_color(NORMAL_NAME_COLOR);
}

bool OtherItem120::border_shown() const {
    return border_ && border_->is_visible();
}

void OtherItem120::_gui_input(fb::InputEvent& e) {
    if (!e.is_press(fb::MouseButton::Left)) return;
    accept_event();
    if (is_show_border) {
        bind();
        if (border_) border_->set_visible(true);
        // The colour changes only when framing is on, in step with the border.
        if (name_) name_->set_font_color(SELECTED_NAME_COLOR);
    }
    select.emit(object);
}
