#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/scene/node.h"

namespace fb {

class Tween;
class Timer;

// A one-shot timer of the tree (create_timer); it dies with its owner.
class SceneTreeTimer : public Object {
  public:
    std::string class_name() const override { return "SceneTreeTimer"; }
    double time_left = 0.0;
    bool has_owner = false;
    std::weak_ptr<Object> owner;
    bool done = false;
    Signal<> timeout;
};

// The scene tree: one root, persistent roots that a screen change never
// removes, and the frame clock. step(dt) runs exactly one frame: queued
// input, process callbacks, timers, tweens, coroutine waits, deferred calls
// and finally the frees of the frame.
class SceneTree : public Scheduler {
  public:
    SceneTree();
    ~SceneTree() override;

    // The tree that is running (the last one made that still exists).
    static SceneTree* instance();

    std::shared_ptr<Node> root() const { return root_; }

    // A root child that set_scene never frees, reachable by its name.
    void add_persistent_root(const std::shared_ptr<Node>& node);
    bool is_persistent(const Node* node) const;
    std::shared_ptr<Node> get_persistent(const std::string& name) const;

    // Frees every root child that is not persistent and adds `scene` as the
    // current screen.
    void set_scene(const std::shared_ptr<Node>& scene);
    std::shared_ptr<Node> current_scene() const { return current_scene_.lock(); }

    void step(double dt);

    // Runs `fn` at the end of the current frame (before the frees).
    void call_deferred(std::function<void()> fn);

    std::vector<std::shared_ptr<Node>> get_nodes_in_group(const std::string& group) const;
    void call_group(const std::string& group, const std::function<void(Node&)>& fn);

    // A one-shot timer; with an owner, it dies with the owner.
    std::shared_ptr<SceneTreeTimer> create_timer(double seconds,
                                                 const std::shared_ptr<Object>& owner = nullptr);
    // An unbound tween (bind one to a node with Node::create_tween).
    std::shared_ptr<Tween> create_tween();

    // Input and other per-frame work that runs first in a frame.
    Signal<double> frame_started;
    // Every node that enters the tree, anywhere, right after its own enter notification.
    Signal<Node*> node_added;
    // After the frees: drawing hooks here.
    Signal<> frame_finished;

    // The player or the system asks the game to stop or to go to the
    // background (the window's close, SIGTERM or SIGINT, a phone's pause):
    // emitted between frames, before the process ends or is suspended, so
    // what is worth keeping can be saved.
    Signal<> close_requested;

    void quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    // Used by nodes.
    void queue_delete(const std::shared_ptr<Node>& node);
    void register_group(const std::string& group, Node* node);
    void unregister_group(const std::string& group, Node* node);
    void add_tween(const std::shared_ptr<Tween>& tween);
    void add_timer_node(const std::shared_ptr<Timer>& timer);

    std::size_t tween_count() const { return tweens_.size(); }

    // The rest condition of the window loop: seconds until the tree has work
    // of its own. 0 when the next frame has some (a node processes, a tween
    // runs, a wait looks every frame, calls or frees are queued, a frame was
    // asked for: by a layout still settling, a hover picked anew); the time
    // left on the earliest timer, timed wait or frame request; infinity when
    // only input can change what is shown. The loop draws no frame and sleeps
    // that long (or until input arrives).
    double time_until_work() const;
    // Nothing to do in the next frame: the loop sleeps.
    bool is_at_rest() const { return time_until_work() > 0.0; }
    bool is_animating() const { return !is_at_rest(); }
    // What keeps the tree awake, for a message: node paths and counts.
    std::string awake_reasons() const;

    // Time that passed while the window rested (no frame ran): the clock,
    // the timers and timed waits move on, nothing runs; what comes due runs in
    // the next step.
    void pass_idle_time(double seconds);
    Signal<double> idle_time_passed;

    // Asks for a frame `seconds` from now (0: the next one) for work that is
    // not in the tree (input waiting, a tooltip's delay). A request holds
    // until the first frame after it was made; ask again to keep it.
    void request_frame(double seconds = 0.0);

  private:
    void run_process();
    void run_timers(double dt);
    void run_tweens(double dt);
    void run_deferred();
    void run_frees();
    void collect_processing(Node* n, std::vector<std::shared_ptr<Node>>& out);

    std::shared_ptr<Node> root_;
    std::vector<std::weak_ptr<Node>> persistent_;
    std::weak_ptr<Node> current_scene_;
    std::vector<std::function<void()>> deferred_;
    std::vector<std::shared_ptr<Node>> free_queue_;
    OrderedMap<std::string, std::vector<Node*>> groups_;
    std::vector<std::shared_ptr<SceneTreeTimer>> timers_;
    std::vector<std::weak_ptr<Timer>> timer_nodes_;
    std::vector<std::shared_ptr<Tween>> tweens_;
    SceneTree* previous_ = nullptr;
    bool quit_requested_ = false;
    double last_dt_ = 0.0;
    double frame_request_at_ = -1.0;  // scheduler time; <0: none
};

}  // namespace fb
