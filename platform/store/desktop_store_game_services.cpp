/*
 * Stands in for store services where there are none: achievements and scores go to a JSON record
 * file, and gift codes are refused through gift_result. Each recording call loads the whole file,
 * changes the tree and writes it back, so the file is the only copy. Gift codes wait in memory
 * with their frame number until poll() answers them.
 */
#include "platform/store/desktop_store_game_services.h"

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/task.h"

namespace fb::platform {

namespace {

// Without a current scheduler the frame is 0, so a code queued then is not due until poll() sees a
// higher number.
unsigned long long current_frame() {
    auto* s = Scheduler::current();
    return s ? s->frame() : 0;
}

}  // namespace

std::shared_ptr<StoreGameServices> make_platform_store_game_services() {
    return std::make_shared<DesktopStoreGameServices>();
}

DesktopStoreGameServices::DesktopStoreGameServices(std::string record_path) : path_(std::move(record_path)) {
    if (path_.empty()) path_ = files::user_path("store_services.json");
}

void DesktopStoreGameServices::login() {
    log::info("store services: none on this platform, no login");
}

void DesktopStoreGameServices::logout() {}

void DesktopStoreGameServices::start_age_compliance() {
    log::info("store services: none on this platform, no age check");
}

// Callers may index both sections unchecked: a section that is absent or of the wrong type is
// replaced by an empty one, while the other keeps its content.
Json DesktopStoreGameServices::load() const {
    Json doc = Json::object();
    if (files::exists(path_)) {
        std::string err;
        if (auto read = load_json_file(path_, &err); read && read->is_object()) {
            doc = std::move(*read);
        } else {
            log::warning(fmt("store services: record file unreadable, starting afresh: %s", err));
        }
    }
    if (!doc.contains("achievements") || !doc["achievements"].is_array()) doc["achievements"] = Json::array();
    if (!doc.contains("leaderboards") || !doc["leaderboards"].is_object())
        doc["leaderboards"] = Json::object();
    return doc;
}

void DesktopStoreGameServices::store(const Json& doc) const {
    if (!files::write_file_atomic(path_, doc.dump(2))) {
        log::error(fmt("store services: cannot write %s", path_));
    }
}

Json DesktopStoreGameServices::records() const {
    return load();
}

void DesktopStoreGameServices::unlock_achievement(const std::string& achievement_id) {
    if (achievement_id.empty()) return;
    log::info(fmt("store services: achievement %s", achievement_id));
    Json doc = load();
    auto& list = doc["achievements"];
    // A repeated unlock leaves one entry and skips the write.
    for (auto& a : list) {
        if (a.is_string() && a.get<std::string>() == achievement_id) return;
    }
    list.push_back(achievement_id);
    store(doc);
}

void DesktopStoreGameServices::submit_leaderboard_score(const std::string& leaderboard_id,
                                                        std::int64_t score) {
    if (leaderboard_id.empty()) return;
    log::info(fmt("store services: leaderboard %s score %s", leaderboard_id, score));
    Json doc = load();
    auto& boards = doc["leaderboards"];
    if (!boards.contains(leaderboard_id) || !boards[leaderboard_id].is_array())
        boards[leaderboard_id] = Json::array();
    auto& scores = boards[leaderboard_id];
    // Scores stay in order of arrival, not of rank: a 51st one pushes out the first.
    scores.push_back(score);
    while (scores.size() > kMaxScoresPerBoard) scores.erase(scores.begin());
    store(doc);
}

void DesktopStoreGameServices::redeem_gift_code(const std::string& /*code*/) {
    // The code itself is never logged or kept.
    pending_gifts_.push_back({current_frame()});
}

void DesktopStoreGameServices::poll() {
    if (pending_gifts_.empty()) return;
    auto now = current_frame();
    std::vector<PendingGift> due;
    std::vector<PendingGift> later;
    // A code sent in frame 10 stays in `later` when polled in frame 10 and is refused in frame 11.
    for (auto& g : pending_gifts_) (g.frame < now ? due : later).push_back(g);
    // Put back before emitting, so a handler that redeems another code adds to the live list while
    // the loop walks `due`.
    pending_gifts_ = std::move(later);
    for (std::size_t i = 0; i < due.size(); ++i) {
        Json msg = {{"error", 1}, {"content_obj", Json::array()}, {"message", "兑换码无效或已过期"}};
        gift_result.emit(1, msg.dump());
    }
}

}  // namespace fb::platform
