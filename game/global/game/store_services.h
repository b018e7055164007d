#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "global/singletons.h"
#include "platform/services/service_settings.h"
#include "platform/store/store_game_services.h"

// The store's game services as a persistent root: it owns the platform's
// service (a test puts in a fake with set_backend), delivers its results on
// the main thread once per frame while the service may have one to deliver,
// and knows the configured leaderboard and achievement ids.
class StoreServices : public SingletonNode {
  public:
    StoreServices();
    std::string class_name() const override { return "StoreServices"; }
    static std::shared_ptr<StoreServices> instance();

    void init() override;
    void _process(double delta) override;

    void set_backend(std::shared_ptr<fb::platform::StoreGameServices> backend);
    const std::shared_ptr<fb::platform::StoreGameServices>& backend() const { return backend_; }
    void set_settings(fb::platform::ServiceSettings settings) { settings_ = std::move(settings); }
    const fb::platform::ServiceSettings& settings() const { return settings_; }

    // Whether the platform has store services (the game logs in only then).
    bool available() const;
    bool is_logged_in() const;
    void login();
    void logout();
    void start_age_compliance();
    void unlock_achievement(const std::string& achievement_id);
    // The achievement configured under the game's key (nothing when none is).
    void unlock_achievement_by_key(const std::string& key);
    void submit_leaderboard_score(const std::string& leaderboard_id, std::int64_t score);
    void redeem_gift_code(const std::string& code);

    std::string leaderboard_id(int difficulty_level) const {
        return settings_.leaderboard_id(difficulty_level);
    }
    std::string achievement_id(const std::string& key) const { return settings_.achievement_id(key); }

    fb::Signal<int, std::string> login_result;
    fb::Signal<int, std::string> compliance_result;
    fb::Signal<int, std::string> gift_result;

  private:
    // Per-frame polling runs while the service may have an answer to deliver
    // (always, for one that does not say).
    void keep_polling();

    std::shared_ptr<fb::platform::StoreGameServices> backend_;
    fb::platform::ServiceSettings settings_;
    fb::ScopedConnection login_conn_;
    fb::ScopedConnection compliance_conn_;
    fb::ScopedConnection gift_conn_;
};
