#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace fb {

class Node;
class SceneTree;
class SceneTreeTimer;

// One clock for every looping animation of a rate in a tree: all of them
// step on the same tick, so a screen full of them wakes once a tick instead
// of once for each. The clock runs only while something listens, and keeps
// its rate exactly (a late tick shortens the wait for the next).
class SharedClock : public Object {
  public:
    std::string class_name() const override { return "SharedClock"; }

    // The clock of `rate` ticks a second of that tree, made on first use; it
    // lasts while someone holds it.
    static std::shared_ptr<SharedClock> of(SceneTree& tree, double rate);

    double period() const { return period_; }
    // Calls `on_tick` at every tick while `owner` lives, until left; returns
    // the listener's id.
    std::uint64_t join(const std::shared_ptr<Object>& owner, std::function<void()> on_tick);
    void leave(std::uint64_t id);
    std::size_t listener_count() const { return listeners_.size(); }

    SharedClock(SceneTree& tree, double period) : tree_(&tree), period_(period) {}

  private:
    struct Listener {
        std::uint64_t id;
        std::weak_ptr<Object> owner;
        std::function<void()> on_tick;
    };
    void arm(double wait);
    void tick();

    SceneTree* tree_;
    double period_;
    std::vector<Listener> listeners_;
    std::uint64_t next_id_ = 1;
    std::shared_ptr<SceneTreeTimer> timer_;
};

}  // namespace fb
