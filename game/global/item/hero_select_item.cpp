/*
 * Shows a hero's portrait and emits its record when pressed, with an optional frame marking the
 * choice. Both bind and the frame methods work on child nodes that are looked up on first need.
 */
#include "global/item/hero_select_item.h"

#include "data/game_main_data/hero.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"

FB_REGISTER_NODE(HeroSelectItem);

std::shared_ptr<HeroSelectItem> HeroSelectItem::make() {
    return fb::layout::instantiate_as<HeroSelectItem>(LAYOUT);
}

HeroSelectItem::HeroSelectItem() : fb::Control("HeroSelectItem") {}

void HeroSelectItem::bind() {
    // Looked up only while still null, so bind can be called repeatedly and before _ready.
    if (!portrait_) portrait_ = fb::bind_node<fb::TextureRect>(*this, "Portrait", "HeroSelectItem");
    if (!border_) border_ = fb::bind_node<fb::CanvasItem>(*this, "Border", "HeroSelectItem");
}

void HeroSelectItem::_ready() {
    bind();
    if (auto hero = std::dynamic_pointer_cast<Hero>(object); hero && portrait_)
        portrait_->texture = hero->get_portrait_texture();
}

void HeroSelectItem::close_show_border(const std::shared_ptr<fb::Record>& selected) {
    bind();
    // The object test keeps a row without a record unframed even when selected is null too.
    if (border_) border_->set_visible(is_show_border && object && object == selected);
}

bool HeroSelectItem::border_shown() const {
    return border_ && border_->is_visible();
}

void HeroSelectItem::_gui_input(fb::InputEvent& e) {
    if (!e.is_press(fb::MouseButton::Left)) return;
    accept_event();
    bind();
    // Frames this row only; the other rows keep their frames until close_show_border is called on
    // them.
    if (is_show_border && border_) border_->set_visible(true);
    select.emit(object);
}
