#pragma once

#include <functional>
#include <memory>

#include "engine/scene/node.h"
#include "engine/ui/button.h"

// Press-and-hold repetition for a button that acts on press-down. The first
// action runs at the press; if it succeeds the button counts as held and
// acts again after HOLD_START_DELAY, then every HOLD_REPEAT_INTERVAL (at most
// once a frame). The hold ends at the release, at the first failed action,
// when the button is disabled, and when the button leaves the tree.
class HoldRepeat : public fb::Node {
  public:
    FB_CLASS_NAME(HoldRepeat)
    static constexpr double HOLD_START_DELAY = 0.35;
    static constexpr double HOLD_REPEAT_INTERVAL = 0.06;

    // Adds a hold to `button` (as its child); `action` answers whether it succeeded.
    static std::shared_ptr<HoldRepeat> attach(const std::shared_ptr<fb::BaseButton>& button,
                                              std::function<bool()> action);

    bool is_holding() const { return held_; }
    void stop() { held_ = false; }

    void _process(double delta) override;

  private:
    void press();
    bool act();

    fb::Ref<fb::BaseButton> button_;
    std::function<bool()> action_;
    bool held_ = false;
    double wait_ = 0.0;
};
