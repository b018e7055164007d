/*
 * Counts a node's timer down by the frame time and emits timeout when it runs out. start() loads
 * the countdown and hands the node to a tree, and advance() does the counting from then on.
 */
#include "engine/scene/timer.h"

#include "engine/scene/scene_tree.h"

namespace fb {

void Timer::start(double seconds) {
    // A positive argument also replaces wait_time for later rounds; the default of -1 keeps the
    // stored one.
    if (seconds > 0.0) wait_time = seconds;
    left_ = wait_time;
    running_ = true;
    if (auto* t = tree() ? tree() : SceneTree::instance())
        t->add_timer_node(std::static_pointer_cast<Timer>(shared_from_this()));
}

void Timer::_ready() {
    if (autostart) start();
}

void Timer::advance(double dt) {
    if (!running_ || !is_alive()) return;
    left_ -= dt;
    if (left_ > 1e-9) return;
    if (one_shot) {
        // The state is settled before the emit, so a handler may call start() or stop() and have
        // it last.
        running_ = false;
    } else {
        // Overshoot carries over: a wait of 1.0 that ends at -0.2 restarts at 0.8. If a whole
        // period or more was missed, the count starts afresh, so one call emits at most once.
        left_ += wait_time;
        if (left_ <= 0.0) left_ = wait_time;
    }
    timeout.emit();
}

bool Timer::set_property(const std::string& key, const Variant& value) {
    if (key == "wait_time")
        wait_time = value.to_real();
    else if (key == "one_shot")
        one_shot = value.to_bool();
    else if (key == "autostart")
        autostart = value.to_bool();
    else
        return Node::set_property(key, value);
    return true;
}

Variant Timer::get_property(const std::string& key) const {
    if (key == "wait_time") return wait_time;
    if (key == "one_shot") return one_shot;
    if (key == "autostart") return autostart;
    return Node::get_property(key);
}

}  // namespace fb
