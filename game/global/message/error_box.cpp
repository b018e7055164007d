/*
 * Runs a toast from its timer to its removal. _ready wires the two ways out: a left press calls
 * close(), and the timeout calls start_fade(), whose tween ends in close() too. The text is read
 * once in _ready, so it has to be set before then.
 */
#include "global/message/error_box.h"

#include "engine/layout/layout.h"
#include "engine/scene/timer.h"
#include "engine/scene/tween.h"

FB_REGISTER_NODE(ErrorBox);

std::shared_ptr<ErrorBox> ErrorBox::make() {
    return fb::layout::instantiate_as<ErrorBox>(LAYOUT);
}

void ErrorBox::_ready() {
    const char* who = "ErrorBox";
    box_ = fb::bind_node<fb::Control>(*this, "Box", who);
    if (auto label = fb::bind_node<fb::Label>(*this, "Box/Label", who)) label->set_text(err_massage);
    if (box_) {
        box_->gui_input.connect(this, [this](fb::InputEvent& e) {
            if (e.is_press(fb::MouseButton::Left)) {
                box_->accept_event();
                close();
            }
        });
    }
    if (auto timer = fb::bind_node<fb::Timer>(*this, "Timer", who)) {
        timer->timeout.connect(this, [this] { start_fade(); });
        if (timer->is_stopped()) timer->start();
    } else {
        start_fade();
    }
}

void ErrorBox::start_fade() {
    // Keeps a repeated timeout from starting a second pair of tweens on the same box.
    if (fading_ || !is_alive()) return;
    fading_ = true;
    if (!box_) {
        close();
        return;
    }
    auto tween = create_tween();
    tween->set_parallel(true);
    tween->tween_property(box_, "position:y", box_->position().y - RISE, FADE_SECONDS);
    tween->tween_property(box_, "modulate:a", 0.0, FADE_SECONDS);
    // chain() makes the callback wait for both parallel steps; as a third parallel step it would
    // close the toast when the fade begins.
    tween->chain().tween_callback([this] { close(); });
}

fb::Rect2 ErrorBox::box_rect() const {
    auto box = get_node_as<fb::Control>("Box");
    return box ? fb::Rect2{box->position() + position(), box->size()} : fb::Rect2{};
}

void ErrorBox::set_box_top(float y) {
    // `y` is measured like the toast's own position, the box's position from the toast: with the
    // toast at 20, a `y` of 100 puts the box at 80.
    if (auto box = get_node_as<fb::Control>("Box")) box->set_position({box->position().x, y - position().y});
}

void ErrorBox::close() {
    if (is_alive()) queue_free();
}
