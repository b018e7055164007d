#pragma once

#include <memory>
#include <string>

// Inside a class derived from Object: its registered class name.
#define FB_CLASS_NAME(Name)                   \
    std::string class_name() const override { \
        return #Name;                         \
    }

namespace fb {

// Base of everything that is shared and reached through weak handles: nodes
// of the tree and the game's records. Objects are always owned by a
// std::shared_ptr (make them with std::make_shared or Node::create).
class Object : public std::enable_shared_from_this<Object> {
  public:
    Object() = default;
    Object(const Object&) : std::enable_shared_from_this<Object>() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() = default;

    // The registered class name used by saves and layout files.
    virtual std::string class_name() const { return "Object"; }

    // False once the object is gone for delivery purposes (a node queued for
    // freeing, or freed). Records stay alive while anyone holds them. Not
    // virtual, so that a game class may have an is_alive() of its own (a
    // hero's) without changing how handles and signals see it.
    bool is_alive() const { return alive_for_delivery(); }

  protected:
    virtual bool alive_for_delivery() const { return true; }

  public:
    template <class T = Object>
    std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    template <class T = Object>
    std::shared_ptr<const T> self() const {
        return std::static_pointer_cast<const T>(shared_from_this());
    }
};

// A weak handle: it answers whether the object still lives and never keeps
// it alive. A node queued for freeing already counts as gone.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : ptr_(p) {}
    template <class U>
    Ref(const std::shared_ptr<U>& p) : ptr_(p) {}
    template <class U>
    Ref(const Ref<U>& o) : ptr_(o.weak()) {}

    // The object while it lives, or null.
    std::shared_ptr<T> lock() const {
        auto p = ptr_.lock();
        if (!p || !static_cast<const Object*>(p.get())->is_alive()) return nullptr;
        return p;
    }
    // The object while it exists at all, even when queued for freeing.
    std::shared_ptr<T> lock_any() const { return ptr_.lock(); }

    bool valid() const { return lock() != nullptr; }
    explicit operator bool() const { return valid(); }
    T* get() const { return lock().get(); }
    T* operator->() const { return ptr_.lock().get(); }
    void reset() { ptr_.reset(); }
    const std::weak_ptr<T>& weak() const { return ptr_; }

    bool operator==(const Ref& o) const { return !ptr_.owner_before(o.ptr_) && !o.ptr_.owner_before(ptr_); }
    bool is(const std::shared_ptr<T>& p) const { return ptr_.lock() == p; }

  private:
    std::weak_ptr<T> ptr_;
};

}  // namespace fb
