#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/node.h"
#include "engine/scene/scene_tree.h"

// The process-wide singletons (Game, ToolManager, EventManager, ItemManager,
// SaveGameManager, MusicManager and the two plug-ins) are nodes kept as
// persistent roots of the tree. Every one is constructed before any of them
// initialises.
class SingletonNode : public fb::Node {
  public:
    using fb::Node::Node;
    // Runs once all singletons exist, in registration order.
    virtual void init() {}
};

namespace singletons {

using Factory = std::function<std::shared_ptr<SingletonNode>()>;

// Called from a static initialiser in the singleton's own .cpp file:
//   FB_REGISTER_SINGLETON(Game, 10);
// Lower `order` is created and initialised first.
bool register_singleton(const std::string& name, int order, Factory make);

// Makes every registered singleton a persistent root of `tree`, then
// initialises them. Calling it again on a tree that has them does nothing.
void create_all(fb::SceneTree& tree);

// The singleton of that name in the running tree, or null.
std::shared_ptr<SingletonNode> find(const std::string& name);

template <class T>
std::shared_ptr<T> get(const std::string& name) {
    return std::dynamic_pointer_cast<T>(find(name));
}

}  // namespace singletons

#define FB_REGISTER_SINGLETON(Class, order)                              \
    [[maybe_unused]] static const bool fb_registered_singleton_##Class = \
        ::singletons::register_singleton(#Class, order, [] {             \
            auto n = std::make_shared<Class>();                          \
            n->set_name(#Class);                                         \
            return std::static_pointer_cast<SingletonNode>(n);           \
        })
