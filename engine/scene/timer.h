#pragma once

#include "engine/scene/node.h"

namespace fb {

// A timer node: one-shot or repeating; it stops with the node.
class Timer : public Node {
  public:
    std::string class_name() const override { return "Timer"; }

    double wait_time = 1.0;
    bool one_shot = false;
    bool autostart = false;

    void start(double seconds = -1.0);
    void stop() { running_ = false; }
    bool is_stopped() const { return !running_; }
    double time_left() const { return running_ ? left_ : 0.0; }

    bool set_property(const std::string& key, const Variant& value) override;
    Variant get_property(const std::string& key) const override;

    void _ready() override;

    // Called by the tree once per frame.
    void advance(double dt);
    // Time that passed with no frame (a resting window): a timeout that came
    // due is sent by the next advance().
    void pass_time(double dt) {
        if (running_) left_ -= dt;
    }

    Signal<> timeout;

  private:
    bool running_ = false;
    double left_ = 0.0;
};

}  // namespace fb
