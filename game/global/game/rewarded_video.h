#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "global/singletons.h"
#include "platform/ads/rewarded_video_service.h"

// The advertising service as a persistent root: it owns the platform's
// rewarded-video service (a test puts in a fake with set_backend) and passes
// its status codes on through `status`.
class RewardedVideo : public SingletonNode {
  public:
    RewardedVideo();
    std::string class_name() const override { return "RewardedVideo"; }
    static std::shared_ptr<RewardedVideo> instance();

    void init() override;
    void _process(double delta) override;

    void set_backend(std::shared_ptr<fb::platform::RewardedVideoService> backend);
    const std::shared_ptr<fb::platform::RewardedVideoService>& backend() const { return backend_; }

    // The configured ad unit (a setting).
    const std::string& ad_unit_id() const { return ad_unit_id_; }
    void set_ad_unit_id(std::string id) { ad_unit_id_ = std::move(id); }

    void show_rewarded_video(const std::string& ad_unit_id, int kind);

    fb::Signal<std::string> status;

  private:
    // Per-frame polling runs while the service may have an answer to deliver
    // (always, for one that does not say).
    void keep_polling();

    std::shared_ptr<fb::platform::RewardedVideoService> backend_;
    std::string ad_unit_id_;
    fb::ScopedConnection status_conn_;
};
