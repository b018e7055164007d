#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/signal.h"

namespace fb::platform {

// The store's game services as the game uses them: login, the age check at
// start-up, achievements, leaderboards and gift codes. Results come back
// through the signals, always on the main thread (from poll()).
class StoreGameServices {
  public:
    virtual ~StoreGameServices() = default;

    // Whether this platform has the services at all; the game starts a
    // login only where it does.
    virtual bool available() const = 0;
    virtual bool is_logged_in() const = 0;
    virtual void login() = 0;
    virtual void logout() = 0;
    virtual void start_age_compliance() = 0;
    virtual void unlock_achievement(const std::string& achievement_id) = 0;
    virtual void submit_leaderboard_score(const std::string& leaderboard_id, std::int64_t score) = 0;
    // Answered by gift_result with a JSON object text holding "error" (0 on
    // success), "content_obj" (list of {"name", "number"}) and "message".
    virtual void redeem_gift_code(const std::string& code) = 0;

    // Delivers what has arrived since the last call; once per frame while
    // has_pending() holds.
    virtual void poll() {}
    // Whether an answer may still come through poll(). A service that does
    // not keep track says so by leaving this as it is: it is polled every
    // frame. Only one that knows it has nothing to deliver lets the window
    // rest.
    virtual bool has_pending() const { return true; }

    Signal<int, std::string> login_result;       // (code, message)
    Signal<int, std::string> compliance_result;  // (code, message)
    Signal<int, std::string> gift_result;        // (code, JSON message text)
};

// The services of the platform the game was built for: on the desktop, the
// local stand-in.
std::shared_ptr<StoreGameServices> make_platform_store_game_services();

}  // namespace fb::platform
