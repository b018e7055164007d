/*
 * Runs the frame loop over a node hierarchy. step() moves the clock on, then runs process
 * callbacks, timers, tweens, waits, deferred calls and frees in a fixed order. Each pass works on
 * a snapshot, since callbacks may add or remove entries; what they add to a list of timers or
 * tweens first runs in the next frame. Between frames, time_until_work() tells how long the loop
 * may rest and pass_idle_time() accounts for that rest.
 */
#include "engine/scene/scene_tree.h"

#include <algorithm>
#include <limits>

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/scene/timer.h"
#include "engine/scene/tween.h"

namespace fb {

namespace {
SceneTree*& current_tree() {
    static SceneTree* t = nullptr;
    return t;
}
}  // namespace

SceneTree::SceneTree() : root_(std::make_shared<Node>("root")) {
    // Trees nest like a stack: the newest is the running one, and its destructor hands the role
    // back to previous_.
    previous_ = current_tree();
    current_tree() = this;
    root_->propagate_enter(this);
}

SceneTree::~SceneTree() {
    // Coroutines still suspended are destroyed while the objects they hold exist.
    destroy_all_detached_tasks();
    tweens_.clear();
    timers_.clear();
    // Exit hooks run while the groups and the root still exist. Since this clears tree_
    // everywhere, remove_all_children() below only detaches and does not notify exit again.
    root_->propagate_exit();
    root_->mark_freed();
    root_->remove_all_children();
    if (current_tree() == this) current_tree() = previous_;
}

SceneTree* SceneTree::instance() {
    return current_tree();
}

void SceneTree::add_persistent_root(const std::shared_ptr<Node>& node) {
    if (!node) return;
    if (node->parent() != root_.get()) root_->add_child(node);
    persistent_.push_back(node);
}

bool SceneTree::is_persistent(const Node* node) const {
    for (auto& w : persistent_)
        if (auto p = w.lock(); p && p.get() == node) return true;
    return false;
}

std::shared_ptr<Node> SceneTree::get_persistent(const std::string& name) const {
    for (auto& w : persistent_)
        if (auto p = w.lock(); p && p->name() == name) return p;
    return nullptr;
}

void SceneTree::set_scene(const std::shared_ptr<Node>& scene) {
    auto kids = root_->children();
    // The old screen is only queued here, so it stays a root child beside the new one until
    // run_frees().
    for (auto& c : kids)
        if (!is_persistent(c.get())) c->queue_free();
    // With a null scene current_scene_ is left alone; being weak, it empties once the old screen
    // is destroyed.
    if (scene) {
        root_->add_child(scene);
        current_scene_ = scene;
    }
}

void SceneTree::call_deferred(std::function<void()> fn) {
    deferred_.push_back(std::move(fn));
}

void SceneTree::queue_delete(const std::shared_ptr<Node>& node) {
    free_queue_.push_back(node);
}

void SceneTree::register_group(const std::string& group, Node* node) {
    auto& v = groups_[group];
    // The list holds raw pointers, each once; propagate_exit() takes them out when a node leaves
    // the tree.
    if (std::find(v.begin(), v.end(), node) == v.end()) v.push_back(node);
}

void SceneTree::unregister_group(const std::string& group, Node* node) {
    if (auto* v = groups_.get_ptr(group)) v->erase(std::remove(v->begin(), v->end(), node), v->end());
}

// Returns owning pointers, so the caller may free nodes or change the group while it iterates.
std::vector<std::shared_ptr<Node>> SceneTree::get_nodes_in_group(const std::string& group) const {
    std::vector<std::shared_ptr<Node>> out;
    if (auto* v = groups_.get_ptr(group)) {
        for (Node* n : *v)
            if (n->is_alive()) out.push_back(std::static_pointer_cast<Node>(n->shared_from_this()));
    }
    return out;
}

void SceneTree::call_group(const std::string& group, const std::function<void(Node&)>& fn) {
    // Checked again because an earlier call may have queued a later member for deletion.
    for (auto& n : get_nodes_in_group(group))
        if (n->is_alive()) fn(*n);
}

std::shared_ptr<SceneTreeTimer> SceneTree::create_timer(double seconds,
                                                        const std::shared_ptr<Object>& owner) {
    auto t = std::make_shared<SceneTreeTimer>();
    t->time_left = seconds;
    if (owner) {
        t->has_owner = true;
        t->owner = owner;
    }
    timers_.push_back(t);
    return t;
}

std::shared_ptr<Tween> SceneTree::create_tween() {
    auto t = std::make_shared<Tween>();
    add_tween(t);
    return t;
}

void SceneTree::add_tween(const std::shared_ptr<Tween>& tween) {
    tweens_.push_back(tween);
}

void SceneTree::add_timer_node(const std::shared_ptr<Timer>& timer) {
    // Registering twice would advance the timer twice per frame.
    for (auto& w : timer_nodes_)
        if (w.lock() == timer) return;
    timer_nodes_.push_back(timer);
}

namespace {
// The topmost node is left out: Label in Panel under the root reads "/Panel/Label", and the root
// itself "/".
std::string node_path(const Node* n) {
    std::string path;
    for (; n && n->parent(); n = n->parent()) path = "/" + n->name() + path;
    return path.empty() ? "/" : path;
}

// Like collect_processing(), it starts below the root and descends through nodes that don't
// process. The two must select alike, or the loop would sleep through work or wake for none.
const Node* find_processing(const Node& n) {
    for (auto& c : n.children()) {
        if (c->is_processing() && c->is_alive()) return c.get();
        if (const Node* found = find_processing(*c)) return found;
    }
    return nullptr;
}

void list_processing(const Node& n, std::string& out) {
    for (auto& c : n.children()) {
        if (c->is_processing() && c->is_alive()) out += " processing:" + node_path(c.get());
        list_processing(*c, out);
    }
}
}  // namespace

double SceneTree::time_until_work() const {
    if (!deferred_.empty() || !free_queue_.empty()) return 0.0;
    for (auto& t : tweens_)
        if (t->is_running()) return 0.0;
    if (find_processing(*root_)) return 0.0;
    double next = next_wait_in();
    if (next <= 0.0) return 0.0;
    for (auto& t : timers_)
        if (!t->done) next = std::min(next, std::max(0.0, t->time_left));
    for (auto& w : timer_nodes_)
        if (auto t = w.lock(); t && t->is_alive() && !t->is_stopped())
            next = std::min(next, std::max(0.0, t->time_left()));
    if (frame_request_at_ >= 0.0) next = std::min(next, std::max(0.0, frame_request_at_ - time()));
    return next;
}

std::string SceneTree::awake_reasons() const {
    std::string out;
    std::size_t running = 0;
    for (auto& t : tweens_)
        if (t->is_running()) ++running;
    if (running) out += fmt(" tweens:%s", running);
    if (!deferred_.empty()) out += fmt(" deferred:%s", deferred_.size());
    if (!free_queue_.empty()) out += fmt(" frees:%s", free_queue_.size());
    list_processing(*root_, out);
    if (double w = next_wait_in(); w < std::numeric_limits<double>::infinity()) out += fmt(" wait:%s", w);
    for (auto& t : timers_)
        if (!t->done) out += fmt(" tree-timer:%s", t->time_left);
    for (auto& w : timer_nodes_)
        if (auto t = w.lock(); t && t->is_alive() && !t->is_stopped())
            out += fmt(" timer:%s(%s)", node_path(t.get()), t->time_left());
    if (frame_request_at_ >= 0.0) out += fmt(" frame-request:%s", frame_request_at_ - time());
    return out;
}

void SceneTree::pass_idle_time(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (!(seconds > 0.0)) return;
    pass_clock(seconds);
    // Nothing fires here. A timer with 0.3 left after 0.5 of rest stands at -0.2, and the next
    // step() emits its timeout.
    for (auto& t : timers_)
        if (!t->done) t->time_left -= seconds;
    for (auto& w : timer_nodes_)
        if (auto t = w.lock(); t && t->is_alive()) t->pass_time(seconds);
    idle_time_passed.emit(seconds);
}

void SceneTree::request_frame(double seconds) {
    double at = time() + std::max(0.0, seconds);
    // The earliest request wins: at time 10, asking for 0.5 and then 0.2 keeps 10.2, and a later
    // 1.0 changes nothing.
    if (frame_request_at_ < 0.0 || at < frame_request_at_) frame_request_at_ = at;
}

void SceneTree::collect_processing(Node* n, std::vector<std::shared_ptr<Node>>& out) {
    for (auto& c : n->children()) {
        if (c->is_processing() && c->is_alive()) out.push_back(c);
        if (c->child_count()) collect_processing(c.get(), out);
    }
}

void SceneTree::run_process() {
    // Reused between frames to save allocations. The shared_ptrs keep nodes alive during the
    // callbacks, and the final clear() lets go of them so that they don't outlive their frees.
    static thread_local std::vector<std::shared_ptr<Node>> list;
    list.clear();
    collect_processing(root_.get(), list);
    double dt = last_dt_;
    // Parents come before their children. A callback may free or detach a node further down the
    // list, hence the check before each call.
    for (auto& n : list)
        if (n->is_alive() && n->is_inside_tree()) n->_process(dt);
    list.clear();
}

void SceneTree::run_timers(double dt) {
    auto timers = timers_;
    for (auto& t : timers) {
        if (t->done) continue;
        if (t->has_owner) {
            auto o = t->owner.lock();
            // A timer whose owner is gone ends silently, without emitting timeout.
            if (!o || !o->is_alive()) {
                t->done = true;
                continue;
            }
        }
        t->time_left -= dt;
        // The tolerance absorbs rounding: 1.0 less ten steps of 0.1 leaves about 1e-16, which
        // would otherwise cost one more frame.
        if (t->time_left <= 1e-9) {
            // Set before emitting, so handlers already see the timer as finished.
            t->done = true;
            t->timeout.emit();
        }
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](auto& t) { return t->done; }),
                  timers_.end());

    auto nodes = timer_nodes_;
    for (auto& w : nodes)
        if (auto t = w.lock()) t->advance(dt);
    // Stopped timers drop out here, so one that starts again has to go through add_timer_node().
    timer_nodes_.erase(std::remove_if(timer_nodes_.begin(), timer_nodes_.end(),
                                      [](auto& w) {
                                          auto t = w.lock();
                                          return !t || !t->is_alive() || t->is_stopped();
                                      }),
                       timer_nodes_.end());
}

