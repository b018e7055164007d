/*
 * Shows a buff's icon and number, and on a left press asks Game to show them as a toast. Both
 * _ready and update_num end in show_num, which also retires the item at 0.
 */
#include "global/item/buff_item.h"

#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "global/game/game.h"

FB_REGISTER_NODE(BuffItem);

std::shared_ptr<BuffItem> BuffItem::make() {
    return fb::layout::instantiate_as<BuffItem>(LAYOUT);
}

BuffItem::BuffItem() : fb::Control("BuffItem") {}

void BuffItem::_ready() {
    icon_ = fb::bind_node<fb::TextureRect>(*this, "Icon", "BuffItem");
    num_ = fb::bind_node<fb::Label>(*this, "Num", "BuffItem");
    if (texture && icon_) icon_->texture = texture;
    // buff_num starts at 0, so it must be set before the item becomes ready or the item frees
    // itself here.
    show_num();
}

void BuffItem::update_num(int num) {
    buff_num = num;
    show_num();
}

void BuffItem::show_num() {
    if (num_) num_->set_text(fb::fmt("%s", buff_num));
    if (buff_num == 0) {
        // Never drawn with 0: hidden now, gone at the end of the frame.
        set_visible(false);
        queue_free();
    }
}

std::string BuffItem::toast_text() const {
    // A negative number brings its own minus sign, so only positive ones need the plus.
    return buff_num > 0 ? fb::fmt("%s+%s", buff_name, buff_num) : fb::fmt("%s%s", buff_name, buff_num);
}

void BuffItem::_gui_input(fb::InputEvent& e) {
    if (!e.is_press(fb::MouseButton::Left)) return;
    accept_event();
    if (auto game = Game::instance()) game->show_error_message(toast_text());
}
