/*
 * Shows a number that hops up twice, falls, fades and then frees its node. _ready does all the
 * work once: it reads the public fields, draws a random drift and queues the whole flight on one
 * tween, so the fields must be set before then.
 */
#include "global/item/realm_update_show_label.h"

#include <algorithm>
#include <cmath>

#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/layout/layout.h"
#include "engine/scene/tween.h"

FB_REGISTER_NODE(RealmUpdateShowLabel);

std::shared_ptr<RealmUpdateShowLabel> RealmUpdateShowLabel::make() {
    return fb::layout::instantiate_as<RealmUpdateShowLabel>(LAYOUT);
}

RealmUpdateShowLabel::RealmUpdateShowLabel() : fb::Control("RealmUpdateShowLabel") {}

std::string RealmUpdateShowLabel::display_text() const {
    // Zero gets no plus sign, and display_color gives it the loss colour unless show_color is on.
    if (!show_color && num > 0) return fb::fmt("+%s", num);
    return fb::fmt("%s", num);
}

fb::Color RealmUpdateShowLabel::display_color() const {
    if (show_color) return text_color;
    return num > 0 ? GAIN_COLOR : LOSS_COLOR;
}

// Both bounds are cut toward zero; a negative multiplier only swaps them.
int RealmUpdateShowLabel::drift_low() const {
    // With multiplier 1.5 the products are -7.5 and 7.5, so the bounds are -7 and 7; with 0.1 both
    // become 0 and there is no drift. At -1 the products come out as 5 and -5, and min still picks
    // -5.
    return std::min(fb::clamp_to_int(std::trunc(-5.0 * multiplier)),
                    fb::clamp_to_int(std::trunc(5.0 * multiplier)));
}

int RealmUpdateShowLabel::drift_high() const {
    return std::max(fb::clamp_to_int(std::trunc(-5.0 * multiplier)),
                    fb::clamp_to_int(std::trunc(5.0 * multiplier)));
}

void RealmUpdateShowLabel::_ready() {
    // Lets clicks through to whatever lies under the label.
    set_mouse_filter(fb::MouseFilter::Ignore);
    if (auto label = fb::bind_node<fb::Label>(*this, "Label", "RealmUpdateShowLabel")) {
        label->set_text(display_text());
        label->set_font_color(display_color());
    }
    set_position(show_position);

    const float m = static_cast<float>(multiplier);
    drift_ = fb::cosmetic_random().randi_range(drift_low(), drift_high());
    const float d = static_cast<float>(drift_);
    // Up 10m twice while drifting, then down 90m: screen y grows downward.
    const fb::Vector2 steps[] = {{d, -10.0f * m}, {2.0f * d, -10.0f * m}, {d, 90.0f * m}};
    const double seconds[] = {RISE_SECONDS, RISE_SECONDS, FALL_SECONDS};
    auto tween = create_tween();
    auto me = self<fb::Node>();
    fb::Vector2 at = show_position;
    for (int i = 0; i < 3; ++i) {
        // Targets are absolute, so the steps are summed. With drift 3 and multiplier 1 the offsets
        // from show_position are (3, -10), (9, -20) and (12, 70).
        at = at + steps[i];
        tween->tween_property(me, "position", at, seconds[i]);
    }
    tween->tween_property(me, "modulate:a", 0.0, FADE_SECONDS);
    fb::Ref<fb::Node> weak(me);
    // The callback holds a weak handle, so it doesn't itself keep the label alive and does nothing
    // if the label is already gone.
    tween->tween_callback([weak] {
        if (auto n = weak.lock()) n->queue_free();
    });
}
