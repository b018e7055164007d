/*
 * Builds and runs tweens. steps_ is a list of groups: tweeners in one group run side by side, and
 * the groups run in order. The builder methods fill a Tweener and pass it to add(), which picks
 * the group. step() then spends the frame's time on the current group, calling start_tweener()
 * when a tweener begins and apply() as it progresses. The builders return references into the
 * vectors, so finish the setters on one tweener before adding the next.
 */
#include "engine/scene/tween.h"

#include <cmath>
#include <numbers>

#include "engine/scene/node.h"

namespace fb {

namespace {
double ease_in(double t, Trans trans) {
    switch (trans) {
        case Trans::Linear:
            return t;
        case Trans::Sine:
            return 1.0 - std::cos(t * std::numbers::pi / 2.0);
        case Trans::Quad:
            return t * t;
        case Trans::Cubic:
            return t * t * t;
        // Back dips below zero before it rises: at t = 0.5 it gives about -0.088.
        case Trans::Back: {
            constexpr double s = 1.70158;
            return t * t * ((s + 1.0) * t - s);
        }
    }
    return t;
}
}  // namespace

double ease(double t, Trans trans, Ease e) {
    // Clamping first makes both ends exact for every curve, free of rounding.
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    if (trans == Trans::Linear) return t;
    switch (e) {
        case Ease::In:
            return ease_in(t, trans);
        case Ease::Out:
            // Out is the In curve turned around: Quad at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
            return 1.0 - ease_in(1.0 - t, trans);
        case Ease::InOut:
            // Two half-size curves meet at 0.5: Quad gives 0.125 at 0.25 and 0.875 at 0.75.
            return t < 0.5 ? ease_in(t * 2.0, trans) / 2.0 : 1.0 - ease_in((1.0 - t) * 2.0, trans) / 2.0;
    }
    return t;
}

Variant interpolate(const Variant& from, const Variant& to, double t) {
    using T = Variant::Type;
    // One side of the type is enough to choose the blend; the other side is converted.
    if (to.type() == T::Vector2 || from.type() == T::Vector2)
        return from.to_vector2().lerp(to.to_vector2(), static_cast<float>(t));
    if (to.type() == T::Color || from.type() == T::Color)
        return from.to_color().lerp(to.to_color(), static_cast<float>(t));
    if (from.is_number() || to.is_number()) {
        double a = from.to_real();
        double b = to.to_real();
        return a + (b - a) * t;
    }
    // Values that cannot be blended hold the start and switch to the end when t reaches 1.
    return t >= 1.0 ? to : from;
}

namespace {
Variant add_values(const Variant& a, const Variant& b) {
    using T = Variant::Type;
    if (a.type() == T::Vector2 || b.type() == T::Vector2) return a.to_vector2() + b.to_vector2();
    if (a.type() == T::Color) {
        auto c = a.to_color();
        auto d = b.to_color();
        return Color(c.r + d.r, c.g + d.g, c.b + d.b, c.a + d.a);
    }
    return a.to_real() + b.to_real();
}
}  // namespace

Tweener& Tween::add(Tweener t) {
    // The tween's defaults overwrite the tweener's own, so set_trans() and set_ease() on the tween
    // affect only tweeners added afterwards.
    t.trans = default_trans_;
    t.ease_ = default_ease_;
    // The first tweener opens a group even after parallel(), as there is none to join. chain()
    // overrides the parallel default for one tweener; both request flags are used up here.
    bool par = !steps_.empty() && !next_chain_ && (next_parallel_ || parallel_default_);
    next_parallel_ = false;
    next_chain_ = false;
    if (par) {
        steps_.back().push_back(std::move(t));
    } else {
        steps_.push_back({std::move(t)});
    }
    return steps_.back().back();
}

Tweener& Tween::tween_property(const std::shared_ptr<Node>& node, const std::string& property,
                               const Variant& to, double duration) {
    Tweener t;
    t.kind = Tweener::Kind::Property;
    t.target = node;
    t.property = property;
    t.to_value = to;
    t.duration = duration;
    return add(std::move(t));
}

Tweener& Tween::tween_method(std::function<void(const Variant&)> fn, const Variant& from, const Variant& to,
                             double duration) {
    Tweener t;
    t.kind = Tweener::Kind::Method;
    t.method = std::move(fn);
    t.from_value = from;
    t.has_from = true;
    t.to_value = to;
    t.duration = duration;
    return add(std::move(t));
}

Tweener& Tween::tween_interval(double seconds) {
    Tweener t;
    t.kind = Tweener::Kind::Interval;
    t.duration = seconds;
    return add(std::move(t));
}

Tweener& Tween::tween_callback(std::function<void()> fn) {
    Tweener t;
    t.kind = Tweener::Kind::Callback;
    t.callback = std::move(fn);
    return add(std::move(t));
}

// Rewinds the run state but leaves done_ set, so a finished tween needs restart() rather than
// play() to run again.
void Tween::stop() {
    paused_ = true;
    current_ = 0;
    loops_done_ = 0;
    for (auto& s : steps_)
        for (auto& t : s) {
            t.started = false;
            t.finished = false;
            t.elapsed = 0.0;
        }
}

void Tween::restart() {
    stop();
    paused_ = false;
    done_ = false;
}

bool Tween::bound_alive() const {
    if (!has_bound_) return true;
    auto n = bound_.lock();
    return n && n->is_alive();
}

void Tween::start_tweener(Tweener& t) {
    t.started = true;
    t.elapsed = 0.0;
    if (t.kind == Tweener::Kind::Property) {
        // The start is read when the tweener begins, not when it is built, so a later step picks
        // up the property where earlier ones left it.
        auto n = t.target.lock();
        Variant current = n ? n->get_property(t.property) : Variant();
        t.start_value = t.has_from ? t.from_value : current;
        // The offset becomes an absolute target: a start of 10 and an offset of 5 store 15.
        // Clearing the flag makes later loops aim at that same value.
        if (t.relative) t.to_value = add_values(t.start_value, t.to_value);
        t.relative = false;
    } else if (t.kind == Tweener::Kind::Method) {
        t.start_value = t.from_value;
    }
}

void Tween::apply(Tweener& t, double progress) {
    double e = ease(progress, t.trans, t.ease_);
    if (t.kind == Tweener::Kind::Property) {
        auto n = t.target.lock();
        if (!n || !n->is_alive()) return;
        // The last write uses to_value itself, so the end is exact and keeps its type; blending
        // would turn an integer into a real.
        n->set_property(t.property, progress >= 1.0 ? t.to_value : interpolate(t.start_value, t.to_value, e));
    } else if (t.kind == Tweener::Kind::Method) {
        if (t.method) t.method(progress >= 1.0 ? t.to_value : interpolate(t.start_value, t.to_value, e));
    }
}

bool Tween::step(double dt) {
    if (killed_ || done_) return false;
    // A tween whose bound node has gone kills itself here, even while paused.
    if (!bound_alive()) {
        killed_ = true;
        return false;
    }
    if (paused_) return true;
    if (steps_.empty()) {
        done_ = true;
        finished.emit();
        return false;
    }
    double budget = dt * speed_;
    // A step may finish and hand the rest of the frame's time to the next one.
    for (int guard = 0; guard < 10000; ++guard) {
        auto& group = steps_[current_];
        bool all_done = true;
        double used_max = 0.0;
        for (std::size_t i = 0; i < group.size(); ++i) {
            Tweener& t = steps_[current_][i];
            if (t.finished) continue;
            double avail = budget;
            // Until the tweener starts, elapsed counts the delay. With a delay of 0.3, 0.2 already
            // elapsed and a budget of 0.25, the delay takes 0.1 and 0.15 is left for the run.
            if (t.delay > 0.0 && t.elapsed < t.delay && !t.started) {
                double need = t.delay - t.elapsed;
                if (avail < need) {
                    t.elapsed += avail;
                    all_done = false;
                    used_max = budget;
                    continue;
                }
                avail -= need;
                t.elapsed = 0.0;
            }
            if (!t.started) {
                double delay_used = budget - avail;
                start_tweener(t);
                t.elapsed = 0.0;
                (void)delay_used;
            }
            if (t.kind == Tweener::Kind::Callback) {
                t.finished = true;
                if (t.callback) t.callback();
                // The callback may have killed the tween or ended its bound node, so both are
                // checked before going on.
                if (killed_ || !bound_alive()) return false;
                used_max = std::max(used_max, budget - avail);
                continue;
            }
            double remaining = t.duration - t.elapsed;
            // With a duration of 1.0, 0.9 elapsed and 0.25 available, this tweener uses 0.1. A
            // zero duration ends at once, and the small tolerance absorbs rounding.
            if (avail >= remaining - 1e-12) {
                t.elapsed = t.duration;
                t.finished = true;
                apply(t, 1.0);
                used_max = std::max(used_max, budget - avail + std::max(remaining, 0.0));
            } else {
                t.elapsed += avail;
                apply(t, t.duration > 0.0 ? t.elapsed / t.duration : 1.0);
                all_done = false;
                used_max = budget;
            }
            if (killed_ || !bound_alive()) return false;
        }
        if (!all_done) return true;
        step_finished.emit(static_cast<int>(current_));
        // The group costs as much as its longest member, and the rest goes to the next group.
        budget -= used_max;
        if (budget < 0.0) budget = 0.0;
        // The next group is entered even with no time left, so a callback placed there still fires
        // in this frame.
        ++current_;
        if (current_ >= steps_.size()) {
            ++loops_done_;
            loop_finished.emit(loops_done_);
            // A loops_ of 0 never meets this test and repeats for ever.
            if (loops_ > 0 && loops_done_ >= loops_) {
                done_ = true;
                finished.emit();
                return false;
            }
            current_ = 0;
            // Clearing started makes each tweener wait out its delay and read its start value
            // again in the new loop.
            for (auto& s : steps_)
                for (auto& t : s) {
                    t.started = false;
                    t.finished = false;
                    t.elapsed = 0.0;
                }
            if (budget <= 0.0) return true;
        }
    }
    // Reached when the guard runs out, as in an endless loop whose steps take no time; the tween
    // stays valid and goes on at the next call.
    return true;
}

}  // namespace fb
