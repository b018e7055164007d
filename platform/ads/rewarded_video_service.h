#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.h"

namespace fb::platform {

// Status codes of a rewarded video, as texts: "200" started, "206" (shorter
// viewing needed), "202" ended, a code beginning with "500" failed to show.
namespace ad_status {
inline constexpr const char* kStarted = "200";
inline constexpr const char* kShortView = "206";
inline constexpr const char* kEnded = "202";
inline constexpr const char* kFailedPrefix = "500";
}  // namespace ad_status

// The advertising service: shows one rewarded video at a time and reports
// its progress through `status`, always on the main thread.
class RewardedVideoService {
  public:
    virtual ~RewardedVideoService() = default;

    virtual void show_rewarded_video(const std::string& ad_unit_id, int kind) = 0;
    // Once per frame while has_pending() holds.
    virtual void poll(double /*dt*/) {}
    // Whether an answer may still come through poll(). A service that does
    // not keep track says so by leaving this as it is: it is polled every
    // frame. Only one that knows it has nothing to deliver lets the window
    // rest.
    virtual bool has_pending() const { return true; }

    Signal<std::string> status;
};

// The service of the platform the game was built for: on the desktop, the
// local stand-in.
std::shared_ptr<RewardedVideoService> make_platform_rewarded_video_service();

}  // namespace fb::platform
