#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/signal.h"

namespace fb {

namespace detail {

struct PromiseBase {
    std::coroutine_handle<> self;
    std::coroutine_handle<> continuation;  // the coroutine awaiting this one
    PromiseBase* parent = nullptr;         // its promise, for the binding checks
    std::weak_ptr<Object> bound;
    bool has_bound = false;
    bool detached = false;
    bool finished = false;
    std::exception_ptr exception;

    PromiseBase* root() {
        PromiseBase* p = this;
        while (p->parent) p = p->parent;
        return p;
    }
    // False when this task or any task awaiting it is bound to an object
    // that is gone.
    bool chain_alive() const {
        for (const PromiseBase* p = this; p; p = p->parent) {
            if (p->has_bound) {
                auto o = p->bound.lock();
                if (!o || !o->is_alive()) return false;
            }
        }
        return true;
    }
};

// Detached root tasks, so that they can be destroyed when the tree ends.
void register_detached(PromiseBase* p);
void unregister_detached(PromiseBase* p);
void log_task_exception(std::exception_ptr e);

// Resumes `h` (a suspended leaf of the chain that ends in `leaf`) unless the
// chain's binding is gone; then the whole chain is destroyed instead.
void resume_checked(PromiseBase* leaf, std::coroutine_handle<> h);

template <class P>
PromiseBase* promise_of(std::coroutine_handle<P> h) {
    if constexpr (std::is_base_of_v<PromiseBase, P>) {
        return &h.promise();
    } else {
        return nullptr;
    }
}

struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
        PromiseBase& p = h.promise();
        p.finished = true;
        if (p.continuation) {
            if (p.parent && !p.parent->chain_alive()) {
                PromiseBase* r = p.parent->root();
                if (r->detached) {
                    unregister_detached(r);
                    r->self.destroy();  // destroys this frame too, through the awaiting Task
                }
                return std::noop_coroutine();
            }
            return p.continuation;
        }
        if (p.detached) {
            unregister_detached(&p);
            if (p.exception) log_task_exception(p.exception);
            h.destroy();
        }
        return std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

template <class T>
struct Promise;

}  // namespace detail

// A coroutine task. It starts eagerly: the call runs it up to its first
// suspension. Awaiting it waits for its end and yields its value; dropping it
// without awaiting detaches it (it runs on by itself, "not waited for").
template <class T = void>
class [[nodiscard]] Task {
  public:
    using promise_type = detail::Promise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : h_(h) {}
    Task(Task&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            release();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { release(); }

    bool done() const { return !h_ || h_.promise().finished; }
    bool valid() const { return static_cast<bool>(h_); }

    // Binds the task to an object: it is never resumed after the object is
    // gone (a node freed or queued for freeing); it is destroyed instead.
    Task& bind(const std::shared_ptr<Object>& o) {
        if (h_) {
            h_.promise().bound = o;
            h_.promise().has_bound = true;
        }
        return *this;
    }
    template <class O>
    Task& bind(const std::shared_ptr<O>& o) {
        return bind(std::static_pointer_cast<Object>(o));
    }

    // Lets the task run on by itself.
    void detach() {
        if (!h_) return;
        auto h = std::exchange(h_, {});
        auto& p = h.promise();
        if (p.finished) {
            if (p.exception) detail::log_task_exception(p.exception);
            h.destroy();
            return;
        }
        p.detached = true;
        detail::register_detached(&p);
    }

    // Destroys the task where it stands.
    void cancel() {
        if (h_) std::exchange(h_, {}).destroy();
    }

    // The value of a finished task (rethrows its exception).
    decltype(auto) result() {
        auto& p = h_.promise();
        if (p.exception) std::rethrow_exception(p.exception);
        if constexpr (!std::is_void_v<T>) return std::move(*p.value);
    }

    struct Awaiter {
        Handle h;
        bool await_ready() const noexcept { return !h || h.promise().finished; }
        template <class P>
        void await_suspend(std::coroutine_handle<P> cont) noexcept {
            h.promise().continuation = cont;
            h.promise().parent = detail::promise_of(cont);
        }
        T await_resume() {
            if (!h) {
                if constexpr (std::is_void_v<T>) {
                    return;
                } else {
                    return T{};
                }
            }
            auto& p = h.promise();
            if (p.exception) std::rethrow_exception(p.exception);
            if constexpr (!std::is_void_v<T>) return std::move(*p.value);
        }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{h_}; }

  private:
    void release() {
        if (!h_) return;
        auto& p = h_.promise();
        if (p.finished || p.continuation) {
            // Finished, or awaited by a frame that is going away.
            h_.destroy();
        } else {
            detach();
        }
        h_ = {};
    }

    Handle h_;
};

namespace detail {

template <class T>
struct Promise : PromiseBase {
    std::optional<T> value;
    Promise() { self = std::coroutine_handle<Promise>::from_promise(*this); }
    Task<T> get_return_object() { return Task<T>(std::coroutine_handle<Promise>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
    void unhandled_exception() { exception = std::current_exception(); }
};

template <>
struct Promise<void> : PromiseBase {
    Promise() { self = std::coroutine_handle<Promise>::from_promise(*this); }
    Task<void> get_return_object() { return Task<void>(std::coroutine_handle<Promise>::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { exception = std::current_exception(); }
};

}  // namespace detail

// Starts nothing new: binds a task to `owner` and lets it run on by itself.
template <class T, class O>
void spawn(const std::shared_ptr<O>& owner, Task<T>&& t) {
    t.bind(owner);
    t.detach();
}
template <class T>
void spawn(Task<T>&& t) {
    t.detach();
}

// Destroys every detached task still suspended (at the end of a tree or a test).
void destroy_all_detached_tasks();
std::size_t detached_task_count();

// ---- awaiting a signal -------------------------------------------------------

namespace detail {
template <class... A>
struct SignalResult {
    using type = std::tuple<std::decay_t<A>...>;
};
template <class A>
struct SignalResult<A> {
    using type = std::decay_t<A>;
};
template <>
struct SignalResult<> {
    using type = void;
};
}  // namespace detail

// co_await wait_for(sig) resumes inside the emit and yields its arguments
// (nothing, one value, or a tuple).
template <class... A>
class SignalAwaiter {
    using Result = typename detail::SignalResult<A...>::type;
    using Storage = std::conditional_t<std::is_void_v<Result>, bool, Result>;

  public:
    explicit SignalAwaiter(Signal<A...>& s) : sig_(&s) {}
    SignalAwaiter(SignalAwaiter&& o) noexcept : sig_(o.sig_), value_(std::move(o.value_)) {}
    SignalAwaiter(const SignalAwaiter&) = delete;
    ~SignalAwaiter() { conn_.disconnect(); }

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::PromiseBase* leaf = detail::promise_of(h);
        std::coroutine_handle<> hh = h;
        conn_ = sig_->connect(
            [this, leaf, hh](A... args) {
                conn_.disconnect();
                if constexpr (std::is_void_v<Result>) {
                    value_ = true;
                } else if constexpr (sizeof...(A) == 1) {
                    value_.emplace(args...);
                } else {
                    value_.emplace(std::make_tuple(args...));
                }
                if (leaf) {
                    detail::resume_checked(leaf, hh);
                } else {
                    hh.resume();
                }
            },
            ConnectFlags::OneShot);
    }
    Result await_resume() {
        if constexpr (!std::is_void_v<Result>) return std::move(*value_);
    }

  private:
    Signal<A...>* sig_;
    Connection conn_;
    std::optional<Storage> value_;
};

template <class... A>
SignalAwaiter<A...> wait_for(Signal<A...>& s) {
    return SignalAwaiter<A...>(s);
}

// ---- frames and time ---------------------------------------------------------

// The clock that frame and time waits run on; the scene tree drives it.
class Scheduler {
  public:
    Scheduler();
    virtual ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    static Scheduler* current();

    double time() const { return time_; }  // seconds since start
    long long ticks_msec() const { return static_cast<long long>(time_ * 1000.0 + 1e-6); }
    unsigned long long frame() const { return frame_; }

    struct Wait {
        std::coroutine_handle<> h;
        detail::PromiseBase* leaf = nullptr;
        std::shared_ptr<bool> cancelled;
        double resume_at = -1.0;  // <0: next frame
        std::function<bool()> until;
        unsigned long long registered_frame = 0;
    };
    void add_wait(Wait w);
    // Seconds until a wait is due: 0 when one looks every frame (a next-frame
    // wait or a condition), infinity when none waits on frames or time.
    double next_wait_in() const;

  protected:
    void advance_clock(double dt) {
        time_ += dt;
        ++frame_;
    }
    // Time passes between frames (no frame counted): timed waits come closer.
    void pass_clock(double dt) { time_ += dt; }
    // Resumes every wait that is due this frame (registered in an earlier frame).
    void run_waits();

  private:
    double time_ = 0.0;
    unsigned long long frame_ = 0;
    std::vector<Wait> waits_;
    Scheduler* previous_ = nullptr;
};

class WaitAwaiter {
  public:
    explicit WaitAwaiter(double seconds) : seconds_(seconds) {}
    explicit WaitAwaiter(std::function<bool()> until) : seconds_(-1.0), until_(std::move(until)) {}
    WaitAwaiter(WaitAwaiter&& o) noexcept = default;
    ~WaitAwaiter() {
        if (cancelled_) *cancelled_ = true;
    }
    bool await_ready() const {
        if (!Scheduler::current()) return true;
        return until_ && until_();
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        cancelled_ = std::make_shared<bool>(false);
        Scheduler::Wait w;
        w.h = h;
        w.leaf = detail::promise_of(h);
        w.cancelled = cancelled_;
        auto* s = Scheduler::current();
        w.resume_at = seconds_ >= 0.0 ? s->time() + seconds_ : -1.0;
        w.until = until_;
        s->add_wait(std::move(w));
    }
    void await_resume() {
        if (cancelled_) *cancelled_ = true;
        cancelled_.reset();
    }

  private:
    double seconds_;
    std::function<bool()> until_;
    std::shared_ptr<bool> cancelled_;
};

// Resume in the next frame's update.
inline WaitAwaiter next_frame() {
    return WaitAwaiter(0.0);
}
// Resume once `seconds` of scene-tree time have passed (checked once per frame).
inline WaitAwaiter wait_seconds(double seconds) {
    return WaitAwaiter(seconds < 0.0 ? 0.0 : seconds);
}
// Resume in the first frame in which `cond` holds (polled once per frame).
inline WaitAwaiter wait_until(std::function<bool()> cond) {
    return WaitAwaiter(std::move(cond));
}

}  // namespace fb
