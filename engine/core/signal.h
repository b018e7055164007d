#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace fb {

namespace detail {
struct SlotBase {
    std::uint64_t id = 0;
    bool connected = true;
    bool once = false;
    bool has_owner = false;
    std::weak_ptr<Object> owner;

    bool owner_alive() const {
        if (!has_owner) return true;
        auto o = owner.lock();
        return o && o->is_alive();
    }
};
struct SlotListBase {
    virtual ~SlotListBase() = default;
    virtual void disconnect(std::uint64_t id) = 0;
    virtual bool is_connected(std::uint64_t id) const = 0;
};
}  // namespace detail

// A handle to one connection. Dropping it does not disconnect; call
// disconnect() (or use ScopedConnection).
class Connection {
  public:
    Connection() = default;
    Connection(std::weak_ptr<detail::SlotListBase> list, std::uint64_t id)
        : list_(std::move(list)), id_(id) {}

    void disconnect() {
        if (auto l = list_.lock()) l->disconnect(id_);
        list_.reset();
    }
    bool connected() const {
        auto l = list_.lock();
        return l && l->is_connected(id_);
    }

  private:
    std::weak_ptr<detail::SlotListBase> list_;
    std::uint64_t id_ = 0;
};

class ScopedConnection {
  public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}
    ScopedConnection(ScopedConnection&& o) noexcept : c_(std::move(o.c_)) { o.c_ = {}; }
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            c_.disconnect();
            c_ = std::move(o.c_);
            o.c_ = {};
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { c_.disconnect(); }
    void disconnect() { c_.disconnect(); }
    bool connected() const { return c_.connected(); }

  private:
    Connection c_;
};

enum class ConnectFlags { None = 0, OneShot = 1 };

// A synchronous notification. Subscribers run in connection order inside
// emit(). Connecting or disconnecting during an emit is safe: a slot added
// during an emit is first called by the next emit. A connection with an owner
// ends by itself once the owner is freed (or queued for freeing).
// Copying a signal copies no connections: a copied record starts with none.
template <class... Args>
class Signal {
    struct Slot : detail::SlotBase {
        std::function<void(Args...)> fn;
    };
    struct List : detail::SlotListBase {
        std::vector<std::shared_ptr<Slot>> slots;
        std::uint64_t next_id = 1;
        void disconnect(std::uint64_t id) override {
            for (auto it = slots.begin(); it != slots.end(); ++it) {
                if ((*it)->id == id) {
                    (*it)->connected = false;
                    slots.erase(it);
                    return;
                }
            }
        }
        bool is_connected(std::uint64_t id) const override {
            for (auto& s : slots)
                if (s->id == id) return s->connected && s->owner_alive();
            return false;
        }
    };

  public:
    Signal() = default;
    Signal(const Signal&) {}
    Signal& operator=(const Signal&) { return *this; }
    Signal(Signal&&) noexcept {}
    Signal& operator=(Signal&&) noexcept { return *this; }

    Connection connect(std::function<void(Args...)> fn, ConnectFlags flags = ConnectFlags::None) {
        return add(std::move(fn), nullptr, flags);
    }
    // The connection ends when `owner` is freed.
    template <class O>
    Connection connect(const std::shared_ptr<O>& owner, std::function<void(Args...)> fn,
                       ConnectFlags flags = ConnectFlags::None) {
        return add(std::move(fn), std::static_pointer_cast<Object>(owner), flags);
    }
    // Owner given as a raw pointer to an Object that is owned by a shared_ptr.
    Connection connect(Object* owner, std::function<void(Args...)> fn,
                       ConnectFlags flags = ConnectFlags::None) {
        return add(std::move(fn), owner ? owner->shared_from_this() : nullptr, flags);
    }

    void emit(Args... args) {
        if (!list_ || list_->slots.empty()) return;
        auto keep = list_;  // the signal's owner may die inside a subscriber
        auto snapshot = keep->slots;
        for (auto& s : snapshot) {
            if (!s->connected) continue;
            if (!s->owner_alive()) {
                if (!s->owner.lock() || !s->owner.lock()->is_alive()) keep->disconnect(s->id);
                continue;
            }
            if (s->once) keep->disconnect(s->id);
            auto fn = s->fn;  // the slot may be disconnected while it runs
            fn(args...);
        }
    }
    void operator()(Args... args) { emit(std::forward<Args>(args)...); }

    void disconnect_all() {
        if (!list_) return;
        for (auto& s : list_->slots) s->connected = false;
        list_->slots.clear();
    }
    std::size_t connection_count() const {
        if (!list_) return 0;
        std::size_t n = 0;
        for (auto& s : list_->slots)
            if (s->connected && s->owner_alive()) ++n;
        return n;
    }
    bool has_connections() const { return connection_count() > 0; }

  private:
    Connection add(std::function<void(Args...)> fn, std::shared_ptr<Object> owner, ConnectFlags flags) {
        if (!list_) list_ = std::make_shared<List>();
        auto s = std::make_shared<Slot>();
        s->id = list_->next_id++;
        s->fn = std::move(fn);
        s->once = flags == ConnectFlags::OneShot;
        if (owner) {
            s->has_owner = true;
            s->owner = owner;
        }
        list_->slots.push_back(s);
        return Connection(list_, s->id);
    }

    std::shared_ptr<List> list_;
};

}  // namespace fb
