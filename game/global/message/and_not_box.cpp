/*
 * Asks a yes/no question and reports the answer with the caller's data. _ready copies the fields
 * into the layout and routes both buttons to choose, which lets only the first answer through.
 */
#include "global/message/and_not_box.h"

#include "engine/layout/layout.h"

FB_REGISTER_NODE(AndNotBox);

std::shared_ptr<AndNotBox> AndNotBox::make() {
    return fb::layout::instantiate_as<AndNotBox>(LAYOUT);
}

void AndNotBox::_ready() {
    if (auto label = fb::bind_node<fb::Label>(*this, "Panel/Message", "AndNotBox")) label->set_text(message);
    if (auto backdrop = fb::bind_node<fb::CanvasItem>(*this, "MustClick", "AndNotBox"))
        backdrop->set_visible(must_click);
    if (auto yes = fb::bind_node<fb::BaseButton>(*this, "Panel/Buttons/Yes", "AndNotBox"))
        yes->pressed.connect(this, [this] { choose(true); });
    if (auto no = fb::bind_node<fb::BaseButton>(*this, "Panel/Buttons/No", "AndNotBox"))
        no->pressed.connect(this, [this] { choose(false); });
}

void AndNotBox::choose(bool result) {
    if (answered_) return;
    // Set before emitting, so a handler that calls choose again is ignored.
    answered_ = true;
    // Holds the box alive in case a handler drops the last other reference; queue_free still needs
    // it.
    auto keep = self();
    selectResult.emit(result, data);
    queue_free();
}
