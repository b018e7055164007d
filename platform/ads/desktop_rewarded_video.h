#pragma once

#include <memory>
#include <string>

#include "engine/core/object.h"
#include "platform/ads/rewarded_video_overlay.h"
#include "platform/ads/rewarded_video_service.h"

namespace fb::platform {

// The desktop stand-in for rewarded videos: a full-screen overlay plays a
// placeholder video for `duration_seconds`, with a countdown and a close
// button. It reports "200" when the overlay is up, "202" when the video ends
// or the overlay goes away for any reason (closed, or freed by a screen
// change), and "500..." when nothing can be shown.
class DesktopRewardedVideo : public RewardedVideoService,
                             public std::enable_shared_from_this<DesktopRewardedVideo> {
  public:
    void show_rewarded_video(const std::string& ad_unit_id, int kind) override;
    // Every status comes from the overlay's own signals: nothing to poll.
    bool has_pending() const override { return false; }

    double duration_seconds = 30.0;

    // The overlay of the video being shown, or null.
    std::shared_ptr<RewardedVideoOverlay> overlay() const { return overlay_.lock(); }

  private:
    Ref<RewardedVideoOverlay> overlay_;
};

}  // namespace fb::platform
