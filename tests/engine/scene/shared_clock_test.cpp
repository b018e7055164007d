#include "engine/scene/shared_clock.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/scene/scene_tree.h"

namespace {

constexpr double FOREVER = std::numeric_limits<double>::infinity();

// Counts the ticks it hears.
struct Counter : fb::Object {
    int ticks = 0;
};

}  // namespace

// Listeners share one clock of a rate; it ticks at that rate for all of them
// while any listens, and stops (the tree rests for ever) when the last leaves.
TEST(SharedClock, OneClockARateTicksForEveryListenerWhileAnyListens) {
    fb::SceneTree tree;
    auto clock = fb::SharedClock::of(tree, 10.0);
    EXPECT_EQ(fb::SharedClock::of(tree, 10.0), clock);
    EXPECT_NE(fb::SharedClock::of(tree, 12.0), clock);
    EXPECT_EQ(tree.time_until_work(), FOREVER);
    auto a = std::make_shared<Counter>(), b = std::make_shared<Counter>();
    const auto ida = clock->join(a, [&] { ++a->ticks; });
    tree.step(0.05);
    const auto idb = clock->join(b, [&] { ++b->ticks; });
    EXPECT_NEAR(tree.time_until_work(), 0.05, 1e-9) << "the second listener waits for the same tick";
    for (int i = 0; i < 60; ++i) tree.step(1.0 / 60.0);
    EXPECT_EQ(a->ticks, 10);
    EXPECT_EQ(b->ticks, 10);
    clock->leave(ida);
    tree.step(0.1);
    EXPECT_EQ(a->ticks, 10);
    EXPECT_EQ(b->ticks, 11);
    clock->leave(idb);
    EXPECT_EQ(tree.time_until_work(), FOREVER);
}

// A late tick (a long frame, or idle time the window slept through) takes
// its lateness off the next wait, so the rate holds; a listener that dies is
// dropped, and one that leaves during a tick is not called in it.
TEST(SharedClock, KeepsItsRateThroughLateTicksAndDropsListenersThatGo) {
    fb::SceneTree tree;
    auto clock = fb::SharedClock::of(tree, 10.0);
    std::vector<double> at;
    double now = 0.0;
    auto a = std::make_shared<Counter>();
    clock->join(a, [&] { at.push_back(now); });
    auto advance = [&](double dt) {
        now += dt;
        tree.step(dt);
    };
    advance(0.13);  // 0.03 late
    EXPECT_NEAR(tree.time_until_work(), 0.07, 1e-9);
    tree.pass_idle_time(0.06);
    now += 0.06;
    advance(0.01);
    ASSERT_EQ(at.size(), 2u);
    EXPECT_NEAR(at[1], 0.2, 1e-9);

    auto b = std::make_shared<Counter>(), c = std::make_shared<Counter>();
    std::uint64_t idc = 0;
    clock->join(b, [&] {
        ++b->ticks;
        clock->leave(idc);
    });
    idc = clock->join(c, [&] { ++c->ticks; });
    a.reset();
    advance(0.1);
    EXPECT_EQ(at.size(), 2u) << "a listener that is gone hears nothing";
    EXPECT_EQ(b->ticks, 1);
    EXPECT_EQ(c->ticks, 0) << "left during the tick, before its turn";
    EXPECT_EQ(clock->listener_count(), 1u);
}
