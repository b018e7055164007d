/*
 * Passes rewarded-video requests to a platform service and relays its status codes, polling it
 * only while an answer may be outstanding. The constructor installs the backend, init loads the ad
 * unit and starts processing, and each frame polls and then decides whether to go on.
 */
#include "global/game/rewarded_video.h"

#include "engine/core/log.h"
#include "platform/services/service_settings.h"

FB_REGISTER_SINGLETON(RewardedVideo, 6);

RewardedVideo::RewardedVideo() {
    set_backend(fb::platform::make_platform_rewarded_video_service());
}

std::shared_ptr<RewardedVideo> RewardedVideo::instance() {
    return singletons::get<RewardedVideo>("RewardedVideo");
}

void RewardedVideo::init() {
    ad_unit_id_ = fb::platform::ServiceSettings::load_default().ad_unit_id;
    set_process(true);
}

void RewardedVideo::_process(double delta) {
    if (backend_) backend_->poll(delta);
    keep_polling();
}

void RewardedVideo::keep_polling() {
    set_process(backend_ && backend_->has_pending());
}

void RewardedVideo::set_backend(std::shared_ptr<fb::platform::RewardedVideoService> backend) {
    // Cut first, so a replaced backend that someone else still holds can't emit through this node.
    status_conn_.disconnect();
    backend_ = std::move(backend);
    if (!backend_) return;
    status_conn_ = backend_->status.connect([this](std::string code) { status.emit(code); });
    keep_polling();
}

void RewardedVideo::show_rewarded_video(const std::string& ad_unit_id, int kind) {
    if (!backend_) {
        fb::log::warning("rewarded video: no service");
        // The caller still gets an answer, emitted before this call returns.
        status.emit("500");
        return;
    }
    backend_->show_rewarded_video(ad_unit_id, kind);
    keep_polling();
}
