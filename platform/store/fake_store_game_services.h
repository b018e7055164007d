/*
 * Implements the store interface with plain counters and lists, which a test reads after the code
 * it exercises has made its calls; answers come from the test, which sets the public state and
 * emits the inherited signals.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/store/store_game_services.h"

namespace fb::platform {

// A store stand-in for tests: records every call and answers only when told.
class FakeStoreGameServices : public StoreGameServices {
  public:
    bool available() const override { return has_services; }
    bool is_logged_in() const override { return logged_in; }
    // Leaves logged_in alone, so a test can hold the state between the request and its answer.
    void login() override { ++login_calls; }
    void logout() override {
        ++logout_calls;
        logged_in = false;
    }
    void start_age_compliance() override { ++compliance_calls; }
    // Kept in call order, with repeats and empty ids.
    void unlock_achievement(const std::string& id) override { achievements.push_back(id); }
    void submit_leaderboard_score(const std::string& id, std::int64_t score) override {
        scores.emplace_back(id, score);
    }
    void redeem_gift_code(const std::string& code) override { gift_codes.push_back(code); }
    // The test sends the answers itself, never through poll().
    bool has_pending() const override { return false; }

    bool has_services = true;
    bool logged_in = false;
    int login_calls = 0;
    int logout_calls = 0;
    int compliance_calls = 0;
    std::vector<std::string> achievements;
    std::vector<std::pair<std::string, std::int64_t>> scores;
    std::vector<std::string> gift_codes;
};

}  // namespace fb::platform
