/*
 * Forwards login, compliance, achievement, leaderboard and gift requests to the platform's store
 * backend and re-emits its three result signals as its own. Results arrive through poll, which
 * runs in _process, so a forwarded request ends with keep_polling to switch processing back on if
 * it had gone idle. Ids looked up by key come from settings_, which init fills.
 */
#include "global/game/store_services.h"

#include "engine/core/log.h"

FB_REGISTER_SINGLETON(StoreServices, 5);

StoreServices::StoreServices() {
    set_backend(fb::platform::make_platform_store_game_services());
}

std::shared_ptr<StoreServices> StoreServices::instance() {
    return singletons::get<StoreServices>("StoreServices");
}

void StoreServices::init() {
    settings_ = fb::platform::ServiceSettings::load_default();
    // Guarantees one frame of polling; _process then turns itself off if there is no backend or
    // nothing is pending.
    set_process(true);
}

void StoreServices::_process(double /*delta*/) {
    if (backend_) backend_->poll();
    keep_polling();
}

void StoreServices::keep_polling() {
    set_process(backend_ && backend_->has_pending());
}

void StoreServices::set_backend(std::shared_ptr<fb::platform::StoreGameServices> backend) {
    // All three relays are dropped before the swap, so the old backend can't deliver into this
    // node, and a null backend leaves none connected.
    login_conn_.disconnect();
    compliance_conn_.disconnect();
    gift_conn_.disconnect();
    backend_ = std::move(backend);
    if (!backend_) return;
    login_conn_ =
        backend_->login_result.connect([this](int code, std::string msg) { login_result.emit(code, msg); });
    compliance_conn_ = backend_->compliance_result.connect(
        [this](int code, std::string msg) { compliance_result.emit(code, msg); });
    gift_conn_ =
        backend_->gift_result.connect([this](int code, std::string msg) { gift_result.emit(code, msg); });
    keep_polling();
}

bool StoreServices::available() const {
    return backend_ && backend_->available();
}

bool StoreServices::is_logged_in() const {
    return backend_ && backend_->is_logged_in();
}

void StoreServices::login() {
    // Without a backend the request is dropped silently: no login_result follows, so a caller
    // can't wait for one.
    if (backend_) {
        backend_->login();
        keep_polling();
    }
}

void StoreServices::logout() {
    if (backend_) {
        backend_->logout();
        keep_polling();
    }
}

void StoreServices::start_age_compliance() {
    if (backend_) {
        backend_->start_age_compliance();
        keep_polling();
    }
}

void StoreServices::unlock_achievement(const std::string& achievement_id) {
    // An empty id never reaches the backend.
    if (backend_ && !achievement_id.empty()) {
        backend_->unlock_achievement(achievement_id);
        keep_polling();
    }
}

void StoreServices::unlock_achievement_by_key(const std::string& key) {
    auto id = settings_.achievement_id(key);
    if (id.empty()) {
        fb::log::warning(fb::fmt("no achievement configured for %s", key));
        return;
    }
    // Goes through the id version, which checks for a backend and resumes polling.
    unlock_achievement(id);
}

void StoreServices::submit_leaderboard_score(const std::string& leaderboard_id, std::int64_t score) {
    if (backend_ && !leaderboard_id.empty()) {
        backend_->submit_leaderboard_score(leaderboard_id, score);
        keep_polling();
    }
}

void StoreServices::redeem_gift_code(const std::string& code) {
    if (backend_) {
        backend_->redeem_gift_code(code);
        keep_polling();
    }
}
