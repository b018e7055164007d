#pragma once

#include <functional>
#include <string>

#include "engine/ui/all.h"

namespace fb::platform {

// The full-screen layer of the desktop video stand-in. It counts down its
// duration and reports exactly one end: when the time is up, when close()
// is called, or when it leaves the tree before either.
class RewardedVideoOverlay : public Control {
  public:
    using Reporter = std::function<void(const std::string&)>;

    RewardedVideoOverlay(double duration_seconds, Reporter report);
    std::string class_name() const override { return "RewardedVideoOverlay"; }

    double duration() const { return duration_; }
    double time_left() const { return left_; }
    bool ended() const { return ended_; }
    // The countdown text shown in the corner.
    std::string countdown_text() const;

    // The close button: ends the video where it stands.
    void close();
    std::shared_ptr<Button> close_button() const { return close_button_; }

    void _ready() override;
    void _process(double delta) override;
    void _exit_tree() override;

  private:
    void finish();
    void build_view();
    void refresh_view();

    std::shared_ptr<ColorRect> screen_;
    std::shared_ptr<Button> close_button_;
    std::shared_ptr<ColorRect> band_;
    std::shared_ptr<Label> countdown_;
    double duration_;
    double left_;
    Reporter report_;
    bool ended_ = false;
};

}  // namespace fb::platform
