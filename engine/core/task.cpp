/*
 * Resumes suspended coroutines when their frame, time or condition wait is due, and keeps track of
 * the root tasks that run without an owner. Waits enter through add_wait, run_waits picks the due
 * ones, and resume_checked either continues each or tears its chain down. The detached list and
 * the current scheduler are plain statics without locking, so everything here must run on one
 * thread.
 */
#include "engine/core/task.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "engine/core/log.h"

namespace fb {

namespace detail {

namespace {
std::vector<PromiseBase*>& detached_list() {
    static std::vector<PromiseBase*> list;
    return list;
}
}  // namespace

void register_detached(PromiseBase* p) {
    detached_list().push_back(p);
}

void unregister_detached(PromiseBase* p) {
    auto& l = detached_list();
    auto it = std::find(l.begin(), l.end(), p);
    if (it != l.end()) l.erase(it);
}

void log_task_exception(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        log::error(std::string("未处理的协程异常: ") + ex.what());
    } catch (...) {
        log::error("未处理的协程异常");
    }
}

// Destroying the root frame also destroys the Tasks it awaits, down to `leaf`. It leaves the list
// first, or destroy_all_detached_tasks would destroy it twice. A root that is not detached stays
// suspended, since a Task still owns it.
void resume_checked(PromiseBase* leaf, std::coroutine_handle<> h) {
    if (leaf->chain_alive()) {
        h.resume();
        return;
    }
    PromiseBase* r = leaf->root();
    if (r->detached) {
        unregister_detached(r);
        r->self.destroy();
    }
}

}  // namespace detail

void destroy_all_detached_tasks() {
    auto& l = detail::detached_list();
    // Destructors run by destroy() may detach or unregister other tasks, so the loop pops first
    // and rereads the list each time instead of holding an iterator.
    while (!l.empty()) {
        detail::PromiseBase* p = l.back();
        l.pop_back();
        p->self.destroy();
    }
}

std::size_t detached_task_count() {
    return detail::detached_list().size();
}

namespace {
Scheduler*& current_scheduler() {
    static Scheduler* s = nullptr;
    return s;
}
}  // namespace

Scheduler::Scheduler() {
    previous_ = current_scheduler();
    current_scheduler() = this;
}

Scheduler::~Scheduler() {
    if (current_scheduler() == this) current_scheduler() = previous_;
}

Scheduler* Scheduler::current() {
    return current_scheduler();
}

void Scheduler::add_wait(Wait w) {
    // run_waits needs an earlier frame number, so a wait added in frame 5 resumes in frame 6 at
    // the soonest.
    w.registered_frame = frame_;
    waits_.push_back(std::move(w));
}

double Scheduler::next_wait_in() const {
    double next = std::numeric_limits<double>::infinity();
    for (auto& w : waits_) {
        if (*w.cancelled) continue;
        if (w.until || w.resume_at < 0.0) return 0.0;
        next = std::min(next, std::max(0.0, w.resume_at - time_));
    }
    return next;
}

void Scheduler::run_waits() {
    if (waits_.empty()) return;
    // Waits added while these run belong to a later frame.
    std::vector<Wait> current;
    current.swap(waits_);
    std::vector<Wait> due;
    std::vector<Wait> keep;
    for (auto& w : current) {
        if (*w.cancelled) continue;
        bool ready = false;
        if (w.registered_frame < frame_) {
            if (w.until) {
                ready = w.until();
            } else {
                // The tolerance absorbs rounding in the summed clock: ten steps of 0.1 add up to
                // slightly less than 1.0, yet a wait for 1.0 is due.
                ready = w.resume_at < 0.0 || time_ + 1e-9 >= w.resume_at;
            }
        }
        (ready ? due : keep).push_back(std::move(w));
    }
    for (auto& w : waits_) keep.push_back(std::move(w));  // added by a predicate
    // Stored before anything resumes, so waits added by the resumed coroutines are appended and
    // not overwritten.
    waits_ = std::move(keep);
    for (auto& w : due) {
        // Checked again because a coroutine resumed earlier in this loop may have destroyed this
        // one's frame, leaving `h` dangling.
        if (*w.cancelled) continue;
        *w.cancelled = true;
        if (w.leaf) {
            detail::resume_checked(w.leaf, w.h);
        } else {
            w.h.resume();
        }
    }
}

}  // namespace fb
