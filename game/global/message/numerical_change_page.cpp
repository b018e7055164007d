/*
 * Shows a number that moves, fades and then frees itself, with no further call from its owner.
 * _ready reads the number, position and direction once.
 */
#include "global/message/numerical_change_page.h"

#include "engine/layout/layout.h"
#include "engine/scene/tween.h"

FB_REGISTER_NODE(NumericalChangePage);

std::shared_ptr<NumericalChangePage> NumericalChangePage::make() {
    return fb::layout::instantiate_as<NumericalChangePage>(LAYOUT);
}

std::string NumericalChangePage::display_text(int n) {
    return n > 0 ? "+" + std::to_string(n) : std::to_string(n);
}

void NumericalChangePage::_ready() {
    set_mouse_filter(fb::MouseFilter::Ignore);
    if (auto label = fb::bind_node<fb::Label>(*this, "Label", "NumericalChangePage")) {
        label->set_text(display_text(num));
        label->set_font_color(fb::Color::html(num > 0 ? GAIN_COLOR : LOSS_COLOR));
    }
    set_position(show_position);
    // The tween is not set parallel, so its steps run in turn: 0.7 s of drift, 0.7 s of fade, then
    // the removal after 1.4 s.
    auto tween = create_tween();
    // From y 200, direction 1 ends at 215 and -1 at 185.
    tween->tween_property(self<fb::Node>(), "position:y",
                          show_position.y + DRIFT * static_cast<float>(direction), MOVE_SECONDS);
    tween->tween_property(self<fb::Node>(), "modulate:a", 0.0, FADE_SECONDS);
    tween->tween_callback([this] { queue_free(); });
}
