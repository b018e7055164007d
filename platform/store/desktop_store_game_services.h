#pragma once

#include <string>
#include <vector>

#include "engine/core/json.h"
#include "platform/store/store_game_services.h"

namespace fb::platform {

// The desktop has no store: login is never started, achievements and
// leaderboard scores are kept in a small JSON file in the user data folder
// (and logged), and every gift code is refused on a later frame.
class DesktopStoreGameServices : public StoreGameServices {
  public:
    // `record_path` empty: the file "store_services.json" of the user data folder.
    explicit DesktopStoreGameServices(std::string record_path = {});

    bool available() const override { return false; }
    bool is_logged_in() const override { return false; }
    void login() override;
    void logout() override;
    void start_age_compliance() override;
    void unlock_achievement(const std::string& achievement_id) override;
    void submit_leaderboard_score(const std::string& leaderboard_id, std::int64_t score) override;
    void redeem_gift_code(const std::string& code) override;
    void poll() override;
    bool has_pending() const override { return !pending_gifts_.empty(); }

    // What has been recorded so far (the file's content).
    Json records() const;
    const std::string& record_path() const { return path_; }

    // Scores kept per leaderboard; older ones are dropped.
    static constexpr std::size_t kMaxScoresPerBoard = 50;

  private:
    Json load() const;
    void store(const Json& doc) const;

    struct PendingGift {
        unsigned long long frame = 0;
    };
    std::string path_;
    std::vector<PendingGift> pending_gifts_;
};

}  // namespace fb::platform
