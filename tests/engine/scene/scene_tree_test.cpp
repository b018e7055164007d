#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "engine/scene/tween.h"

namespace {

class Probe : public fb::Node {
  public:
    explicit Probe(std::string n, std::vector<std::string>* log = nullptr) : Node(std::move(n)), log_(log) {}
    void _enter_tree() override { note("enter"); }
    void _ready() override { note("ready"); }
    void _exit_tree() override { note("exit"); }
    void _process(double) override { note("process"); }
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
    panel->add_child(label);
    page->add_child(panel);
    label->add_to_group("game_events");
    tree.root()->add_child(page);
    EXPECT_EQ(log, (std::vector<std::string>{"页面:enter", "Panel:enter", "Label:enter", "Label:ready",
                                             "Panel:ready", "页面:ready"}));
    EXPECT_EQ(page->get_node("Panel/Label"), label);
    EXPECT_EQ(label->get_node("../../Panel"), panel);
    EXPECT_EQ(page->get_node("Panel/Missing"), nullptr);
    EXPECT_EQ(tree.get_nodes_in_group("game_events").size(), 1u);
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
    clicked.connect(n, [&, raw = n.get()] {
        raw->queue_free();
        // The node is still here for the rest of this handler.
        after_free_ran = raw->name() == "self" && !raw->is_alive();
    });
    n.reset();
    clicked.emit();
    EXPECT_TRUE(after_free_ran);
    EXPECT_FALSE(weak.expired());
    fb::Ref<fb::Node> ref(weak.lock());
    EXPECT_FALSE(ref.valid());
    tree.step(0.016);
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
    tree.set_scene(second);
    tree.step(0.016);
    EXPECT_EQ(tree.root()->child_count(), 2u);
    EXPECT_EQ(tree.root()->get_node("Game"), game);
    EXPECT_EQ(tree.root()->get_node("Main"), second);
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
    tw->tween_property(p, "value", 10.0, 1.0);
    tw->tween_interval(0.5);
    bool called = false;
    tw->tween_callback([&] { called = true; });
    tw->tween_property(p, "value", 0.0, 1.0).set_trans(fb::Trans::Quad).set_ease(fb::Ease::In);
    tree.step(0.25);
    EXPECT_DOUBLE_EQ(p->value, 2.5);
    tree.step(0.75);
    EXPECT_DOUBLE_EQ(p->value, 10.0);
    tree.step(0.5);
    EXPECT_TRUE(called);
    tree.step(0.5);
    EXPECT_DOUBLE_EQ(p->value, 10.0 - 10.0 * 0.25);  // quad-in at half time
    tree.step(0.5);
    EXPECT_DOUBLE_EQ(p->value, 0.0);
    EXPECT_EQ(tree.tween_count(), 0u);
}

TEST(Tween, ParallelStepsAndDeathWithNode) {
    fb::SceneTree tree;
    auto a = fb::Node::create<Probe>("a");
    auto b = fb::Node::create<Probe>("b");
    tree.root()->add_child(a);
    tree.root()->add_child(b);
    auto tw = a->create_tween();
    tw->set_parallel(true);
    tw->tween_property(a, "value", 4.0, 1.0);
    tw->tween_property(b, "value", 8.0, 2.0);
    tree.step(0.5);
    EXPECT_DOUBLE_EQ(a->value, 2.0);
    EXPECT_DOUBLE_EQ(b->value, 2.0);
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
    for (int i = 0; i < 10; ++i) tree.step(0.1);
    EXPECT_EQ(ticks, 3);
    auto owner = fb::Node::create<fb::Node>("owner");
    tree.root()->add_child(owner);
    int fired = 0;
    tree.create_timer(0.2)->timeout.connect([&] { ++fired; });
    tree.create_timer(0.2, owner)->timeout.connect([&] { fired += 10; });
    owner->queue_free();
    tree.step(0.1);
    tree.step(0.1);
    EXPECT_EQ(fired, 1);
}
