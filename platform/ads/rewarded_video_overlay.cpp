#include "platform/ads/rewarded_video_overlay.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/scene/scene_tree.h"
#include "platform/ads/rewarded_video_service.h"

namespace fb::platform {

RewardedVideoOverlay::RewardedVideoOverlay(double duration_seconds, Reporter report)
    : Node("RewardedVideoOverlay"),
      duration_(duration_seconds < 0.0 ? 0.0 : duration_seconds),
      left_(duration_),
      report_(std::move(report)) {}

std::string RewardedVideoOverlay::countdown_text() const {
    return fmt("%s 秒", static_cast<int>(std::ceil(left_ > 0.0 ? left_ : 0.0)));
}

void RewardedVideoOverlay::_ready() {
    set_process(true);
    build_view();
    refresh_view();
}

void RewardedVideoOverlay::_process(double delta) {
    if (ended_) return;
    left_ -= delta;
    refresh_view();
    if (left_ <= 0.0) {
        left_ = 0.0;
        finish();
        queue_free();
    }
}

void RewardedVideoOverlay::close() {
    if (ended_) return;
    finish();
    queue_free();
}

void RewardedVideoOverlay::finish() {
    if (ended_) return;
    ended_ = true;
    set_process(false);
    if (report_) report_(ad_status::kEnded);
}

void RewardedVideoOverlay::_exit_tree() {
    if (ended_) return;
    // Freed from outside (a screen change): the video still ends, one frame
    // later, so that nothing runs while the tree is taking nodes out.
    ended_ = true;
    auto report = report_;
    if (auto* t = tree()) {
        t->call_deferred([report] {
            if (report) report(ad_status::kEnded);
        });
    }
}

void RewardedVideoOverlay::build_view() {}

void RewardedVideoOverlay::refresh_view() {}

}  // namespace fb::platform
