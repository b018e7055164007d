#pragma once

#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "engine/scene/node.h"

namespace fb {
class BaseButton;
}

// A button that repeats its step while it is held down. The step runs at
// the press; when it succeeds the button counts as held and the step runs
// again HOLD_START_DELAY later, then HOLD_REPEAT_INTERVAL after each step
// (counted down once per frame, so at most one step a frame). The hold ends
// at the release, at the first step that fails, when the button is disabled
// and when the button leaves the tree. A disabled button never starts.
//
// The repeater lives under the button it drives; each button of a view gets
// its own, so two buttons keep separate holds.
class HoldRepeat : public fb::Node {
  public:
    FB_CLASS_NAME(HoldRepeat)
    static constexpr double HOLD_START_DELAY = 0.35;
    static constexpr double HOLD_REPEAT_INTERVAL = 0.06;

    HoldRepeat();

    // Puts a repeater under `button`; `step` answers whether it succeeded.
    static std::shared_ptr<HoldRepeat> attach(const std::shared_ptr<fb::BaseButton>& button,
                                              std::function<bool()> step);

    bool holding() const { return holding_; }
    void stop();

    void _process(double delta) override;
    void _exit_tree() override;

  private:
    void on_down();
    bool button_usable() const;

    fb::Ref<fb::BaseButton> button_;
    std::function<bool()> step_;
    bool holding_ = false;
    // The press frame itself does not count towards the first delay.
    bool skip_frame_ = false;
    double wait_ = 0.0;
};
