/*
 * Turns one press of a button into a first action and timed repeats. The node sits under the
 * button and listens to its down and up signals; press() runs the action and arms the timer, and
 * _process counts it down while held_ is true. A release, a refused action or a disabled button
 * clears held_.
 */
#include "page/info/hold_repeat.h"

#include "engine/layout/layout.h"

std::shared_ptr<HoldRepeat> HoldRepeat::attach(const std::shared_ptr<fb::BaseButton>& button,
                                               std::function<bool()> action) {
    auto hold = std::make_shared<HoldRepeat>();
    if (!button) return hold;
    hold->set_name("HoldRepeat");
    hold->button_ = button;
    hold->action_ = std::move(action);
    button->add_child(hold);
    hold->set_process(true);
    HoldRepeat* self = hold.get();
    button->button_down.connect(hold.get(), [self] { self->press(); });
    button->button_up.connect(hold.get(), [self] { self->stop(); });
    return hold;
}

bool HoldRepeat::act() {
    return action_ && action_();
}

void HoldRepeat::press() {
    held_ = false;
    auto button = button_.lock();
    if (!button || button->is_disabled()) return;
    if (!act()) return;
    // The action may have closed the page or disabled the button.
    if (!is_alive() || button->is_disabled()) return;
    held_ = true;
    wait_ = HOLD_START_DELAY;
}

void HoldRepeat::_process(double delta) {
    if (!held_) return;
    auto button = button_.lock();
    if (!button || button->is_disabled()) {
        held_ = false;
        return;
    }
    wait_ -= delta;
    // A small allowance, so that 21 frames of 1/60 s count as 0.35 s.
    if (wait_ > 1e-9) return;
    if (!act()) {
        held_ = false;
        return;
    }
    // The timer restarts in full and drops any overshoot: at 1/60 s a frame, 0.06 s means a repeat
    // on each fourth frame.
    wait_ = HOLD_REPEAT_INTERVAL;
}

FB_REGISTER_NODE(HoldRepeat);
