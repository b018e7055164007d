/*
 * Tells a click from a long press on a watched control. A left press arms the timer, _process adds
 * up the held time, and release, movement or the time limit decides which signal goes out.
 * Per-frame processing is on only while a press is being timed.
 */
#include "engine/input/long_press.h"

#include "engine/ui/control.h"

namespace fb {

LongPress::LongPress(double d, float dist) : Node("@LongPress"), duration(d), cancel_distance(dist) {}

void LongPress::_enter_tree() {
    // A target chosen through watch() before entering the tree wins over the parent.
    if (target_.lock()) return;
    if (auto* c = dynamic_cast<Control*>(parent()))
        watch(std::static_pointer_cast<Control>(c->shared_from_this()));
}

void LongPress::watch(const std::shared_ptr<Control>& target) {
    target_ = target;
    conn_ = ScopedConnection(target->gui_input.connect(this, [this](InputEvent& e) { on_input(e); }));
}

void LongPress::on_input(InputEvent& e) {
    if (e.is_press(MouseButton::Left)) {
        pressing_ = true;
        fired_ = false;
        held_ = 0.0;
        start_ = e.global_position;
        set_process(true);
        pressed.emit();
        return;
    }
    if (!pressing_) return;
    if (e.type == InputEvent::Type::MouseMotion) {
        // Measured from the press point, not from the last event, so slow drift adds up. Clearing
        // `pressing_` makes the later release go unnoticed, so no click follows.
        if (e.global_position.distance_to(start_) > cancel_distance) {
            pressing_ = false;
            set_process(false);
            canceled.emit();
        }
        return;
    }
    if (e.is_release(MouseButton::Left)) {
        // Once the long press has fired, an ordinary release emits nothing.
        bool was_long = fired_;
        pressing_ = false;
        set_process(false);
        if (e.canceled)
            canceled.emit();
        else if (!was_long)
            clicked.emit();
    }
}

void LongPress::_process(double dt) {
    if (!pressing_ || fired_) return;
    held_ += dt;
    // With a duration of 0.5 and frames of 0.2, this fires on the third frame, at 0.6. `pressing_`
    // stays set so that the release is still handled.
    if (held_ >= duration) {
        fired_ = true;
        set_process(false);
        long_pressed.emit();
    }
}

}  // namespace fb
