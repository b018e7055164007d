/*
 * Checks how coroutine tasks start, wait, finish and die against a scene tree stepped by hand. The
 * coroutines write into logs and flags owned by the test body, so a test can read their progress
 * between calls to emit and step. Signal waits resume inside emit, while frame, time and condition
 * waits resume inside tree.step. Suspended coroutines hold references into the test, so those
 * locals have to outlive them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

namespace {

fb::Task<int> add_after_signal(fb::Signal<int, std::string>& sig, std::vector<std::string>& log) {
    log.push_back("start");
    auto [n, text] = co_await fb::wait_for(sig);
    log.push_back("got " + text);
    co_return n + 1;
}

fb::Task<> outer(fb::Signal<int, std::string>& sig, std::vector<std::string>& log, int& out) {
    out = co_await add_after_signal(sig, log);
    log.push_back("outer done");
}

fb::Task<> frames(std::vector<std::string>& log) {
    log.push_back("f0");
    co_await fb::next_frame();
    log.push_back("f1");
    co_await fb::wait_seconds(0.5);
    log.push_back("t0.5");
}

}  // namespace

TEST(Task, StartsEagerlyAndResumesInsideEmit) {
    fb::SceneTree tree;
    fb::Signal<int, std::string> sig;
    std::vector<std::string> log;
    int out = 0;
    // Tasks start eagerly, so both coroutines have run up to wait_for before detach is reached.
    // The later emit(41, "x") carries its value back through both: n + 1 = 42 lands in out before
    // emit returns.
    outer(sig, log, out).detach();
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    log.push_back("before emit");
    sig.emit(41, "x");
    log.push_back("after emit");
    EXPECT_EQ(out, 42);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "before emit", "got x", "outer done", "after emit"}));
    EXPECT_EQ(fb::detached_task_count(), 0u);
}

TEST(Task, FrameAndTimeWaitsResumeInLaterFrames) {
    fb::SceneTree tree;
    std::vector<std::string> log;
    frames(log).detach();
    EXPECT_EQ(log.size(), 1u);
    tree.step(0.1);
    EXPECT_EQ(log.back(), "f1");
    for (int i = 0; i < 4; ++i) tree.step(0.1);
    EXPECT_EQ(log.back(), "f1");  // 0.4 s since the wait began
    tree.step(0.1);
    EXPECT_EQ(log.back(), "t0.5");
}

TEST(Task, BoundTaskIsDestroyedWhenItsNodeIsFreed) {
    fb::SceneTree tree;
    auto node = fb::Node::create<fb::Node>("page");
    tree.root()->add_child(node);
    fb::Signal<> sig;
    bool resumed = false;
    struct Guard {
        bool* destroyed;
        ~Guard() { *destroyed = true; }
    };
    bool destroyed = false;
    auto task = [](fb::Signal<>& s, bool& r, bool& d) -> fb::Task<> {
        // Lives in the coroutine's frame, so its destructor reports that the frame was destroyed
        // even though the body never got past the wait.
        Guard g{&d};
        co_await fb::wait_for(s);
        r = true;
    };
    fb::spawn(node, task(sig, resumed, destroyed));
    node->queue_free();
    sig.emit();
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(sig.connection_count(), 0u);
}

TEST(Task, ExceptionOfDetachedTaskIsLogged) {
    fb::SceneTree tree;
    std::vector<std::string> errors;
    int id = fb::log::add_listener([&](fb::log::Level l, const std::string& s) {
        if (l == fb::log::Level::Error) errors.push_back(s);
    });
    fb::log::set_stderr_enabled(false);
    auto t = []() -> fb::Task<> {
        co_await fb::next_frame();
        throw std::runtime_error("boom");
    };
    t().detach();
    tree.step(0.016);
    fb::log::set_stderr_enabled(true);
    fb::log::remove_listener(id);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
}

TEST(Task, AwaitedExceptionPropagatesAndConditionWaitPolls) {
    fb::SceneTree tree;
    int counter = 0;
    bool caught = false;
    auto inner = []() -> fb::Task<int> {
        co_await fb::next_frame();
        throw std::runtime_error("inner");
        co_return 1;
    };
    // Captures by reference, so the closure must outlive the coroutine, which the named variable
    // ensures. Steps 1 and 2 find counter too low; step 3 passes the wait and starts inner, which
    // waits a frame itself, so the throw arrives in step 4.
    auto outer_task = [&]() -> fb::Task<> {
        co_await fb::wait_until([&] { return counter >= 3; });
        try {
            co_await inner();
        } catch (const std::exception&) {
            caught = true;
        }
    };
    outer_task().detach();
    for (int i = 0; i < 3; ++i) {
        ++counter;
        tree.step(0.01);
    }
    EXPECT_FALSE(caught);
    tree.step(0.01);
    EXPECT_TRUE(caught);
}

TEST(Task, SuspendedTasksAreDestroyedWithTheTree) {
    // Declared outside the tree's scope so that its connections can still be counted once the tree
    // is gone.
    fb::Signal<> never;
    {
        fb::SceneTree tree;
        auto t = [](fb::Signal<>& s) -> fb::Task<> { co_await fb::wait_for(s); };
        t(never).detach();
        EXPECT_EQ(fb::detached_task_count(), 1u);
    }
    EXPECT_EQ(fb::detached_task_count(), 0u);
    EXPECT_EQ(never.connection_count(), 0u);
}
