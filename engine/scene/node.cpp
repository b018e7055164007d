/*
 * Keeps the node hierarchy: parents hold children by shared_ptr while each child points back with
 * a raw parent_. Changing the hierarchy under a live tree drives the enter and exit walks, which
 * set tree_, keep the tree's group lists in step and call the hooks. Deletion has two stages:
 * queue_free() flags the subtree at once, and the tree detaches it later.
 */
#include "engine/scene/node.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/tween.h"

namespace fb {

Node::Node() = default;
Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
    // Children may outlive this node through other shared_ptrs, so their raw back pointer must not
    // be left dangling.
    for (auto& c : children_) c->parent_ = nullptr;
}

std::shared_ptr<Node> Node::parent_ptr() const {
    if (!parent_) return nullptr;
    return std::static_pointer_cast<Node>(const_cast<Node*>(parent_)->shared_from_this());
}

int Node::index_in_parent() const {
    if (!parent_) return -1;
    auto& sib = parent_->children_;
    for (std::size_t i = 0; i < sib.size(); ++i)
        if (sib[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::add_child(const std::shared_ptr<Node>& child, int index) {
    // Refusing an ancestor keeps the hierarchy free of cycles, which would make shared_ptrs own
    // each other and upward walks endless.
    if (!child || child.get() == this || child->is_ancestor_of(this)) {
        log::error("add_child: 无效的子节点");
        return;
    }
    if (child->parent_) child->parent_->remove_child(child.get());
    child->parent_ = this;
    // The size is read after the child left its old parent, so the index counts without it. Moving
    // A to index 2 in [A,B,C] sees [B,C] and appends, giving [B,C,A].
    if (index < 0 || index >= static_cast<int>(children_.size())) {
        children_.push_back(child);
    } else {
        children_.insert(children_.begin() + index, child);
    }
    note_shape_change();
    // Runs once parent_ and children_ are set, so the enter hooks can already look up the
    // hierarchy.
    if (tree_) child->propagate_enter(tree_);
    child_order_changed.emit();
}

void Node::remove_child(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    auto keep = *it;  // alive until the exit notifications are done
    if (keep->tree_) keep->propagate_exit();
    // Search again: exit handlers may have changed children_, which would invalidate the first
    // iterator.
    children_.erase(
        std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; }));
    keep->parent_ = nullptr;
    note_shape_change();
    child_order_changed.emit();
}

void Node::move_child(Node* child, int index) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    auto keep = *it;
    children_.erase(it);
    // The index refers to the list without the child, as in add_child().
    if (index < 0 || index >= static_cast<int>(children_.size())) {
        children_.push_back(keep);
    } else {
        children_.insert(children_.begin() + index, keep);
    }
    note_shape_change();
    child_order_changed.emit();
}

void Node::remove_all_children() {
    while (!children_.empty()) remove_child(children_.back().get());
}

// Walks one path part at a time from this node. Empty parts are skipped, so "/A/B" equals "A/B"
// and is not taken from the root, and an empty path returns the node itself. Among siblings with
// the same name the first wins; a missing part or ".." above the top gives null.
std::shared_ptr<Node> Node::get_node(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            cur = cur->parent_;
            if (!cur) return nullptr;
            continue;
        }
        const Node* next = nullptr;
        for (auto& c : cur->children_) {
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return std::static_pointer_cast<Node>(const_cast<Node*>(cur)->shared_from_this());
}

// Direct children are checked before any deeper level; after that each child's subtree is searched
// in order.
std::shared_ptr<Node> Node::find_child(std::string_view name, bool recursive) const {
    for (auto& c : children_)
        if (c->name_ == name) return c;
    if (recursive) {
        for (auto& c : children_)
            if (auto f = c->find_child(name, true)) return f;
    }
    return nullptr;
}

bool Node::is_ancestor_of(const Node* n) const {
    for (const Node* p = n ? n->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

void Node::add_to_group(const std::string& group) {
    if (is_in_group(group)) return;
    groups_.push_back(group);
    if (tree_) tree_->register_group(group, this);
}

void Node::remove_from_group(const std::string& group) {
    auto it = std::find(groups_.begin(), groups_.end(), group);
    if (it == groups_.end()) return;
    groups_.erase(it);
    if (tree_) tree_->unregister_group(group, this);
}

bool Node::is_in_group(const std::string& group) const {
    return std::find(groups_.begin(), groups_.end(), group) != groups_.end();
}

void Node::queue_free() {
    // Stops a node from entering the free queue twice, also when an ancestor has already flagged
    // it.
    if (queued_ || freed_) return;
    mark_queued_subtree();
    if (tree_) {
        // A node outside any tree goes to the running tree's queue, so its removal is deferred as
        // well; only when no tree exists is it detached on the spot.
        tree_->queue_delete(std::static_pointer_cast<Node>(shared_from_this()));
    } else if (auto* t = SceneTree::instance()) {
        t->queue_delete(std::static_pointer_cast<Node>(shared_from_this()));
    } else if (parent_) {
        parent_->remove_child(this);
    }
}

bool Node::set_property(const std::string& key, const Variant& value) {
    if (key == "name") {
        name_ = value.to_string();
        return true;
    }
    return false;
}

Variant Node::get_property(const std::string& key) const {
    if (key == "name") return name_;
    return {};
}

// Without a tree of its own the node uses the running one; if there is none, the tween is returned
// bound but not registered for stepping.
std::shared_ptr<Tween> Node::create_tween() {
    auto* t = tree_ ? tree_ : SceneTree::instance();
    auto tw = std::make_shared<Tween>();
    tw->bind_node(std::static_pointer_cast<Node>(shared_from_this()));
    if (t) t->add_tween(tw);
    return tw;
}

// Enter hooks run from parent to child and _ready() from child to parent, so _ready() can rely on
// the children present. ready_done_ is not reset on exit, so a node that comes back into a tree
// gets no second _ready().
void Node::propagate_enter(SceneTree* tree) {
    tree_ = tree;
    for (auto& g : groups_) tree->register_group(g, this);
    _enter_tree();
    tree_entered.emit();
    tree->node_added.emit(this);
    // Iterate over a copy because hooks may add or remove children; the parent_ check skips those
    // taken away meanwhile.
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->propagate_enter(tree);
    // A handler above may have taken this very node out, which leaves tree_ null.
    if (!ready_done_ && tree_) {
        ready_done_ = true;
        _ready();
        ready.emit();
    }
}

// Children leave first, last to first. tree_ is cleared at the very end, so the signal and hook of
// a node still see its tree and groups.
void Node::propagate_exit() {
    auto kids = children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) (*it)->propagate_exit();
    if (!tree_) return;
    tree_exiting.emit();
    _exit_tree();
    for (auto& g : groups_) tree_->unregister_group(g, this);
    tree_ = nullptr;
}

void Node::mark_queued_subtree() {
    queued_ = true;
    for (auto& c : children_) c->mark_queued_subtree();
}

void Node::mark_freed() {
    freed_ = true;
    queued_ = true;
    for (auto& c : children_) c->mark_freed();
}

}  // namespace fb