void SceneTree::run_tweens(double dt) {
    // The copy also keeps ended tweens alive, so the raw pointers in `ended` stay unique until the
    // erase below.
    auto list = tweens_;
    std::vector<Tween*> ended;
    for (auto& t : list)
        if (!t->step(dt)) ended.push_back(t.get());
    if (ended.empty()) return;
    tweens_.erase(std::remove_if(
                      tweens_.begin(), tweens_.end(),
                      [&](auto& t) { return std::find(ended.begin(), ended.end(), t.get()) != ended.end(); }),
                  tweens_.end());
}

void SceneTree::run_deferred() {
    // Calls deferred from a deferred call run in the same pass, with a bound.
    for (int round = 0; round < 64 && !deferred_.empty(); ++round) {
        auto calls = std::move(deferred_);
        // A moved-from vector has no guaranteed content; clearing it gives new calls an empty
        // list.
        deferred_.clear();
        for (auto& fn : calls) fn();
    }
}

void SceneTree::run_frees() {
    for (int round = 0; round < 64 && !free_queue_.empty(); ++round) {
        auto list = std::move(free_queue_);
        free_queue_.clear();
        for (auto& n : list) {
            // Flag the whole subtree before detaching it, so exit handlers already find it freed.
            n->mark_freed();
            if (Node* p = n->parent()) {
                p->remove_child(n.get());
            } else if (n->is_inside_tree()) {
                n->propagate_exit();
            }
        }
    }
}

void SceneTree::step(double dt) {
    if (dt < 0.0) dt = 0.0;
    last_dt_ = dt;
    advance_clock(dt);
    // Whoever still needs a frame after this one asks again.
    frame_request_at_ = -1.0;
    frame_started.emit(dt);
    run_process();
    run_timers(dt);
    run_tweens(dt);
    run_waits();
    run_deferred();
    // Last of the passes, so nodes queued anywhere in this frame stay in memory until its
    // callbacks are done; frame_finished then sees the tree without them.
    run_frees();
    frame_finished.emit();
}

}  // namespace fb
