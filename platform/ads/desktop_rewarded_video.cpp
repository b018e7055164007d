/*
 * Plays a placeholder video by putting an overlay on the tree's root and passing the overlay's end
 * code on to status. Failures are emitted from inside the call, so listeners must be connected
 * before it.
 */
#include "platform/ads/desktop_rewarded_video.h"

#include "engine/core/log.h"
#include "engine/scene/scene_tree.h"

namespace fb::platform {

std::shared_ptr<RewardedVideoService> make_platform_rewarded_video_service() {
    return std::make_shared<DesktopRewardedVideo>();
}

void DesktopRewardedVideo::show_rewarded_video(const std::string& ad_unit_id, int /*kind*/) {
    auto* tree = SceneTree::instance();
    if (!tree || !tree->root()) {
        log::warning("rewarded video: no window to show it in");
        status.emit("500");
        return;
    }
    if (overlay_.valid()) {
        log::warning("rewarded video: one is already playing");
        status.emit("500");
        return;
    }
    log::info(fmt("rewarded video: placeholder for %s", ad_unit_id));
    // The overlay may outlive the service; a weak pointer lets its late report fall away.
    std::weak_ptr<DesktopRewardedVideo> weak = weak_from_this();
    auto overlay = std::make_shared<RewardedVideoOverlay>(duration_seconds, [weak](const std::string& code) {
        if (auto self = weak.lock()) self->status.emit(code);
    });
    overlay_ = overlay;
    tree->root()->add_child(overlay);
    // Sent once the overlay is attached, so a listener can already reach it through overlay().
    status.emit(ad_status::kStarted);
}

}  // namespace fb::platform
