#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ads/rewarded_video_service.h"

namespace fb::platform {

// An advertising stand-in for tests: records the requests; the test sends
// the status codes with report().
class FakeRewardedVideo : public RewardedVideoService {
  public:
    void show_rewarded_video(const std::string& ad_unit_id, int kind) override {
        requests.emplace_back(ad_unit_id, kind);
        for (auto& code : codes_on_show) status.emit(code);
    }
    void report(const std::string& code) { status.emit(code); }
    // Answers come from report(), never through poll().
    bool has_pending() const override { return false; }

    std::vector<std::pair<std::string, int>> requests;
    // Codes sent from inside show_rewarded_video, as some services do.
    std::vector<std::string> codes_on_show;
};

}  // namespace fb::platform
