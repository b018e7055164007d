/*
 * Checks the scene tree, tweens, timers and coroutine waits on a clock that moves only when a test
 * calls step(dt) or pass_idle_time(), so expected values are exact sums of the steps taken. Each
 * test builds its own tree and looks at log entries, flags, counters or property values between
 * steps. The later tests ask time_until_work() after each change, to show which kinds of pending
 * work keep the tree from resting.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/task.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "engine/scene/tween.h"

namespace {

class Probe : public fb::Node {
  public:
    // The log is borrowed and may be null, which turns recording off; a log that is given must
    // live at least as long as the node can still be notified.
    explicit Probe(std::string n, std::vector<std::string>* log = nullptr) : Node(std::move(n)), log_(log) {}
    void _enter_tree() override { note("enter"); }
    void _ready() override { note("ready"); }
    void _exit_tree() override { note("exit"); }
    void _process(double) override { note("process"); }
    // Taking "value" here lets tween_property() drive a plain member by name; other names fall
    // through to Node.
    bool set_property(const std::string& k, const fb::Variant& v) override {
        if (k == "value") {
            value = v.to_real();
            return true;
        }
        return Node::set_property(k, v);
    }
    fb::Variant get_property(const std::string& k) const override {
        if (k == "value") return value;
        return Node::get_property(k);
    }
    double value = 0.0;

  private:
    void note(const std::string& what) {
        if (log_) log_->push_back(name() + ":" + what);
    }
    std::vector<std::string>* log_;
};

}  // namespace

TEST(SceneTree, PathsGroupsAndNotificationOrder) {
    std::vector<std::string> log;  // outlives the tree, which notifies exits
    fb::SceneTree tree;
    auto page = fb::Node::create<Probe>("页面", &log);
    auto panel = fb::Node::create<Probe>("Panel", &log);
    auto label = fb::Node::create<Probe>("Label", &log);
    // The branch is put together before it joins the tree, so the single add_child() on the root
    // sets off the whole sequence: enter runs parent first, ready runs children first.
    panel->add_child(label);
    page->add_child(panel);
    // Joined while the label is still outside the tree; the group lookup finds it once its branch
    // is attached.
    label->add_to_group("game_events");
    tree.root()->add_child(page);
    EXPECT_EQ(log, (std::vector<std::string>{"页面:enter", "Panel:enter", "Label:enter", "Label:ready",
                                             "Panel:ready", "页面:ready"}));
    EXPECT_EQ(page->get_node("Panel/Label"), label);
    // Climbs from Label to Panel, then to the page, and goes down to Panel again.
    EXPECT_EQ(label->get_node("../../Panel"), panel);
    EXPECT_EQ(page->get_node("Panel/Missing"), nullptr);
    EXPECT_EQ(tree.get_nodes_in_group("game_events").size(), 1u);
    // Only Panel is removed by name, but Label leaves the tree with it, and the group lookup
    // counts nodes in the tree.
    page->remove_child(panel.get());
    EXPECT_TRUE(tree.get_nodes_in_group("game_events").empty());
    EXPECT_TRUE(label->is_alive());  // removed, not freed
}

TEST(SceneTree, NodeFreedAtEndOfFrameWhileItsHandlerRuns) {
    fb::SceneTree tree;
    auto n = fb::Node::create<Probe>("self");
    tree.root()->add_child(n);
    fb::Signal<> clicked;
    std::weak_ptr<fb::Node> weak = n;
    bool after_free_ran = false;
    // The handler captures a raw pointer because a captured shared_ptr would itself keep the node
    // alive, and the weak pointer could not expire.
    clicked.connect(n, [&, raw = n.get()] {
        raw->queue_free();
        // The node is still here for the rest of this handler.
        after_free_ran = raw->name() == "self" && !raw->is_alive();
    });
    // Gives up the test's own reference, so the node's life now hangs on the tree.
    n.reset();
    clicked.emit();
    EXPECT_TRUE(after_free_ran);
    // Between queue_free() and the end of the frame the object still exists but no longer counts
    // as alive: lock() succeeds while valid() is false.
    EXPECT_FALSE(weak.expired());
    fb::Ref<fb::Node> ref(weak.lock());
    EXPECT_FALSE(ref.valid());
    tree.step(0.016);
    // The Ref is still in scope here, so this also shows that a Ref does not own its node.
    EXPECT_TRUE(weak.expired());
}

TEST(SceneTree, PersistentRootsSurviveSetScene) {
    fb::SceneTree tree;
    auto game = fb::Node::create<fb::Node>("Game");
    tree.add_persistent_root(game);
    auto first = fb::Node::create<fb::Node>("Title");
    tree.set_scene(first);
    auto dialog = fb::Node::create<fb::Node>("Dialog");
    tree.root()->add_child(dialog);  // a page on top of the screen
    auto second = fb::Node::create<fb::Node>("Main");
    // Replaces the screen and also drops Dialog, which hangs on the root beside it; Game stays
    // because it was added as a persistent root.
    tree.set_scene(second);
    tree.step(0.016);
    EXPECT_EQ(tree.root()->child_count(), 2u);
    EXPECT_EQ(tree.root()->get_node("Game"), game);
    EXPECT_EQ(tree.root()->get_node("Main"), second);
    // The test still holds both pointers, so is_alive() can be asked of nodes the tree has given
    // up.
    EXPECT_FALSE(first->is_alive());
    EXPECT_FALSE(dialog->is_alive());
    EXPECT_EQ(tree.get_persistent("Game"), game);
}

TEST(SceneTree, DeferredCallsRunBeforeFrees) {
    fb::SceneTree tree;
    auto n = fb::Node::create<fb::Node>("n");
    tree.root()->add_child(n);
    std::vector<std::string> order;
    n->tree_exiting.connect([&] { order.push_back("exit"); });
    // The free is queued before the deferred call, so the expected order can only come from the
    // phases of step(), not from the order of queueing.
    n->queue_free();
    tree.call_deferred([&] { order.push_back("deferred"); });
    tree.step(0.016);
    EXPECT_EQ(order, (std::vector<std::string>{"deferred", "exit"}));
}

TEST(Tween, ValuesAtExactTimesUnderTheFakeClock) {
    fb::SceneTree tree;
    auto p = fb::Node::create<Probe>("p");
    tree.root()->add_child(p);
    auto tw = p->create_tween();
    // Steps run one after another: 0 to 1 s up to 10, then a wait until 1.5 s, the callback, and
    // 1.5 to 2.5 s back to 0. The step sizes are multiples of 0.25, which doubles hold exactly, so
    // each boundary is hit without rounding.
    tw->tween_property(p, "value", 10.0, 1.0);
    tw->tween_interval(0.5);
    bool called = false;
    tw->tween_callback([&] { called = true; });
    tw->tween_property(p, "value", 0.0, 1.0).set_trans(fb::Trans::Quad).set_ease(fb::Ease::In);
    tree.step(0.25);
    EXPECT_DOUBLE_EQ(p->value, 2.5);
    tree.step(0.75);
    EXPECT_DOUBLE_EQ(p->value, 10.0);
    // Total time is now 1.5 s, the exact end of the interval; the callback runs in this same step,
    // not one later.
    tree.step(0.5);
    EXPECT_TRUE(called);
    tree.step(0.5);
    // Progress 0.5 squared is 0.25, so a quarter of the way from 10 to 0 is done: 7.5.
    EXPECT_DOUBLE_EQ(p->value, 10.0 - 10.0 * 0.25);  // quad-in at half time
    tree.step(0.5);
    EXPECT_DOUBLE_EQ(p->value, 0.0);
    // A finished tween leaves the tree's count although its node lives on.
    EXPECT_EQ(tree.tween_count(), 0u);
}

TEST(Tween, ParallelStepsAndDeathWithNode) {
    fb::SceneTree tree;
    auto a = fb::Node::create<Probe>("a");
    auto b = fb::Node::create<Probe>("b");
    tree.root()->add_child(a);
    tree.root()->add_child(b);
    auto tw = a->create_tween();
    // Without this the second property would wait for the first. Together, after 0.5 s, a is at 4
    // * 0.5 = 2 and b at 8 * 0.25 = 2.
    tw->set_parallel(true);
    tw->tween_property(a, "value", 4.0, 1.0);
    tw->tween_property(b, "value", 8.0, 2.0);
    tree.step(0.5);
    EXPECT_DOUBLE_EQ(a->value, 2.0);
    EXPECT_DOUBLE_EQ(b->value, 2.0);
    // The tween belongs to a, which created it, so it ends for b too; had it run on, b would be at
    // 4 after the next step.
    a->queue_free();
    tree.step(0.5);
    EXPECT_DOUBLE_EQ(b->value, 2.0);  // the tween died with its node
}

TEST(Timer, OneShotRepeatingAndTreeTimers) {
    fb::SceneTree tree;
    auto t = fb::Node::create<fb::Timer>();
    t->wait_time = 0.3;
    tree.root()->add_child(t);
    int ticks = 0;
    t->timeout.connect([&] { ++ticks; });
    t->start();
    // One second in steps of 0.1 with a wait of 0.3 gives timeouts near 0.3, 0.6 and 0.9: three
    // ticks, since the timer repeats unless one_shot is set.
    for (int i = 0; i < 10; ++i) tree.step(0.1);
    EXPECT_EQ(ticks, 3);
    auto owner = fb::Node::create<fb::Node>("owner");
    tree.root()->add_child(owner);
    int fired = 0;
    tree.create_timer(0.2)->timeout.connect([&] { ++fired; });
    // Adds 10 instead of 1, so the sum tells which timer fired: 1 means only the timer without an
    // owner, 11 would mean both.
    tree.create_timer(0.2, owner)->timeout.connect([&] { fired += 10; });
    owner->queue_free();
    tree.step(0.1);
    tree.step(0.1);
    EXPECT_EQ(fired, 1);
}

namespace {
constexpr double FOREVER = std::numeric_limits<double>::infinity();
}  // namespace

// The window loop sleeps while time_until_work() is above 0: for ever on an
// idle tree, until the earliest timer or timed wait otherwise, and not at all
// while anything works every frame.
TEST(SceneTree, RestConditionFollowsEveryKindOfPendingWork) {
    fb::SceneTree tree;
    EXPECT_EQ(tree.time_until_work(), FOREVER);

    auto node = std::make_shared<Probe>("P");
    tree.root()->add_child(node);
    node->set_process(true);
    EXPECT_EQ(tree.time_until_work(), 0.0);
    node->set_process(false);
    EXPECT_TRUE(tree.is_at_rest());

    auto t = tree.create_timer(2.0);
    auto timer = std::make_shared<fb::Timer>();
    tree.root()->add_child(timer);
    timer->start(0.5);
    // The nearest deadline wins: 0.5 from the node timer against 2.0 from the tree timer.
    EXPECT_DOUBLE_EQ(tree.time_until_work(), 0.5);
    timer->stop();
    tree.step(0.25);
    EXPECT_DOUBLE_EQ(tree.time_until_work(), 1.75);

    // Shortens the wait from 1.75 to 0.5. The next step uses the request up even though only 0.1
    // passes, so the answer returns to the timer's 1.75 - 0.1 = 1.65 and not to 0.4.
    tree.request_frame(0.5);
    EXPECT_DOUBLE_EQ(tree.time_until_work(), 0.5);
    tree.step(0.1);  // a request holds for one frame only
    EXPECT_DOUBLE_EQ(tree.time_until_work(), 1.65);

    auto tween = node->create_tween();
    tween->tween_property(node, "value", 1.0, 1.0);
    EXPECT_EQ(tree.time_until_work(), 0.0);
    tween->pause();
    // The tree timer is still pending here, so being at rest does not mean waiting for ever, only
    // that no work is due each frame.
    EXPECT_TRUE(tree.is_at_rest()) << "a paused tween moves nothing";
    tween->kill();

    tree.queue_delete(std::make_shared<fb::Node>());
    EXPECT_EQ(tree.time_until_work(), 0.0);
    // A step of zero length clears the queued work without moving the timer.
    tree.step(0.0);
    tree.call_deferred([] {});
    EXPECT_EQ(tree.time_until_work(), 0.0);
    tree.step(0.0);
    // Retires the tree timer before its time is up; the next step drops it and leaves nothing to
    // wait for.
    t->done = true;
    tree.step(0.0);
    EXPECT_EQ(tree.time_until_work(), FOREVER);
}

TEST(SceneTree, RestConditionSeesCoroutineWaits) {
    fb::SceneTree tree;
    bool timed = false, polled = false, framed = false;
    // The coroutine lambdas are named because their captures live in the closure object, not in
    // the coroutine; a temporary closure would be gone by the time the task resumes.
    auto wait_timed = [&]() -> fb::Task<> {
        co_await fb::wait_seconds(1.5);
        timed = true;
    };
    fb::spawn(wait_timed());
    // The wait counts as soon as spawn() returns, without a step in between.
    EXPECT_DOUBLE_EQ(tree.time_until_work(), 1.5);
    auto wait_frame = [&]() -> fb::Task<> {
        co_await fb::next_frame();
        framed = true;
    };
    fb::spawn(wait_frame());
    EXPECT_EQ(tree.time_until_work(), 0.0);
    tree.step(0.1);
    EXPECT_TRUE(framed);
    EXPECT_DOUBLE_EQ(tree.time_until_work(), 1.4);
    bool open = false;
    auto wait_cond = [&]() -> fb::Task<> {
        co_await fb::wait_until([&] { return open; });
        polled = true;
    };
    fb::spawn(wait_cond());
    EXPECT_EQ(tree.time_until_work(), 0.0) << "a condition is looked at every frame";
    open = true;
    tree.step(0.1);
    EXPECT_TRUE(polled);
    // A task waiting on a signal waits for an event: the tree rests.
    fb::Signal<> never;
    auto wait_signal = [&]() -> fb::Task<> { co_await fb::wait_for(never); };
    fb::spawn(wait_signal());
    EXPECT_DOUBLE_EQ(tree.time_until_work(), 1.3);
    // Uses up the remaining 1.3 s, yet the task resumes only in the following step.
    tree.pass_idle_time(1.3);
    EXPECT_FALSE(timed);
    tree.step(1.0 / 60.0);
    EXPECT_TRUE(timed);
    EXPECT_EQ(tree.time_until_work(), FOREVER);
    // The task waiting on the signal is still suspended; it is destroyed while the signal and
    // closure it refers to are in scope.
    fb::destroy_all_detached_tasks();
}

// Time that passes while the window rests moves timers on without running a
// frame; what comes due fires in the next step, not before.
TEST(SceneTree, IdleTimeMovesTimersOnWithoutAFrame) {
    fb::SceneTree tree;
    auto timer = std::make_shared<fb::Timer>();
    tree.root()->add_child(timer);
    int node_fired = 0, tree_fired = 0;
    // A repeating timer would start its next wait after firing, and the final check for an idle
    // tree would not hold.
    timer->one_shot = true;
    timer->timeout.connect([&] { ++node_fired; });
    timer->start(0.35);
    auto t = tree.create_timer(0.5);
    t->timeout.connect([&] { ++tree_fired; });
    double passed = 0.0;
    tree.idle_time_passed.connect([&](double s) { passed += s; });
    const auto frame = tree.frame();
    // Stops 0.01 short of the node timer's 0.35, so the next step of about 0.0167 carries it over
    // while the tree timer, at about 0.357 of 0.5, keeps waiting.
    tree.pass_idle_time(0.34);
    EXPECT_EQ(tree.frame(), frame);
    EXPECT_DOUBLE_EQ(passed, 0.34);
    EXPECT_NEAR(tree.time_until_work(), 0.01, 1e-9);
    EXPECT_EQ(node_fired, 0);
    tree.step(1.0 / 60.0);
    EXPECT_EQ(node_fired, 1);
    EXPECT_EQ(tree_fired, 0);
    // Goes far beyond the 0.5 deadline, but the timeout still waits for a step and then comes
    // once.
    tree.pass_idle_time(1.0);
    EXPECT_EQ(tree_fired, 0);
    tree.step(1.0 / 60.0);
    EXPECT_EQ(tree_fired, 1);
    EXPECT_EQ(tree.time_until_work(), FOREVER);
}
