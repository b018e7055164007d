/*
 * Tests signal delivery: the order of handlers, changes made while an emit is running, and
 * connections tied to a receiver's life. Handlers write to a local log or counter, which the test
 * compares after each emit. Copying a signal's owner must not copy its listeners.
 */
#include <gtest/gtest.h>

#include "engine/core/signal.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

TEST(Signal, CallsInConnectionOrderAndHandlesChangesDuringEmit) {
    fb::Signal<int> sig;
    std::vector<std::string> log;
    // Declared ahead of the first handler, which captures it by reference before it is connected.
    fb::Connection second;
    sig.connect([&](int v) {
        log.push_back("a" + std::to_string(v));
        second.disconnect();  // removed during the emit: not called this time
        sig.connect([&](int w) { log.push_back("late" + std::to_string(w)); });
    });
    second = sig.connect([&](int v) { log.push_back("b" + std::to_string(v)); });
    sig.connect([&](int v) { log.push_back("c" + std::to_string(v)); }, fb::ConnectFlags::OneShot);
    sig.emit(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "c1"}));
    log.clear();
    sig.emit(2);
    // the one-shot is gone; "late" was added during the first emit
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "a2");
    EXPECT_EQ(log[1], "late2");
}

TEST(Signal, ConnectionEndsWhenReceivingNodeIsFreed) {
    fb::SceneTree tree;
    auto node = fb::Node::create<fb::Node>("receiver");
    tree.root()->add_child(node);
    fb::Signal<> sig;
    int calls = 0;
    auto c = sig.connect(node, [&] { ++calls; });
    sig.emit();
    // The test still holds `node`, so its shared_ptr does not expire; the signal has to go by the
    // queued state.
    node->queue_free();
    sig.emit();  // queued for freeing counts as gone
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(c.connected());
    tree.step(0.016);
    sig.emit();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sig.connection_count(), 0u);
}

TEST(Signal, CopiedRecordStartsWithoutConnections) {
    struct Rec {
        fb::Signal<int> changed;
    } a;
    int calls = 0;
    a.changed.connect([&](int) { ++calls; });
    Rec b = a;
    b.changed.emit(1);
    EXPECT_EQ(calls, 0);
    a.changed.emit(1);
    EXPECT_EQ(calls, 1);
}

TEST(Signal, ARecordsOwnIsAliveDoesNotEndItsConnections) {
    // A game record may mean something else by "alive" (a fallen hero).
    struct Fallen : fb::Object {
        // False for a living object: a signal that asked this method would drop the connection.
        bool is_alive() const { return false; }
    };
    auto owner = std::make_shared<Fallen>();
    EXPECT_FALSE(owner->is_alive());
    fb::Signal<> sig;
    int calls = 0;
    sig.connect(owner, [&] { ++calls; });
    sig.emit();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(fb::Ref<Fallen>(owner).valid());
}
