/*
 * Fills a message dialog and leads its buttons, backdrop and timer to the same close(). `title`
 * and `text` are read once in _ready, so they must be set before it runs.
 */
#include "global/message/message_box.h"

#include "engine/layout/layout.h"
#include "engine/scene/timer.h"
#include "global/backdrop_close.h"

FB_REGISTER_NODE(MessageBox);

std::shared_ptr<MessageBox> MessageBox::make() {
    return fb::layout::instantiate_as<MessageBox>(LAYOUT);
}

void MessageBox::_ready() {
    const char* who = "MessageBox";
    if (auto bar = fb::bind_node<fb::CanvasItem>(*this, "Panel/TitleBar", who))
        bar->set_visible(!title.empty());
    if (auto label = fb::bind_node<fb::Label>(*this, "Panel/TitleBar/Title", who)) label->set_text(title);
    // The text is set by property name, so this code binds the body as a plain Control and does
    // not depend on its concrete class.
    if (auto body = fb::bind_node<fb::Control>(*this, "Panel/Scroll/Text", who))
        body->set_property("text", text);
    for (const char* path : {"Panel/Close", "Panel/Confirm"}) {
        if (auto button = fb::bind_node<fb::BaseButton>(*this, path, who))
            button->pressed.connect(this, [this] { close(); });
    }
    close_on_backdrop_press(*this, who, [this] { close(); });
    if (auto timer = fb::bind_node<fb::Timer>(*this, "Timer", who)) {
        timer->timeout.connect(this, [this] { close(); });
        // A timer that is already running is left alone, because starting it again would begin its
        // wait anew.
        if (timer->is_stopped()) timer->start();
    }
}

void MessageBox::close() {
    if (is_alive()) queue_free();
}
