#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace fb {

class Node;

enum class Trans { Linear, Sine, Quad, Cubic, Back };
enum class Ease { In, Out, InOut };

// Eased progress for t in [0,1].
double ease(double t, Trans trans, Ease e);
// Interpolates reals, integers (as reals), Vector2 and Color.
Variant interpolate(const Variant& from, const Variant& to, double t);

// One step of a tween: a property or method interpolation, an interval or a
// callback. Setters return the tweener for chaining.
class Tweener {
  public:
    Tweener& set_trans(Trans t) {
        trans = t;
        return *this;
    }
    Tweener& set_ease(Ease e) {
        ease_ = e;
        return *this;
    }
    Tweener& set_delay(double d) {
        delay = d;
        return *this;
    }
    Tweener& from(const Variant& v) {
        from_value = v;
        has_from = true;
        return *this;
    }
    Tweener& as_relative() {
        relative = true;
        return *this;
    }

    enum class Kind { Property, Method, Interval, Callback };
    Kind kind = Kind::Interval;
    std::weak_ptr<Node> target;
    std::string property;
    std::function<void(const Variant&)> method;
    std::function<void()> callback;
    Variant from_value;
    Variant to_value;
    bool has_from = false;
    bool relative = false;
    double duration = 0.0;
    double delay = 0.0;
    Trans trans = Trans::Linear;
    Ease ease_ = Ease::InOut;

    // Run state.
    double elapsed = 0.0;
    bool started = false;
    bool finished = false;
    Variant start_value;
};

// Sequential steps by default; set_parallel(true) or parallel() makes the next
// step run beside the previous one. A tween bound to a node dies with it.
class Tween : public Object {
  public:
    std::string class_name() const override { return "Tween"; }

    Tweener& tween_property(const std::shared_ptr<Node>& node, const std::string& property, const Variant& to,
                            double duration);
    Tweener& tween_method(std::function<void(const Variant&)> fn, const Variant& from, const Variant& to,
                          double duration);
    Tweener& tween_interval(double seconds);
    Tweener& tween_callback(std::function<void()> fn);

    Tween& set_parallel(bool on = true) {
        parallel_default_ = on;
        return *this;
    }
    Tween& parallel() {
        next_parallel_ = true;
        return *this;
    }
    Tween& chain() {
        next_parallel_ = false;
        next_chain_ = true;
        return *this;
    }
    Tween& set_loops(int loops) {
        loops_ = loops;
        return *this;
    }  // 0: for ever
    Tween& set_trans(Trans t) {
        default_trans_ = t;
        return *this;
    }
    Tween& set_ease(Ease e) {
        default_ease_ = e;
        return *this;
    }
    Tween& set_speed_scale(double s) {
        speed_ = s;
        return *this;
    }

    void kill() { killed_ = true; }
    void stop();  // back to the start, paused
    void play() { paused_ = false; }
    void pause() { paused_ = true; }
    void restart();  // from the first step
    bool is_running() const { return !killed_ && !paused_ && !done_; }
    bool is_valid() const { return !killed_ && !done_; }

    void bind_node(const std::shared_ptr<Node>& n) {
        bound_ = n;
        has_bound_ = true;
    }

    // Advances by dt; false once the tween has ended (finished, killed or unbound).
    bool step(double dt);

    Signal<> finished;
    Signal<int> loop_finished;
    Signal<int> step_finished;

  private:
    Tweener& add(Tweener t);
    bool bound_alive() const;
    void start_tweener(Tweener& t);
    void apply(Tweener& t, double progress);

    std::vector<std::vector<Tweener>> steps_;
    std::size_t current_ = 0;
    int loops_ = 1;
    int loops_done_ = 0;
    bool parallel_default_ = false;
    bool next_parallel_ = false;
    bool next_chain_ = false;
    bool killed_ = false;
    bool paused_ = false;
    bool done_ = false;
    bool has_bound_ = false;
    std::weak_ptr<Node> bound_;
    Trans default_trans_ = Trans::Linear;
    Ease default_ease_ = Ease::InOut;
    double speed_ = 1.0;
};

}  // namespace fb
