/*
 * Collects singleton factories by order during static initialisation, then turns them into
 * persistent tree roots that find looks up by name.
 */
#include "global/singletons.h"

#include <algorithm>
#include <vector>

namespace singletons {

namespace {
struct Entry {
    std::string name;
    int order;
    Factory make;
};
// The function-local static is built on first use, so registrations from other files' static
// initialisers find the list ready in whatever order they run.
std::vector<Entry>& entries() {
    static std::vector<Entry> e;
    return e;
}
}  // namespace

bool register_singleton(const std::string& name, int order, Factory make) {
    auto& e = entries();
    e.push_back({name, order, std::move(make)});
    std::stable_sort(e.begin(), e.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return true;
}

void create_all(fb::SceneTree& tree) {
    std::vector<std::shared_ptr<SingletonNode>> made;
    for (auto& e : entries()) {
        if (tree.get_persistent(e.name)) continue;
        auto n = e.make();
        tree.add_persistent_root(n);
        made.push_back(n);
    }
    // Only nodes made by this call are initialised; roots that were already present are left
    // alone.
    for (auto& n : made) n->init();
}

std::shared_ptr<SingletonNode> find(const std::string& name) {
    auto* tree = fb::SceneTree::instance();
    if (!tree) return nullptr;
    return std::dynamic_pointer_cast<SingletonNode>(tree->get_persistent(name));
}

}  // namespace singletons
