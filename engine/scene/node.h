#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/ordered_map.h"
#include "engine/core/signal.h"
#include "engine/core/variant.h"

namespace fb {

class SceneTree;
class Tween;

// A node of the scene tree. Parents own their children; everything else
// reaches a node through a weak handle (Ref<Node>). queue_free() takes the
// node (and its subtree) out at the end of the frame, after every handler of
// that frame has run; from that call on it counts as gone for signals, events
// and bound coroutines.
class Node : public Object {
  public:
    Node();
    explicit Node(std::string name);
    ~Node() override;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    template <class T = Node, class... A>
    static std::shared_ptr<T> create(A&&... args) {
        return std::make_shared<T>(std::forward<A>(args)...);
    }

    std::string class_name() const override { return "Node"; }

    // --- identity and hierarchy
    const std::string& name() const { return name_; }
    void set_name(std::string n) { name_ = std::move(n); }
    Node* parent() const { return parent_; }
    std::shared_ptr<Node> parent_ptr() const;
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    std::size_t child_count() const { return children_.size(); }
    std::shared_ptr<Node> child(std::size_t i) const { return i < children_.size() ? children_[i] : nullptr; }
    int index_in_parent() const;

    // Adds a child at the end (or at `index`). A child with a parent is moved.
    void add_child(const std::shared_ptr<Node>& child, int index = -1);
    // Takes a child out of this node without freeing it.
    void remove_child(Node* child);
    void move_child(Node* child, int index);
    void remove_all_children();

    // Counts the changes to what the trees show and where: children added,
    // taken out or reordered here, and (by the canvas classes) a visibility
    // or a control's rectangle. Unchanged, nothing moved.
    static std::uint64_t shape_changes() { return shape_changes_; }
    static void note_shape_change() { ++shape_changes_; }

    // "Panel/Label", "..", "../Other"; names may be Chinese.
    std::shared_ptr<Node> get_node(std::string_view path) const;
    template <class T>
    std::shared_ptr<T> get_node_as(std::string_view path) const {
        return std::dynamic_pointer_cast<T>(get_node(path));
    }
    bool has_node(std::string_view path) const { return get_node(path) != nullptr; }
    std::shared_ptr<Node> find_child(std::string_view name, bool recursive = true) const;
    bool is_ancestor_of(const Node* n) const;

    // --- tree membership
    bool is_inside_tree() const { return tree_ != nullptr; }
    SceneTree* tree() const { return tree_; }
    bool is_ready() const { return ready_done_; }

    void add_to_group(const std::string& group);
    void remove_from_group(const std::string& group);
    bool is_in_group(const std::string& group) const;
    const std::vector<std::string>& groups() const { return groups_; }

    // --- lifetime
    void queue_free();
    bool is_queued_for_deletion() const { return queued_; }

    // --- per-frame processing
    void set_process(bool on) { process_ = on; }
    bool is_processing() const { return process_; }

    // --- properties by name (layout files and tweens)
    virtual bool set_property(const std::string& key, const Variant& value);
    virtual Variant get_property(const std::string& key) const;

    // Free-form marks on a node (for example that a button already clicks).
    void set_meta(const std::string& key, const Variant& value) { meta_.set(key, value); }
    Variant get_meta(const std::string& key, const Variant& fallback = {}) const {
        return meta_.get(key, fallback);
    }
    bool has_meta(const std::string& key) const { return meta_.contains(key); }
    void remove_meta(const std::string& key) { meta_.erase(key); }

    // A tween bound to this node: it dies with the node.
    std::shared_ptr<Tween> create_tween();

    // Buttons of every kind return their "pressed" signal; other nodes null.
    virtual Signal<>* press_signal() { return nullptr; }

    // --- hooks
    virtual void _enter_tree() {}
    virtual void _ready() {}
    virtual void _exit_tree() {}
    virtual void _process(double /*delta*/) {}

    Signal<> tree_entered;
    Signal<> ready;
    Signal<> tree_exiting;
    Signal<> child_order_changed;

    // Used by the tree.
    void propagate_enter(SceneTree* tree);
    void propagate_exit();
    void mark_freed();
    void mark_queued_subtree();

  protected:
    bool alive_for_delivery() const override { return !queued_ && !freed_; }

  private:
    static inline std::uint64_t shape_changes_ = 0;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::string> groups_;
    OrderedMap<std::string, Variant> meta_;
    SceneTree* tree_ = nullptr;
    bool queued_ = false;
    bool freed_ = false;
    bool process_ = false;
    bool ready_done_ = false;
};

}  // namespace fb
