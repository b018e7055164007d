/*
 * Turns layouts into screens, dialogs and tips, and carries a run from one map level to the next.
 * Overlays meet in add_on_top, which puts them under the tree's root and announces them. Awaited
 * dialogs suspend a coroutine on the dialog's signal, while a counter tells run_at_rest that an
 * answer is pending. Paying with tickets chains these steps: question, video, grant, deduction.
 * Requests for the next map arrive by name from the event bus, on which init enrols the
 * controller.
 */
#include "global/game/game.h"

#include <algorithm>

#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/node_2d.h"
#include "engine/ui/viewport.h"
#include "global/event_manager/event_manager.h"
#include "global/game/rewarded_video.h"
#include "global/game/store_services.h"
#include "global/message/and_not_box.h"
#include "global/message/error_box.h"
#include "global/message/fight_result_box.h"
#include "global/message/game_data_tips.h"
#include "global/message/map_enemy_box.h"
#include "global/message/message_box.h"
#include "global/message/numerical_change_page.h"
#include "global/saveGame/save_game_manager.h"
#include "global/tool_manager/tool_manager.h"
#include "page/main.h"
#include "page/main_land/main_land.h"

FB_REGISTER_SINGLETON(Game, 10);

namespace {

bool starts_with(const std::string& s, const char* prefix) {
    // Searching backwards from position 0 can only match at the start, so the rest of the string
    // is never scanned.
    return s.rfind(prefix, 0) == 0;
}

// A missing layout is logged and gives null; the caller goes on without it.
std::shared_ptr<fb::Node> instantiate_layout(const std::string& path) {
    if (!fb::layout::exists(path)) {
        fb::log::warning(fb::fmt("layout missing: %s", path));
        return nullptr;
    }
    return fb::layout::instantiate(path);
}

// Without a current viewport a 1920 by 1080 screen is assumed, so placement still has numbers to
// work with.
fb::Vector2 visible_size() {
    if (auto* vp = fb::Viewport::current()) return vp->size();
    return fb::Vector2(1920.0f, 1080.0f);
}

// Replaces square brackets so that the text is shown literally: "[b]" becomes "[lb]b[rb]". Working
// in one pass into a new string keeps the brackets of the replacements from being escaped again.
std::string escape_markup(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '[') {
            out += "[lb]";
        } else if (c == ']') {
            out += "[rb]";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

Game::Game() = default;
Game::~Game() = default;

std::shared_ptr<Game> Game::instance() {
    return singletons::get<Game>("Game");
}

bool Game::is_persistent_root_name(const std::string& name) {
    return std::any_of(PERSISTENT_ROOT_NAMES.begin(), PERSISTENT_ROOT_NAMES.end(),
                       [&](const char* n) { return name == n; });
}

void Game::init() {
    add_to_group("game_events");
    if (auto bus = EventManager::instance()) bus->enroll(EventManager::NEXT_MAP, self(), "next_map");
    // The effect templates live hidden under the controller; their players
    // put copies wherever the caller says.
    animation_scene_obj = add_hidden_template(ANIMATIONS);
    // A missing layout leaves the reference empty; start-up goes on.
    drop_item_scene_obj = add_hidden_template(DROP_ITEMS);
    // Created next to the screens at the end of the frame; the first screen
    // change frees it, so every caller passes its own parent in the end.
    auto dup = std::make_shared<fb::Node2D>("duplicate_node");
    duplicate_node = dup;
    if (auto* t = tree()) {
        // The lambda's strong reference keeps the node alive until the deferred call hands it to
        // the root.
        t->call_deferred([dup, t] {
            if (t->root()) t->root()->add_child(dup);
        });
    }
}

std::shared_ptr<fb::Node> Game::add_hidden_template(const std::string& path) {
    // Its pictures are decoded when a copy is first shown, not at start-up.
    fb::textures::DecodeWhenDrawn lazy;
    auto node = instantiate_layout(path);
    if (!node) return nullptr;
    if (auto item = std::dynamic_pointer_cast<fb::CanvasItem>(node)) item->set_visible(false);
    add_child(node);
    return node;
}

// The name tested here must match the one given to enroll in init; a false answer makes the bus
// log an error.
bool Game::call_method(const std::string& method, const fb::VariantArray& /*args*/) {
    if (method == "next_map") {
        next_map();
        return true;
    }
    return false;
}

// Assigns before saving, so the save holds the new count. Loading code can use this setter too,
// since the write is skipped while the global data is being read.
void Game::set_view_video_num(int value) {
    view_video_num_ = value;
    save_progress_unless_loading();
}

// --- screens ---------------------------------------------------------------

void Game::setScene(const std::string& path) {
    auto* t = tree();
    if (!t) return;
    // Built before the tree is asked to change, so a missing layout leaves the player on the
    // current screen.
    auto scene = instantiate_layout(path);
    if (!scene) {
        fb::log::error(fb::fmt("screen not shown, layout missing: %s", path));
        return;
    }
    t->set_scene(scene);
}

void Game::clear_root_ui() {
    auto* t = tree();
    if (!t || !t->root()) return;
    // Walks a copy of the list, so the loop does not depend on the root's own list staying
    // unchanged.
    auto kids = t->root()->children();
    for (auto& c : kids) {
        // The engine's own roots (the viewport) stay as well.
        if (!is_persistent_root_name(c->name()) && !t->is_persistent(c.get())) c->queue_free();
    }
}

std::shared_ptr<fb::Node> Game::open_on_top(const std::string& path) {
    auto node = instantiate_layout(path);
    if (!node) return nullptr;
    add_on_top(node);
    return node;
}

// Does nothing without a tree, a root or a node. The signal comes after the node is added, so
// listeners see it in its place.
void Game::add_on_top(const std::shared_ptr<fb::Node>& node) {
    auto* t = tree();
    if (!t || !t->root() || !node) return;
    t->root()->add_child(node);
    dialog_opened.emit(node);
}

// --- toasts and tips ---------------------------------------------------------

void Game::show_error_message(const std::string& message) {
    // Every toast is also logged, so a run can be followed (and tests can see them).
    fb::log::info(fb::fmt("toast: %s", message));
    // Toasts in a row stack, the newest below the last, each on its own
    // timer; one that would run off the screen waits until one closes.
    if (waiting_toasts_.empty() && place_toast(message)) return;
    waiting_toasts_.push_back(message);
    // Processing is on only while the queue has entries; _process turns it off again.
    set_process(true);
}

// True means the message is finished with, false that it must wait for room. Failing to make the
// box or to reach the tree also gives true, since queuing such a message would block those behind
// it.
bool Game::place_toast(const std::string& message) {
    // Closed and freed toasts are dropped first, so that they no longer take up room in the stack.
    std::erase_if(toasts_, [](const std::weak_ptr<ErrorBox>& w) {
        auto t = w.lock();
        return !t || !t->is_showing();
    });
    auto box = ErrorBox::make();
    if (!box) return true;
    box->err_massage = message;
    // Stays empty when no toast is showing; the box then keeps its own place and skips the fit
    // test, so even an oversized toast cannot wait forever.
    std::optional<float> top;
    for (const auto& w : toasts_)
        if (auto t = w.lock()) top = std::max(top.value_or(0.0f), t->box_rect().end().y + TOAST_GAP);
    // With the lowest toast ending at 1000, the next starts at 1010; a box 80 high would reach
    // 1090 and has to wait on a screen 1080 high.
    if (top && *top + box->box_rect().size.y > visible_size().y) return false;
    add_on_top(box);
    if (!box->is_inside_tree()) return true;
    if (top) box->set_box_top(*top);
    // Laid out now, so that a toast shown in the same frame goes below this one as it is drawn.
    box->update_layout();
    toasts_.push_back(box);
    return true;
}

void Game::_process(double /*delta*/) {
    // Only while toasts wait for room on the screen.
    while (!waiting_toasts_.empty() && place_toast(waiting_toasts_.front())) waiting_toasts_.pop_front();
    if (waiting_toasts_.empty()) set_process(false);
}

void Game::create_data_tip(const std::string& text, fb::Vector2 position) {
    auto tip = GameDataTips::make();
    tip->text = text;
    tip->tip_position = position;
    add_on_top(tip);
}

void Game::show_treasure_trigger_tip(const std::string& treasure_name, const std::string& trigger_name) {
    if (!treasure_trigger_tip_open) return;
    auto size = visible_size();
    // On a 1920 by 1080 screen the first tip is at x = 960 - 210 = 750 and y = 194.4; with one tip
    // counted, the next is at y = 250.4.
    fb::Vector2 pos(static_cast<float>(size.x / 2.0 - TREASURE_TIP_WIDTH / 2.0),
                    static_cast<float>(size.y * 0.18 + TREASURE_TIP_SPACING * treasure_tip_count_));
    ++treasure_tip_count_;
    create_data_tip(fb::fmt("%s·%s", treasure_name, trigger_name), pos);
    if (auto* t = tree()) {
        auto timer = t->create_timer(TREASURE_TIP_SECONDS, self());
        // Each tip's timer gives back one step of the column, and the count never drops below
        // zero.
        timer->timeout.connect(this, [this] { treasure_tip_count_ = std::max(0, treasure_tip_count_ - 1); });
    }
}

void Game::show_numerical_change_page(int num, fb::Vector2 position, int direction) {
    auto page = NumericalChangePage::make();
    page->num = num;
    page->show_position = position;
    page->direction = direction;
    add_on_top(page);
}

void Game::show_message_box(const std::string& message, const std::string& title) {
    // The task is spawned, not awaited, so the caller goes on at once and gets no answer.
    fb::spawn(self<Game>(), show_message_box_later(message, title));
}

// Takes its strings by value, because the caller's originals may be gone when the task resumes in
// the next frame.
fb::Task<> Game::show_message_box_later(std::string message, std::string title) {
    co_await fb::next_frame();
    auto box = MessageBox::make();
    box->text = std::move(message);
    box->title = std::move(title);
    add_on_top(box);
}

// --- awaited dialogs -----------------------------------------------------------

// Held by a dialog's task while the caller waits for its answer; a task that
// is dropped unanswered lets go too.
struct Game::AwaitedDialog {
    // Counts up on construction and down on destruction, so leaving the coroutine by any path
    // restores the count. Copying is disabled, as a copy would count down twice.
    explicit AwaitedDialog(Game& g) : game(g.self<Game>()) { ++g.awaited_dialogs_; }
    ~AwaitedDialog() {
        // Held weakly, because a suspended task can outlive the controller; there is then no count
        // left to correct.
        if (auto g = game.lock()) --g->awaited_dialogs_;
    }
    AwaitedDialog(const AwaitedDialog&) = delete;
    AwaitedDialog& operator=(const AwaitedDialog&) = delete;
    std::weak_ptr<Game> game;
};

fb::Task<bool> Game::show_fight_result_box(bool is_victory, int exp_gained, int win_badge_gained,
                                           std::string force_loss_text, std::string spell_loss_text,
                                           int hp_lost, std::vector<std::shared_ptr<Reward>> reward_arr,
                                           bool requires_ad_ticket) {
    auto box = std::dynamic_pointer_cast<FightResultBox>(instantiate_layout(FIGHT_RESULT_BOX));
    if (!box) {
        // Nobody could answer: the result stands as confirmed.
        fb::log::error(fb::fmt("battle result dialog unavailable: %s", FIGHT_RESULT_BOX));
        co_return true;
    }
    // The fields are filled in before add_on_top, so the box has its data when it enters the tree.
    box->is_victory = is_victory;
    box->exp_gained = exp_gained;
    box->win_badge_gained = win_badge_gained;
    box->force_loss_text = std::move(force_loss_text);
    box->spell_loss_text = std::move(spell_loss_text);
    box->hp_lost = hp_lost;
    box->reward_arr = std::move(reward_arr);
    box->requires_ad_ticket = requires_ad_ticket;
    add_on_top(box);
    // Lives in the coroutine's frame until the answer arrives, and run_at_rest is false for that
    // time.
    AwaitedDialog waiting(*this);
    bool confirmed = co_await fb::wait_for(box->result_closed);
    co_return confirmed;
}

fb::Task<std::string> Game::show_map_enemy_box(std::shared_ptr<MapEntity> map_entity,
                                               std::shared_ptr<Hero> hero) {
    auto box = std::dynamic_pointer_cast<MapEnemyBox>(instantiate_layout(MAP_ENEMY_BOX));
    if (!box) {
        fb::log::error(fb::fmt("encounter dialog unavailable: %s", MAP_ENEMY_BOX));
        // Without a dialog nobody can choose, so the encounter goes ahead as a fight rather than
        // leaving the caller waiting.
        co_return std::string("fight");
    }
    box->map_entity = std::move(map_entity);
    box->hero = std::move(hero);
    add_on_top(box);
    AwaitedDialog waiting(*this);
    std::string choice = co_await fb::wait_for(box->choice_closed);
    co_return choice;
}

fb::Task<bool> Game::ask_yes_no(std::string message, bool must_click) {
    auto box = AndNotBox::make();
    box->message = std::move(message);
    box->must_click = must_click;
    add_on_top(box);
    AwaitedDialog waiting(*this);
    // The signal carries two values; only the answer goes back to the caller.
    auto [answer, data] = co_await fb::wait_for(box->selectResult);
    co_return answer;
}

// --- guides ----------------------------------------------------------------------

void Game::try_show_beginner_guide() {
    if (beginner_guide_shown) return;
    // Marked and saved before the page opens, so the guide is not offered again even if its layout
    // is missing or the game ends while it shows.
    beginner_guide_shown = true;
    save_settings();
    open_on_top(BEGINNER_GUIDE);
}

void Game::try_show_fight_guide() {
    if (fight_guide_shown) return;
    fight_guide_shown = true;
    save_settings();
    auto guide = instantiate_layout(BEGINNER_GUIDE);
    if (!guide) return;
    // The guide page keeps its battle text; it is set up before it shows.
    auto text = guide->get_property("FIGHT_GUIDE_TEXT");
    if (auto page = std::dynamic_pointer_cast<EventReceiver>(guide)) {
        page->call_method("setup", {fb::Variant(FIGHT_GUIDE_TITLE), text});
    }
    add_on_top(guide);
}

// --- energy --------------------------------------------------------------------------

void Game::handle_insufficient_ep() {
    // With automatic turns on, running out of energy asks for the next turn over the bus;
    // otherwise the player gets a toast.
    if (game_main_data && game_main_data->auto_next_turn) {
        if (auto bus = EventManager::instance()) bus->send(EventManager::EXPLORATION_NEXT_TURN, {});
        return;
    }
    show_error_message("体力不足");
}

// --- ad tickets and the rewarded video -------------------------------------------------

void Game::grant_ad_reward_tickets() {
    set_view_video_num(view_video_num_ + AD_REWARD_TICKET_COUNT);
}

// Gives true only for a video that started and ran long enough. One video runs at a time: a second
// call during the wait gets false and leaves the first undisturbed.
fb::Task<bool> Game::watch_reward_ad() {
    auto ads = RewardedVideo::instance();
    // Connected once, since a second connection would handle each status twice. If the service is
    // absent now, a later call tries again.
    if (!ad_callback_connected_ && ads) {
        ads->status.connect(this, [this](std::string code) { on_ad_status(code); });
        ad_callback_connected_ = true;
    }
    if (ad_waiting_) co_return false;
    // The state is reset before the service is called, because a status may arrive during that
    // call and on_ad_status ignores codes while nothing is waiting.
    ad_waiting_ = true;
    ad_started_ = false;
    ad_start_ms_ = 0;
    ad_required_ms_ = AD_REQUIRED_MS_DEFAULT;
    ad_result_.reset();
    if (ads) {
        ads->show_rewarded_video(ads->ad_unit_id(), 1);
    } else {
        // A missing service takes the same path as a failed load, so the player sees the failure
        // message and the wait ends.
        on_ad_status("500");
    }
    // A service may answer from inside the show call already.
    if (ad_result_) co_return *ad_result_;
    bool watched = co_await fb::wait_for(ad_completed_);
    co_return watched;
}

void Game::on_ad_status(const std::string& code) {
    if (!ad_waiting_) return;
    auto* t = tree();
    long long now = t ? t->ticks_msec() : 0;
    // Matched by prefix, so a code with further text after "500" also counts as a failure; the
    // other codes must match exactly.
    if (starts_with(code, "500")) {
        show_message_box(fb::fmt("加载广告失败%s", escape_markup(code)), "");
        finish_ad(false);
    } else if (code == "200") {
        ad_started_ = true;
        ad_start_ms_ = now;
        ad_required_ms_ = AD_REQUIRED_MS_STARTED;
    } else if (code == "206") {
        // Lowers the required time without touching the start time. It has to come after "200",
        // which sets its own requirement.
        ad_required_ms_ = AD_REQUIRED_MS_SHORT;
    } else if (code == "202") {
        // Only a video that was seen to start counts.
        finish_ad(ad_started_ && now - ad_start_ms_ > ad_required_ms_);
    }
}

// State first, signal last: whoever resumes on the signal finds the wait over and may start
// another video. The stored result serves an answer given before anyone listens.
void Game::finish_ad(bool watched) {
    ad_waiting_ = false;
    ad_result_ = watched;
    ad_completed_.emit(watched);
}

// Pays from the tickets held, or offers one video and tries once more. Nothing is deducted unless
// the full count can be paid, and a count of zero or less is free.
fb::Task<bool> Game::try_consume_ad_tickets_for_action(int count) {
    if (count <= 0) co_return true;
    if (view_video_num_ >= count) {
        set_view_video_num(view_video_num_ - count);
        co_return true;
    }
    auto offer = ask_yes_no("广告券不足，是否观看广告来获取3张广告券？");
    bool accepted = co_await std::move(offer);
    if (!accepted) co_return false;
    auto video = watch_reward_ad();
    bool watched = co_await std::move(video);
    if (!watched) co_return false;
    // With no tickets and a count of 1, the grant gives 3 and the payment leaves 2. With 1 ticket
    // and a count of 5, the grant gives 4, the action is refused and the 4 are kept.
    grant_ad_reward_tickets();
    if (view_video_num_ >= count) {
        set_view_video_num(view_video_num_ - count);
        co_return true;
    }
    co_return false;
}

fb::Task<bool> Game::try_consume_ad_ticket_for_action() {
    auto payment = try_consume_ad_tickets_for_action(1);
    bool paid = co_await std::move(payment);
    co_return paid;
}

// --- run progression and saving ------------------------------------------------------------

bool Game::run_at_rest() const {
    if (!game_main_data || game_main_data->play_fight_scene) return false;
    // A pending answer or video belongs to a suspended task, which a save could not bring back.
    if (awaited_dialogs_ > 0 || ad_waiting_) return false;
    auto* t = tree();
    if (!t || !t->root()) return false;
    for (auto& c : t->root()->children()) {
        // Nodes on their way out are passed over, so a screen being replaced does not count as
        // showing.
        if (!c->is_alive()) continue;
        if (dynamic_cast<const MainPage*>(c.get()) || dynamic_cast<const MainLand*>(c.get())) return true;
    }
    return false;
}

void Game::next_map() {
    // The local reference keeps the run alive through the screen change, as its result is still
    // reported afterwards.
    auto run = game_main_data;
    if (!run) return;
    // Calls at levels below 4 raise the level and build its map; a call at level 4 ends the run as
    // won.
    if (run->map_level >= 4) {
        // Only a harder win than before is recorded: with 1 cleared, winning at 2 saves 2, and
        // winning at 0 changes nothing.
        if (run->difficulty_level > cleared_difficulty) {
            cleared_difficulty = run->difficulty_level;
            save_progress();
        }
        setScene(WIN_PAGE);
        report_won_run(*run);
        return;
    }
    run->map_level += 1;
    build_next_map();
}

void Game::report_won_run(const GameMainData& run) {
    auto store = StoreServices::instance();
    if (!store) return;
    int d = run.difficulty_level;
    // Only levels 0 to 2 have a score and achievement here; the role achievement below is checked
    // at any level.
    if (d >= 0 && d <= 2) {
        store->submit_leaderboard_score(store->leaderboard_id(d), run.get_bount());
        store->unlock_achievement_by_key(fb::fmt("win_difficulty_%s", d));
    }
    static const char* const kRoles[] = {"100001", "100002", "100003", "100004", "100005"};
    for (const char* role : kRoles) {
        if (run.hero_id == role) store->unlock_achievement_by_key(fb::fmt("win_role_%s", role));
    }
}

void Game::on_save_game(std::vector<std::shared_ptr<SaveData>>& saved) {
    if (!game_main_data) return;
    // The name is set on every save, just before the run joins the list, so the entry goes by the
    // same name each time.
    game_main_data->name = "game_main_data";
    saved.push_back(game_main_data);
}

void Game::save_progress() {
    if (auto saves = SaveGameManager::instance()) saves->save_game_data();
}

// Writing during a load could replace the stored progress with values that are only partly read.
void Game::save_progress_unless_loading() {
    auto saves = SaveGameManager::instance();
    if (saves && !saves->is_loading_global_data()) saves->save_game_data();
}

void Game::save_settings() {
    if (auto saves = SaveGameManager::instance()) saves->save_config();
}

void Game::build_next_map() {
    // The new level's map: every hero back in the barracks, only the territory found.
    if (auto tools = ToolManager::instance()) tools->update_next_map();
}
