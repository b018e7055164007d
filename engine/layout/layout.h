#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/variant.h"
#include "engine/scene/node.h"

namespace fb::layout {

// --- the class registry: built-in node types and the game's classes that
// drive layouts, by class name.
using Factory = std::function<std::shared_ptr<Node>()>;
using IsA = std::function<bool(const Node*)>;
bool register_class(const std::string& name, Factory make, IsA is_a);
bool has_class(const std::string& name);
std::shared_ptr<Node> create(const std::string& name);
// Whether `node` is of the registered class `name` (or derives from it).
bool is_a(const Node* node, const std::string& name);
std::vector<std::string> class_names();

template <class T>
bool register_node(const char* name) {
    return register_class(
        name, [] { return std::static_pointer_cast<Node>(std::make_shared<T>()); },
        [](const Node* n) { return dynamic_cast<const T*>(n) != nullptr; });
}

// --- layout files: assets/layout/<path>.json
//
//   {
//     "type": "Control",            built-in type (or any registered class)
//     "class": "FightCell",         optional: the C++ class made for this node
//     "name": "FightCell",
//     "properties": { "size": [180, 180], "anchors_preset": "full_rect",
//                     "theme_override_styles/panel": {"type": "StyleBoxFlat", "bg_color": "#202020"} },
//     "groups": ["cards"],
//     "children": [ {...}, {"layout": "global/item/buff_item", "name": "Buff"} ]
//   }
//
// A node with "layout" instances that file in its place (its "name" and
// "properties" apply on top). Faults (missing or malformed file, unknown
// type, class or property) are logged naming the file and the node; the
// rest of the layout still loads.

// The parsed file, cached by path (null after logging when missing/bad).
std::shared_ptr<const Json> load(std::string_view path);
bool exists(std::string_view path);
std::string file_path(std::string_view path);
// A new instance of the layout (null when the file is missing or bad).
std::shared_ptr<Node> instantiate(std::string_view path);
// The same, as the class that drives its root. When the file cannot be
// loaded, or its root is not a T, a bare T is returned so the game goes on.
template <class T>
std::shared_ptr<T> instantiate_as(std::string_view path);
// Builds from a JSON document already in memory; `source` names it in logs.
std::shared_ptr<Node> build(const Json& root, const std::string& source);
void clear_cache();

// The layout path a node was instanced from ("" when not from a layout).
std::string source_of(const Node& node);

// A copy of a node and its subtree: the same classes, the same properties
// (internal "@" children are left out). A layout instance is instanced anew
// and then given the original's properties.
std::shared_ptr<Node> duplicate(const Node& node);

void report_failure(const std::string& path, const std::string& what);

template <class T>
std::shared_ptr<T> instantiate_as(std::string_view path) {
    auto n = instantiate(path);
    if (auto t = std::dynamic_pointer_cast<T>(n)) return t;
    if (n) report_failure(std::string(path), "根节点类型不符");
    if constexpr (std::is_default_constructible_v<T>) {
        return std::make_shared<T>();
    } else {
        return nullptr;
    }
}

}  // namespace fb::layout

// Registers a node class for layout files (in the class's .cpp file).
#define FB_REGISTER_NODE(Name) \
    [[maybe_unused]] static const bool fb_registered_node_##Name = ::fb::layout::register_node<Name>(#Name)
