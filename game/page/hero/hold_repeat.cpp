#include "page/hero/hold_repeat.h"

#include <utility>

#include "engine/ui/button.h"

namespace {
// Frame times add up with rounding: a wait this close to 0 is over.
constexpr double WAIT_EPSILON = 1e-9;
}  // namespace

HoldRepeat::HoldRepeat() : fb::Node("HoldRepeat") {}

std::shared_ptr<HoldRepeat> HoldRepeat::attach(const std::shared_ptr<fb::BaseButton>& button,
                                               std::function<bool()> step) {
    auto repeat = std::make_shared<HoldRepeat>();
    if (!button) return repeat;
    repeat->button_ = fb::Ref<fb::BaseButton>(button);
    repeat->step_ = std::move(step);
    // Act at the press (this also makes the click sound come at the press).
    button->action_mode = fb::BaseButton::ActionMode::Press;
    button->add_child(repeat);
    auto* self = repeat.get();
    button->button_down.connect(repeat, [self] { self->on_down(); });
    button->button_up.connect(repeat, [self] { self->stop(); });
    return repeat;
}

bool HoldRepeat::button_usable() const {
    auto button = button_.lock();
    return button && !button->is_disabled() && button->is_inside_tree() && is_alive();
}

void HoldRepeat::on_down() {
    stop();
    if (!button_usable() || !step_) return;
    // The step may rebuild the list this button is in: keep ourselves alive.
    auto keep = self<HoldRepeat>();
    if (!step_()) return;
    if (!button_usable()) return;
    holding_ = true;
    skip_frame_ = true;
    wait_ = HOLD_START_DELAY;
    set_process(true);
}

void HoldRepeat::stop() {
    holding_ = false;
    skip_frame_ = false;
    set_process(false);
}

void HoldRepeat::_process(double delta) {
    if (!holding_) return;
    auto button = button_.lock();
    if (!button_usable() || !button->is_held()) {
        stop();
        return;
    }
    if (skip_frame_) {
        skip_frame_ = false;
        return;
    }
    wait_ -= delta;
    if (wait_ > WAIT_EPSILON) return;
    auto keep = self<HoldRepeat>();
    if (!step_ || !step_()) {
        stop();
        return;
    }
    if (!button_usable()) {
        stop();
        return;
    }
    wait_ = HOLD_REPEAT_INTERVAL;
}

void HoldRepeat::_exit_tree() {
    stop();
}
