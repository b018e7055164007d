/*
 * Hands out one clock per tree and period, and drives its listeners with a chain of single tree
 * timers. of() finds or makes the clock through a process-wide list that holds clocks weakly.
 * join() arms the first timer, tick() calls the listeners and arms the next one, and leave() drops
 * the timer with the last listener. A set timer_ means a tick is pending, which keeps a second
 * chain from starting.
 */
#include "engine/scene/shared_clock.h"

#include <algorithm>

#include "engine/scene/scene_tree.h"

namespace fb {

namespace {
struct Entry {
    SceneTree* tree;
    std::weak_ptr<Node> root;  // tells a later tree at the same address apart
    double period;
    std::weak_ptr<SharedClock> clock;
};
std::vector<Entry>& registry() {
    static std::vector<Entry> r;
    return r;
}
}  // namespace

std::shared_ptr<SharedClock> SharedClock::of(SceneTree& tree, double rate) {
    const double period = rate > 0.0 ? 1.0 / rate : 0.0;
    auto& r = registry();
    r.erase(std::remove_if(r.begin(), r.end(), [](const Entry& e) { return e.clock.expired(); }), r.end());
    const auto root = tree.root();
    // Exact comparison works because equal rates give the same division: a rate of 4 is 0.25 each
    // time. The two owner_before() tests compare ownership, so they still tell roots apart after
    // the old one has died.
    for (auto& e : r)
        if (e.tree == &tree && e.period == period && !e.root.owner_before(root) && !root.owner_before(e.root))
            if (auto c = e.clock.lock()) return c;
    auto clock = std::make_shared<SharedClock>(tree, period);
    r.push_back({&tree, root, period, clock});
    return clock;
}

std::uint64_t SharedClock::join(const std::shared_ptr<Object>& owner, std::function<void()> on_tick) {
    const std::uint64_t id = next_id_++;
    listeners_.push_back({id, owner, std::move(on_tick)});
    if (!timer_) arm(period_);
    return id;
}

void SharedClock::leave(std::uint64_t id) {
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [id](const Listener& l) { return l.id == id; }),
        listeners_.end());
    if (listeners_.empty() && timer_) {
        timer_->done = true;
        timer_.reset();
    }
}

void SharedClock::arm(double wait) {
    timer_ = tree_->create_timer(std::max(0.0, wait), shared_from_this());
    // Held weakly, since a strong capture would form a cycle of clock, timer and callback.
    std::weak_ptr<SharedClock> weak = std::static_pointer_cast<SharedClock>(shared_from_this());
    timer_->timeout.connect([weak] {
        if (auto c = weak.lock()) c->tick();
    });
}

void SharedClock::tick() {
    // What the tick came late by comes off the next wait.
    const double late = timer_ ? std::max(0.0, -timer_->time_left) : 0.0;
    // Cleared before the callbacks, so a join() made by one of them can arm the next timer itself.
    timer_.reset();
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                    [](const Listener& l) {
                                        auto o = l.owner.lock();
                                        return !o || !o->is_alive();
                                    }),
                     listeners_.end());
    // A listener may leave or join during the tick: the ones of the tick are
    // called from a copy, each only while it is still listening.
    const auto now = listeners_;
    for (const auto& l : now) {
        const bool still = std::any_of(listeners_.begin(), listeners_.end(),
                                       [&](const Listener& x) { return x.id == l.id; });
        if (still && l.on_tick) l.on_tick();
    }
    // With a period of 0.1, a tick 0.03 late waits 0.07. Lateness beyond a whole period gives a
    // wait of 0, so missed ticks are not replayed one by one.
    if (!listeners_.empty() && !timer_) arm(std::max(0.0, period_ - std::min(late, period_)));
}

}  // namespace fb
