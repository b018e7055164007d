#pragma once

#include <memory>

#include "engine/input/input_event.h"
#include "engine/scene/node.h"

namespace fb {

class Control;

// Watches a control for a long press: `long_pressed` once the pointer has
// been held `duration` seconds without moving further than
// `cancel_distance`; `clicked` for a press released before that; moving too
// far (or a scroll taking the press over) cancels. Add it as a child of the
// control it watches (or call watch()).
class LongPress : public Node {
  public:
    explicit LongPress(double duration = 0.75, float cancel_distance = 20.0f);
    std::string class_name() const override { return "LongPress"; }
    double duration;
    float cancel_distance;

    void watch(const std::shared_ptr<Control>& target);
    bool is_pressing() const { return pressing_; }
    double held_time() const { return held_; }

    void _enter_tree() override;
    void _process(double dt) override;

    Signal<> pressed;  // the press began
    Signal<> long_pressed;
    Signal<> clicked;  // released before the long press fired
    Signal<> canceled;

  private:
    void on_input(InputEvent& e);
    std::weak_ptr<Control> target_;
    ScopedConnection conn_;
    bool pressing_ = false;
    bool fired_ = false;
    double held_ = 0.0;
    Vector2 start_;
};

}  // namespace fb
