#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/input/input_event.h"
#include "engine/scene/node.h"

namespace fb {
class SceneTree;
}

// Input for tests: every event goes through the viewport's real routing,
// one SceneTree::step (1/60 s) per event, so presses, captures, drags,
// long presses and frees behave as they do under a real pointer.
namespace fb::test_input {

// The screen point at the middle of a control (or at a Node2D's origin,
// the middle of a hit area).
Vector2 center_of(const Node& n);
// Whether a press at the middle of `n` would reach `n` (or a node inside it).
bool reaches(const Node& n);

// A left click (press, then release) at the middle of the node; false
// (with nothing sent) when the node is missing, hidden or outside the tree,
// true when the press reached it.
bool click(const std::shared_ptr<Node>& n, MouseButton b = MouseButton::Left);
// `path` from the tree's root, e.g. "Page/Panel/OK".
bool click(SceneTree& tree, std::string_view path, MouseButton b = MouseButton::Left);
void click_at(SceneTree& tree, Vector2 p, MouseButton b = MouseButton::Left);

void press_at(SceneTree& tree, Vector2 p, MouseButton b = MouseButton::Left);
void release_at(SceneTree& tree, Vector2 p, MouseButton b = MouseButton::Left);
// Moves in `steps` frames from the current pointer position.
void move_to(SceneTree& tree, Vector2 p, int steps = 1);
// Press on `from`, move over `steps` frames to `to`, release there.
bool drag(const std::shared_ptr<Node>& from, const std::shared_ptr<Node>& to, int steps = 6);
void drag_points(SceneTree& tree, Vector2 from, Vector2 to, int steps = 6);
// Press at the node's middle, hold for `seconds` (frames of 1/60 s), release.
bool long_press(const std::shared_ptr<Node>& n, double seconds);
void wheel(SceneTree& tree, Vector2 p, int steps);  // > 0 scrolls down
void key(SceneTree& tree, int keycode);             // press and release
void type_text(SceneTree& tree, const std::string& utf8);
// Runs frames without input.
void frames(SceneTree& tree, int n = 1);

}  // namespace fb::test_input
