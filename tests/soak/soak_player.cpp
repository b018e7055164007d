/*
 * Drives a whole game without a window: each action lists what a player could press in the live
 * scene tree, picks one by weight, sends it as synthetic input and lets the fake clock run. What
 * the game shows afterwards is counted, hashed into a trace and compared with earlier actions to
 * notice a game that stands still. The saves are read back at intervals, and the game is at times
 * closed and started again from them. The player's picks come from one seeded generator and the
 * game's generators are seeded too, so the order of draws is part of what a seed means. A failure
 * is only recorded where it is found; the main loop ends when it sees that the result is no longer
 * ok.
 */
#include "soak_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <functional>
#include <unordered_set>

#include "data/fight_scene/fight_scene.h"
#include "data/fight_scene/force_fight.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/map/cell.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/task.h"
#include "engine/input/test_input.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/scroll_container.h"
#include "engine/ui/viewport.h"
#include "global/game/game.h"
#include "global/game/rewarded_video.h"
#include "global/game/store_services.h"
#include "global/message/fight_result_box.h"
#include "global/saveGame/save_game_manager.h"
#include "global/singletons.h"
#include "global/start_page.h"
#include "global/tool_manager/tool_manager.h"
#include "home/end_page.h"
#include "page/fight/fight_cell.h"
#include "page/fight/fight_page.h"
#include "page/module/module_container.h"
#include "platform/ads/fake_rewarded_video.h"
#include "platform/store/fake_store_game_services.h"

namespace ti = fb::test_input;

namespace {

// The area that on_screen and covers_canvas measure against; choices and act also compare a
// control's size with a share of it.
constexpr float kCanvasW = 1920.0f;
constexpr float kCanvasH = 1080.0f;
// Nothing to press for this long (game seconds): the back key, then a failure.
constexpr double kBackAfterSeconds = 60.0;
// Both limits are held against idle_seconds_, which grows by 1.0 per action without a press, as
// such an action waits 30 frames of 1/30 s. The back key thus comes with the 60th idle action in a
// row and the failure with the 180th; the back key itself does not reset the count.
constexpr double kStuckSeconds = 180.0;
// Seconds an advertisement plays before the fake service reports its end.
constexpr long long kAdPlayMs = 26000;

// Kept outside the class so that the static accessors can answer without a player object, as a
// signal handler needs. It is also the loop counter of play, so a failure raised deep inside a
// frame carries the right action number.
long g_action = -1;
std::uint64_t g_seed = 0;

// The engine's own classes: a control of any other class is the game's, and
// a game control that takes the pointer is one a player can press.
bool is_engine_class(const std::string& name) {
    // The match is by exact class name. A class not listed counts as the game's, so a small
    // control of it that takes the pointer is offered as a click even when nothing listens on it.
    static const std::unordered_set<std::string> engine{"AnimatedSprite2D",
                                                        "BaseButton",
                                                        "Button",
                                                        "Camera2D",
                                                        "CanvasItem",
                                                        "CanvasLayer",
                                                        "CenterContainer",
                                                        "CheckBox",
                                                        "CheckButton",
                                                        "ColorRect",
                                                        "Container",
                                                        "Control",
                                                        "GridContainer",
                                                        "HBoxContainer",
                                                        "HFlowContainer",
                                                        "HSlider",
                                                        "HitArea2D",
                                                        "Label",
                                                        "LineEdit",
                                                        "MarginContainer",
                                                        "Node",
                                                        "Node2D",
                                                        "Panel",
                                                        "PanelContainer",
                                                        "ProgressBar",
                                                        "Range",
                                                        "RichTextLabel",
                                                        "ScrollContainer",
                                                        "Sprite2D",
                                                        "TextureButton",
                                                        "TextureProgressBar",
                                                        "TextureRect",
                                                        "VBoxContainer",
                                                        "VFlowContainer",
                                                        "Viewport"};
    return engine.contains(name);
}

// Looks at direct children only; a LongPress node deeper down does not make the control pressable.
bool has_long_press(const fb::Node& n) {
    for (auto& c : n.children())
        if (c->class_name() == "LongPress") return true;
    return false;
}

// Judged by the centre, because that is where act presses first. A control whose centre lies at x
// = 1919 or beyond is off screen even if its left edge still shows, and one under 4 pixels in
// either direction is left out.
bool on_screen(const fb::Control& c) {
    const fb::Rect2 r = c.get_global_rect();
    if (r.size.x < 4.0f || r.size.y < 4.0f) return false;
    const fb::Vector2 p = c.get_screen_center();
    return p.x >= 1.0f && p.y >= 1.0f && p.x < kCanvasW - 1.0f && p.y < kCanvasH - 1.0f;
}

// Whether `n` or a node at most `depth` levels under it is a shown control
// that takes the pointer over the whole canvas.
bool covers_canvas(const std::shared_ptr<fb::Node>& n, int depth) {
    // A dead or hidden node ends the search of its branch, since nothing below it can take a
    // press. A control with the Ignore filter does not count itself, but its children are still
    // looked at.
    if (!n->is_alive() || n->is_queued_for_deletion()) return false;
    auto* ci = dynamic_cast<fb::CanvasItem*>(n.get());
    if (ci && !ci->is_visible()) return false;
    if (auto* c = dynamic_cast<fb::Control*>(n.get()); c && c->mouse_filter() != fb::MouseFilter::Ignore) {
        const fb::Rect2 r = c->get_global_rect();
        if (r.position.x <= 1.0f && r.position.y <= 1.0f && r.position.x + r.size.x >= kCanvasW - 1.0f &&
            r.position.y + r.size.y >= kCanvasH - 1.0f)
            return true;
    }
    if (depth > 0)
        for (auto& child : n->children())
            if (covers_canvas(child, depth - 1)) return true;
    return false;
}

// Walks the whole tree without stopping early, so with several matches the last one in tree order
// is returned, and null when there is none. Visibility is not asked for: a hidden page is found
// too.
template <class T>
std::shared_ptr<T> live(fb::SceneTree& tree) {
    std::shared_ptr<T> found;
    std::function<void(const std::shared_ptr<fb::Node>&)> walk = [&](const std::shared_ptr<fb::Node>& n) {
        if (auto t = std::dynamic_pointer_cast<T>(n); t && t->is_alive() && !t->is_queued_for_deletion())
            found = t;
        for (auto& c : n->children()) walk(c);
    };
    walk(tree.root());
    return found;
}

long node_count(const std::shared_ptr<fb::Node>& n) {
    long count = 1;
    for (auto& c : n->children()) count += node_count(c);
    return count;
}

// The root is left out of the path, as the loop stops at the node that has no parent: root, Home,
// Start gives "Home/Start".
std::string path_of(const fb::Node& n) {
    std::string path = n.name();
    for (auto* p = n.parent(); p && p->parent(); p = p->parent()) path = p->name() + "/" + path;
    return path;
}

// Each result depends on the hash so far, so the same values in another order give another trace.
// The arithmetic is unsigned and may wrap.
std::uint64_t mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 1099511628211ull;
}

}  // namespace

// Which fields count depends on the kind: Drag uses both nodes, Pan its node and the two points,
// Click, LongPress and Wheel only the node, Wait and Back none. Weights are relative and need not
// add up to anything.
struct SoakPlayer::Choice {
    enum Kind { Click, LongPress, Drag, Wheel, Pan, Wait, Back } kind = Wait;
    std::shared_ptr<fb::Node> node;
    std::shared_ptr<fb::Node> to;
    fb::Vector2 from_point;
    fb::Vector2 to_point;
    double weight = 1.0;
    bool confirm = false;  // the battle's confirm control
};

long SoakPlayer::current_action() {
    return g_action;
}
std::uint64_t SoakPlayer::current_seed() {
    return g_seed;
}

// The player has a generator of its own, apart from those of the game, so a change in what the
// rules draw does not by itself shift the stream of picks. The seed is scrambled first; the
// multiplication wraps in 64 bits.
SoakPlayer::SoakPlayer(Options options) : opt_(options), rng_(options.seed * 0x9e3779b97f4a7c15ull + 17) {
    debug_ = std::getenv("FOGBOUND_SOAK_TRACE") != nullptr;
    g_seed = opt_.seed;
    log_id_ = fb::log::add_listener([this](fb::log::Level level, const std::string& line) {
        if (level < fb::log::Level::Warning) return;
        // The game logs an error only for a fault of its own (a missing layout or
        // node, a failed write, a record that does not read).
        // A save that does not read is reported by the check that read it.
        if (level == fb::log::Level::Error && !checking_saves_) fail("the game logged an error: " + line);
        // Errors are counted here along with warnings, also those that did not fail the game
        // because a save check was running. The count goes on after ten, while the kept texts stop
        // there.
        ++result_.warnings;
        if (result_.first_warnings.size() < 10)
            result_.first_warnings.push_back("action " + std::to_string(g_action) + ": " + line);
    });
}

// The listener holds `this`, so it has to be removed before the object is gone. The game is closed
// first, so lines logged while it shuts down still find a live listener.
SoakPlayer::~SoakPlayer() {
    close_game();
    fb::log::remove_listener(log_id_);
}

// The order matters: the singletons need the tree, and the fake store and advertisement backends
// must be in place before the first screen opens and may ask for them. For the rules' generator,
// seed 3 gives 23757 at the first start and 23759 after two restarts.
void SoakPlayer::start_game() {
    tree_ = std::make_unique<fb::SceneTree>();
    singletons::create_all(*tree_);
    // The rules draw from their own generator: seeded anew at each start, so
    // a run continued after a restart is the same for the same seed.
    ToolManager::instance()->random.seed(opt_.seed * 7919 + static_cast<std::uint64_t>(result_.restarts));
    store_ = std::make_shared<fb::platform::FakeStoreGameServices>();
    store_->has_services = false;
    StoreServices::instance()->set_backend(store_);
    ads_ = std::make_shared<fb::platform::FakeRewardedVideo>();
    ads_->codes_on_show = {"200"};
    // The new service has an empty request list and the new tree a clock of its own, so a count or
    // a start time kept from the last game would be compared with the wrong thing. -1 means that
    // no advertisement is playing.
    ads_seen_ = 0;
    ad_started_ms_ = -1;
    RewardedVideo::instance()->set_backend(ads_);
    fb::Viewport::of(*tree_);
    StartPage::open_first_screen(*tree_);
}

// Does nothing without a tree, so a second call is harmless. Pending saves are written first,
// while the run and the singletons still exist; then the run is let go and the detached tasks are
// destroyed, and only after that the tree they may refer to.
void SoakPlayer::close_game() {
    if (!tree_) return;
    SaveGameManager::instance()->flush_saves();
    if (auto game = Game::instance()) game->game_main_data = nullptr;
    fb::destroy_all_detached_tasks();
    tree_.reset();
}

// The process ends and starts again: a new tree with new singletons, which
// read the files the last one left.
void SoakPlayer::restart_game() {
    close_game();
    // Counted before start_game, which mixes the number into the seed of the rules. The remembered
    // pages are dropped as they belonged to the old tree, but last_battle_ stays, so that observe
    // can recognise a battle that the restart reopens.
    ++result_.restarts;
    last_fight_page_.reset();
    last_result_box_.reset();
    last_end_page_.reset();
    last_story_.reset();
    start_game();
}

void SoakPlayer::step(int frames, double dt) {
    for (int i = 0; i < frames; ++i) tree_->step(dt);
}

// The first failure wins: later ones, often only its consequences, change neither the text nor the
// action number. The call does not stop anything by itself, and may come from the log listener in
// the middle of a frame.
void SoakPlayer::fail(const std::string& why) {
    if (!result_.ok) return;
    result_.ok = false;
    result_.failure = why;
    result_.failed_at = g_action;
}

void SoakPlayer::fold(std::uint64_t value) {
    result_.trace = mix(result_.trace, value);
}
// std::hash promises equal values for equal strings only within one run of the program. That is
// enough for --twice, which plays both games in the same process.
void SoakPlayer::fold(const std::string& text) {
    fold(std::hash<std::string>{}(text));
}

// Goes into the trace after each action, so whatever is added here becomes something two plays of
// a seed must agree on. Without a run it is just the screens, such as "Home/"; a running battle
// adds its round as b, and each occupied map point an h with the number of heroes.
std::string SoakPlayer::screen_signature() const {
    std::string s;
    for (auto& c : tree_->root()->children())
        if (c->is_alive() && dynamic_cast<fb::CanvasItem*>(c.get())) s += c->class_name() + "/";
    if (auto run = Game::instance()->game_main_data) {
        s += fb::fmt("t%d e%d l%d f%d w%d s%d", run->get_bount(), run->get_ep(), run->map_level,
                     run->get_food(), run->get_wood(), run->get_stone());
        if (run->play_fight_scene) s += fb::fmt(" b%d", run->play_fight_scene->bount);
        for (const auto& [at, heroes] : run->play_map_point)
            s += fb::fmt(" h%d,%d:%d", at.x, at.y, heroes.size());
    }
    return s;
}

// What counts as moving on. Screens, hero positions and the round of a battle are left out on
// purpose of the test: opening menus or walking to and fro between found cells must not pass for
// progress. Without a run the last run's part is repeated, so returning to the title is not
// progress either.
std::string SoakPlayer::progress_signature() {
    // The title between a restart and the run read back shows the run as it was.
    if (auto run = Game::instance()->game_main_data) {
        int found = 0;
        for (const auto& [at, cell] : run->map_resource_point) found += cell && cell->found();
        run_progress_ =
            fb::fmt(" t%d e%d/%d l%d f%d w%d s%d i%d/%d j%d c%d", run->get_bount(), run->get_ep(),
                    run->get_max_ep(), run->map_level, run->get_food(), run->get_wood(), run->get_stone(),
                    run->get_iron_ore(), run->get_iron_ingot(), run->get_jin(), found);
    }
    return fb::fmt("r%d/%d b%d/%d/%d", result_.runs_started, result_.runs_ended, result_.battles_started,
                   result_.battles_won, result_.battles_lost) +
           run_progress_;
}

// Keeps two separate limits, one for confirms within a battle round and one for actions without
// any progress. It relies on the counts that observe has just brought up to date, and it may
// replace the whole game by a restart.
void SoakPlayer::watch_progress(bool confirmed) {
    // a battle round
    auto run = Game::instance()->game_main_data;
    auto fight = run ? run->play_fight_scene : nullptr;
    const std::tuple<long, int, int> round =
        fight ? std::make_tuple(result_.runs_started, fight->fight_no, fight->bount)
              : std::make_tuple(-1L, -1, -1);
    // The reset comes before the count below, so a confirm whose action ends in a new round is the
    // first one of that round. With a limit of 3, two more confirms that leave the round unchanged
    // then fail. Outside a battle the key is all -1, which matches no real round.
    if (round != confirm_round_) {
        confirm_round_ = round;
        round_confirms_ = 0;
    }
    if (fight && confirmed && ++round_confirms_ >= opt_.round_confirms)
        return fail(
            fb::fmt("battle round %d did not advance over %d confirms", fight->bount, round_confirms_));
    // the game as a whole
    const std::string progress = progress_signature();
    if (progress != last_progress_) {
        last_progress_ = progress;
        still_actions_ = 0;
        still_restarted_ = false;
        return;
    }
    // With a limit of 100, the 100th action without progress restarts the game, and the 100th
    // after that fails it, hence the doubled number in the message. The restart is not part of the
    // progress text, so it does not clear the count; only a real change does.
    if (++still_actions_ < opt_.still_actions) return;
    if (still_restarted_)
        return fail(fb::fmt("the game did not move on over %d actions, nor after a restart: %s",
                            opt_.still_actions * 2, screen_signature()));
    // Going round in circles: closed and started again, as a player would.
    ++result_.title_returns;
    still_actions_ = 0;
    still_restarted_ = true;
    restart_game();
}

// Every control a player could use now, with how much a player would want it.
std::vector<SoakPlayer::Choice> SoakPlayer::choices() {
    // Built anew for each action, as nodes come and go between them. Pan targets and card slots
    // are drawn from rng_ while the list is made, whether or not they are chosen later, so an
    // added or moved draw changes how a seed plays on from there.
    std::vector<Choice> out;
    auto run = Game::instance()->game_main_data;
    std::vector<fb::Vector2i> hero_cells;
    if (run)
        for (const auto& [at, heroes] : run->play_map_point)
            if (at != ToolManager::BARRACKS_COORD && !heroes.empty()) hero_cells.push_back(at);
    auto fight_page = live<FightPage>(*tree_);
    auto any_cell = live<ModuleContainer>(*tree_);
    bool title_shown = false;
    // Needed because a button named "No" is made rare only while the title is up; elsewhere it
    // weighs 2.0 like other buttons.
    for (auto& c : tree_->root()->children()) title_shown = title_shown || c->class_name() == "Home";
    std::shared_ptr<fb::ScrollContainer> map_scroll;
    std::vector<std::shared_ptr<fb::Control>> off_screen_goals;

    // Steps along the grid to the nearest hero outside the barracks. With no hero on the map the
    // result stays at its huge start value, so a cell gets the low weight and none becomes a goal
    // to pan to.
    auto distance_to_hero = [&](fb::Vector2i c) {
        int best = 1 << 20;
        for (auto h : hero_cells) best = std::min(best, std::abs(h.x - c.x) + std::abs(h.y - c.y));
        return best;
    };

    std::function<void(const std::shared_ptr<fb::Node>&)> walk = [&](const std::shared_ptr<fb::Node>& n) {
        // Returning here prunes the whole branch: children of a hidden or dying node are not
        // offered.
        if (!n->is_alive() || n->is_queued_for_deletion()) return;
        if (auto* ci = dynamic_cast<fb::CanvasItem*>(n.get()); ci && !ci->is_visible()) return;
        if (auto c = std::dynamic_pointer_cast<fb::Control>(n)) {
            bool pressable = false;
            double weight = 1.0;
            if (auto b = std::dynamic_pointer_cast<fb::BaseButton>(c)) {
                pressable = !b->is_disabled();
                // A player seldom leaves a run for the title.
                weight = c->name() == "ReturnButton" || (title_shown && c->name() == "No") ? 0.15 : 2.0;
            } else if (c->mouse_filter() != fb::MouseFilter::Ignore) {
                const fb::Rect2 r = c->get_global_rect();
                // Under half the canvas, that is less than 1,036,800 square pixels. A larger
                // control of the game's own class is taken for a backdrop and offered only if
                // something listens to its input or it has a long press.
                const bool small = r.size.x * r.size.y < kCanvasW * kCanvasH * 0.5f;
                pressable = c->gui_input.connection_count() > 0 || has_long_press(*c) ||
                            (small && !is_engine_class(c->class_name()));
            }
            if (auto cell = std::dynamic_pointer_cast<ModuleContainer>(c); cell && cell->cell) {
                // With a hero at (2,3), the cell (3,3) is one step away and gets 12.0, the hero's
                // own cell 3.0 and (5,3) 0.3. This replaces the weight given above, and a
                // neighbour outside the view is kept for the pan at the end.
                const int d = distance_to_hero(cell->cell->coordinate);
                weight = d == 0 ? 3.0 : d == 1 ? 12.0 : 0.3;
                if (d == 1 && !on_screen(*c)) off_screen_goals.push_back(c);
            }
            if (auto sc = std::dynamic_pointer_cast<fb::ScrollContainer>(c); sc && on_screen(*sc)) {
                if (!map_scroll && any_cell && sc->is_ancestor_of(any_cell.get())) map_scroll = sc;
                Choice wheel{Choice::Wheel, sc, nullptr, {}, {}, 0.4};
                out.push_back(wheel);
                if (sc->drag_to_pan) {
                    const fb::Rect2 r = sc->get_global_rect();
                    Choice pan{Choice::Pan, sc, nullptr, {}, {}, 0.4};
                    pan.from_point = r.position + r.size * 0.5f;
                    pan.to_point = r.position + fb::Vector2{static_cast<float>(rng_.randf()) * r.size.x,
                                                            static_cast<float>(rng_.randf()) * r.size.y};
                    out.push_back(pan);
                }
            }
            if (pressable && on_screen(*c)) {
                // The flag travels with the choice through play to watch_progress, which counts
                // the confirms of a round. The low weight of the escape control keeps most battles
                // from being left early.
                const bool confirm = fight_page && c == fight_page->confirm_control();
                if (confirm) weight = 4.0;
                if (fight_page && c == fight_page->escape_control()) weight = 0.3;
                // The rows of a list are one thing to look at, not each a thing of its own
                // (the map's cells and the battle's slots are weighed by where they are).
                if (auto* parent = c->parent(); parent && !std::dynamic_pointer_cast<ModuleContainer>(c) &&
                                                !std::dynamic_pointer_cast<FightCell>(c)) {
                    // Siblings of the same class are counted, the control itself included. Ten
                    // buttons of weight 2.0 get 0.4 each, 4.0 together, so a long list weighs as
                    // much as two single buttons.
                    int rows = 0;
                    for (auto& sibling : parent->children()) rows += sibling->class_name() == c->class_name();
                    if (rows > 2) weight *= 2.0 / rows;
                }
                out.push_back({Choice::Click, c, nullptr, {}, {}, weight, confirm});
                // Buttons get no long press. For the rest it is rare: a cell of weight 12.0 adds
                // one of 0.36. The confirm flag stays false here, so holding the confirm control
                // is not counted as a confirm.
                if (!std::dynamic_pointer_cast<fb::BaseButton>(c))
                    out.push_back({Choice::LongPress, c, nullptr, {}, {}, weight * 0.03});
            }
        }
        for (auto& child : n->children()) walk(child);
    };
    // A screen whose backdrop covers the canvas takes every press: what the
    // screens under it show cannot be pressed.
    const auto& screens = tree_->root()->children();
    // Searched from the last child, the topmost, downwards; the first one that covers the canvas
    // settles it. With Home, a CanvasLayer, a covering dialog and a small box above it, only Home
    // becomes unreachable: the layer is exempt, and the dialog and what lies over it stay open to
    // presses.
    std::vector<bool> reachable(screens.size(), true);
    for (std::size_t i = screens.size(); i-- > 0;) {
        if (!covers_canvas(screens[i], 2)) continue;
        for (std::size_t j = 0; j < i; ++j)
            if (!dynamic_cast<fb::CanvasLayer*>(screens[j].get())) reachable[j] = false;
        break;
    }
    for (std::size_t i = 0; i < screens.size(); ++i)
        if (reachable[i]) walk(screens[i]);

    // A battle: the hand's affordable cards onto free slots of the own side
    // (spells now and then onto the enemy's), the turn ended, or its
    // resolving watched.
    if (fight_page) {
        // Waiting gets by far the highest weight while a turn resolves, but the other controls
        // stay in the list, so presses during that time are played too.
        auto fight = fight_page->fight();
        if (fight && fight_page->_is_turn_resolving)
            out.push_back({Choice::Wait, nullptr, nullptr, {}, {}, 30.0});
        if (fight && !fight_page->_is_turn_resolving) {
            for (const auto& card : fight_page->hand_cards()) {
                if (!card || !card->is_visible_in_tree() || !on_screen(*card)) continue;
                auto stack = card->force_fight;
                if (!stack || stack->get_num() <= 0) continue;
                const bool affordable = stack->force && stack->force->costs <= fight->get_my_energy();
                // One card in five is aimed at side 2. The side is drawn anew for each card and
                // action.
                const int side = rng_.randi_range(0, 4) == 0 ? 2 : 1;
                std::vector<std::shared_ptr<FightCell>> free;
                // Runs for the own side only. For side 2 the list stays empty, and the line below
                // then takes a random slot there, occupied or not; the same happens when the own
                // side is full.
                for (int index = 1; side == 1 && index <= 9; ++index)
                    if (auto s = fight_page->cell(1, index);
                        s && !s->assumption_flag && !(s->force_fight && s->force_fight->unit()))
                        free.push_back(s);
                auto slot = free.empty() ? fight_page->cell(side, rng_.randi_range(1, 9))
                                         : free[static_cast<std::size_t>(rng_.pick_index(free.size()))];
                if (!slot || !slot->is_visible_in_tree()) continue;
                // A card that costs too much stays in the list at 0.5 against 8.0, so drops the
                // player cannot pay for still occur now and then.
                out.push_back({Choice::Drag, card, slot, {}, {}, affordable ? 8.0 : 0.5});
            }
        }
    }
    // A step the hero could take, scrolled out of sight: the map panned towards it.
    if (map_scroll && !off_screen_goals.empty()) {
        auto goal = off_screen_goals[static_cast<std::size_t>(rng_.pick_index(off_screen_goals.size()))];
        const fb::Rect2 r = map_scroll->get_global_rect();
        const fb::Vector2 mid = r.position + r.size * 0.5f;
        // How far the content has to move to bring the goal to the middle, held to 45% of the view
        // so that both ends of the drag stay inside it. In a view 1000 wide from x = 0, a goal at
        // 1400 gives -900, cut to -450: the drag runs from 725 to 275. The rest is left to later
        // actions.
        fb::Vector2 shift = mid - goal->get_screen_center();
        shift.x = std::clamp(shift.x, -r.size.x * 0.45f, r.size.x * 0.45f);
        shift.y = std::clamp(shift.y, -r.size.y * 0.45f, r.size.y * 0.45f);
        Choice pan{Choice::Pan, map_scroll, nullptr, mid - shift * 0.5f, mid + shift * 0.5f, 6.0};
        out.push_back(pan);
    }
    return out;
}

// Plays one choice; false when it turned out not to reach its control.
bool SoakPlayer::act(const Choice& choice) {
    // The list was made from sizes and visibility; here the viewport is asked which control a
    // pointer would really hit. A false return comes before any input is sent or anything is
    // folded, so play can go on picking from the same list.
    auto& vp = fb::Viewport::of(*tree_);
    auto reaches_at = [&](const std::shared_ptr<fb::Node>& n, fb::Vector2 p) {
        auto c = std::dynamic_pointer_cast<fb::Control>(n);
        if (!c || !c->is_alive() || !c->is_inside_tree()) return false;
        auto hit = vp.control_at(p);
        // A hit on a descendant counts as well, since a label or picture inside a control may be
        // what lies under the pointer.
        return hit && (hit == c || c->is_ancestor_of(hit.get()));
    };
    auto reaches = [&](const std::shared_ptr<fb::Node>& n) {
        auto c = std::dynamic_pointer_cast<fb::Control>(n);
        return c && reaches_at(n, c->get_screen_center());
    };
    // Printed before the reach test, so choices that turn out to be covered are listed too.
    if (debug_)
        std::printf("%ld: %d %s\n", g_action, static_cast<int>(choice.kind),
                    choice.node ? path_of(*choice.node).c_str() : "");
    switch (choice.kind) {
        case Choice::Click: {
            auto c = std::dynamic_pointer_cast<fb::Control>(choice.node);
            if (!c || !c->is_alive() || !c->is_inside_tree()) return false;
            // At its middle, or where it shows past what covers it (a backdrop
            // around its dialog's panel).
            fb::Vector2 p = c->get_screen_center();
            bool hit = reaches_at(c, p);
            const fb::Rect2 r = c->get_global_rect();
            const bool large = r.size.x * r.size.y >= kCanvasW * kCanvasH * 0.25f;
            // Only a control of at least a quarter of the canvas gets up to four random points; a
            // smaller one has just its middle. The points are held inside the canvas, as a large
            // control may reach beyond it.
            for (int attempt = 0; large && attempt < 4 && !hit; ++attempt) {
                p = r.position + fb::Vector2{static_cast<float>(rng_.randf()) * r.size.x,
                                             static_cast<float>(rng_.randf()) * r.size.y};
                p.x = std::clamp(p.x, 1.0f, kCanvasW - 2.0f);
                p.y = std::clamp(p.y, 1.0f, kCanvasH - 2.0f);
                hit = reaches_at(c, p);
            }
            if (!hit) return false;
            fold(choice.node->class_name() + ":" + choice.node->name());
            ti::click_at(*tree_, p);
            return true;
        }
        case Choice::LongPress:
            if (!reaches(choice.node)) return false;
            fold("long:" + choice.node->name());
            ti::long_press(choice.node, 1.2);
            return true;
        case Choice::Drag:
            if (!reaches(choice.node) || !reaches(choice.to)) return false;
            fold("drag:" + choice.node->name() + ">" + choice.to->name());
            ti::drag(choice.node, choice.to, rng_.randi_range(4, 10));
            return true;
        case Choice::Wheel: {
            auto c = std::dynamic_pointer_cast<fb::Control>(choice.node);
            if (!c || !c->is_inside_tree()) return false;
            // A drawn 0 still scrolls by one step, so the action is never empty. The 100 added for
            // the trace keeps the number positive before the cast: -4 is folded as 96.
            const int steps = rng_.randi_range(-4, 4);
            fold(static_cast<std::uint64_t>(steps + 100));
            ti::wheel(*tree_, c->get_screen_center(), steps == 0 ? 1 : steps);
            return true;
        }
        case Choice::Pan: {
            if (!choice.node || !choice.node->is_inside_tree()) return false;
            fold(fb::fmt("pan %d,%d", static_cast<int>(choice.to_point.x),
                         static_cast<int>(choice.to_point.y)));
            ti::drag_points(*tree_, choice.from_point, choice.to_point, rng_.randi_range(6, 12));
            return true;
        }
        case Choice::Back:
            fold("back");
            ti::key(*tree_, 27);
            return true;
        case Choice::Wait:
            fold("wait");
            wait_frames(rng_.randi_range(15, 45));
            return true;
    }
    return false;
}

// Frames on the fake clock (1/30 s each, as a slow phone); an advertisement
// that started is reported finished once it has played long enough.
void SoakPlayer::wait_frames(int frames) {
    for (int i = 0; i < frames; ++i) {
        // A grown request list means that an advertisement began, and its start time is kept
        // across calls, since 26 s are about 780 frames and one call runs far fewer. A further
        // request while one is playing starts the time again.
        if (ads_->requests.size() != ads_seen_) {
            ads_seen_ = ads_->requests.size();
            ad_started_ms_ = tree_->ticks_msec();
        }
        if (ad_started_ms_ >= 0 && tree_->ticks_msec() - ad_started_ms_ > kAdPlayMs) {
            ad_started_ms_ = -1;
            ads_->report("202");
        }
        step(1, 1.0 / 30.0);
    }
}

// Counts what the game reached since the last action.
void SoakPlayer::observe() {
    // Looks once per action, after its frames have run, so a page that opened and closed within
    // the same action is not seen. A page that stays up is counted once, because it is compared
    // with the one remembered.
    for (auto& c : tree_->root()->children())
        if (c->is_alive() && dynamic_cast<fb::CanvasItem*>(c.get())) result_.screens.insert(c->class_name());
    auto game = Game::instance();
    if (auto run = game->game_main_data) {
        result_.deepest_map_level = std::max(result_.deepest_map_level, run->map_level);
        result_.latest_turn = std::max(result_.latest_turn, run->get_bount());
    }
    // The battle page, its result and the end of a run are pages of their own.
    for (auto& c : tree_->root()->children()) {
        if (!c->is_alive() || c->is_queued_for_deletion()) continue;
        const std::string name = c->class_name();
        if (name == "FightPage" && last_fight_page_.lock() != c) {
            last_fight_page_ = c;
            // A battle reopened by a restart is the same battle.
            auto page = std::dynamic_pointer_cast<FightPage>(c);
            auto fight = page ? page->fight() : nullptr;
            // The run's number is part of the key, so a fight number that comes again in a later
            // run is a new battle. A page without a fight has -1.
            const auto key = std::make_pair(result_.runs_started, fight ? fight->fight_no : -1);
            if (key != last_battle_) ++result_.battles_started;
            last_battle_ = key;
        } else if (name == "FightResultBox" && last_result_box_.lock() != c) {
            last_result_box_ = c;
            auto box = std::dynamic_pointer_cast<FightResultBox>(c);
            // The increment applies to whichever counter the condition selects. A box that cannot
            // be cast counts as lost.
            ++(box && box->is_victory ? result_.battles_won : result_.battles_lost);
        } else if (name == "StartStory" && last_story_.lock() != c) {
            // The story opens every new run, and only a new one.
            last_story_ = c;
            ++result_.runs_started;
        } else if (name == "EndPage" && last_end_page_.lock() != c) {
            last_end_page_ = c;
            ++result_.runs_ended;
        }
    }
}

// The saves on disk read back through the game's own readers.
void SoakPlayer::check_saves() {
    // A write that failed is logged here, as an error of the game.
    SaveGameManager::instance()->flush_saves();
    // Set only after the flush, so a failed write still fails the game. From here on a logged
    // error is merely counted, and the failure is worded by the check itself with the reader's
    // reason. The flag is cleared out here because the check has several early returns.
    checking_saves_ = true;
    check_saves_now();
    checking_saves_ = false;
}

void SoakPlayer::check_saves_now() {
    auto saves = SaveGameManager::instance();
    if (opt_.damage_saves) {
        // Done after the flush, or the pending write would put a good file over the broken one.
        // The temporary stream closes at the end of the statement, so the cut-off text is on disk
        // before the reader opens it.
        std::ofstream(fb::files::user_path(SaveGameManager::SAVE_GAME_FILE),
                      std::ios::binary | std::ios::trunc)
            << "{\"records\": [{\"class\": ";
    }
    if (fb::files::exists(fb::files::user_path(SaveGameManager::SAVE_GAME_FILE))) {
        std::string error;
        auto saved = SaveGameManager::read_saved_game(&error);
        if (!saved) return fail("the run save does not read back: " + error);
        auto record = SaveGameManager::find_run_record(*saved);
        // A save without a run is a failure only if the game has a run and the manager says that
        // there is one saved. A file that does not exist is no failure at all.
        if (Game::instance()->game_main_data && !record && saves->hava_save_game())
            return fail("the run save reads back without its run");
        if (record) fold(record->get_bount());
    }
    if (fb::files::exists(fb::files::user_path(SaveGameManager::GAME_DATA_FILE))) {
        std::string error;
        if (!SaveGameManager::read_game_save_data(&error))
            return fail("the progress save does not read back: " + error);
    }
    // Reached only when both files passed, so failed checks are not in the count.
    ++result_.save_checks;
}

SoakPlayer::Result SoakPlayer::play() {
    // The generators are shared by the whole process, so they are seeded at each play; otherwise a
    // second game would go on from where the first one left them.
    fb::random().seed(opt_.seed);
    fb::cosmetic_random().seed(opt_.seed + 1);
    // Must come before start_game, as the singletons read these files. Without it the second game
    // of --twice would begin with the saves of the first.
    for (const char* f :
         {SaveGameManager::SAVE_GAME_FILE, SaveGameManager::GAME_DATA_FILE, SaveGameManager::CONFIG_FILE})
        fb::files::remove_file(fb::files::user_path(f));
    start_game();
    try {
        for (g_action = 0; g_action < opt_.actions && result_.ok; ++g_action) {
            auto options = choices();
            bool done = false;
            bool pressed = false;
            bool confirmed = false;
            // A weighted pick; a control found covered is dropped and another picked.
            while (!done && !options.empty()) {
                // With weights 2, 4, 4 the total is 10; a draw of 5 passes the first, leaving 3,
                // and stops at the second. The bound on i makes the last entry take whatever
                // rounding leaves over.
                double total = 0.0;
                for (auto& o : options) total += o.weight;
                double at = rng_.randf() * total;
                std::size_t i = 0;
                for (; i + 1 < options.size() && at >= options[i].weight; ++i) at -= options[i].weight;
                // Copied, since the erase on the next line would leave a reference pointing at
                // another entry or past the end.
                const Choice chosen = options[i];
                options.erase(options.begin() + static_cast<std::ptrdiff_t>(i));
                if (chosen.kind == Choice::Wheel || chosen.kind == Choice::Pan ||
                    chosen.kind == Choice::Wait) {
                    // Not a control: only worth it while something else is there to press.
                    if (options.empty()) break;
                }
                done = act(chosen);
                // A wait is done but is no press, so it also runs through the idle branch below. A
                // battle that keeps resolving while nothing else gets pressed therefore ends as
                // stuck.
                pressed = done && chosen.kind != Choice::Wait;
                confirmed = done && chosen.confirm;
            }
            if (pressed) {
                idle_seconds_ = 0.0;
                back_tried_ = false;
                wait_frames(rng_.randi_range(2, 8));
            } else {
                // Nothing to press: time goes on; then the back key; then it is stuck.
                wait_frames(30);
                idle_seconds_ += 1.0;
                if (idle_seconds_ >= kBackAfterSeconds && !back_tried_) {
                    back_tried_ = true;
                    Choice back;
                    back.kind = Choice::Back;
                    act(back);
                }
                if (idle_seconds_ >= kStuckSeconds) {
                    fail(fb::fmt("nothing to press for %d seconds on %s", static_cast<int>(idle_seconds_),
                                 screen_signature()));
                    break;
                }
            }
            // observe comes first because the progress text uses its counts. The signature is
            // taken and folded before watch_progress, which may restart the game and so change the
            // screens.
            observe();
            const std::string signature = screen_signature();
            fold(signature);
            watch_progress(confirmed);
            if (!result_.ok) break;
            // With 100 the saves are checked after actions 100, 200 and so on; 0 leaves only the
            // check at the end. A restart follows one check in four, and only a good one, so it
            // begins from files that have just been read back.
            if (opt_.check_every > 0 && (g_action + 1) % opt_.check_every == 0) {
                check_saves();
                // Now and then the game is closed and started again from its saves.
                if (result_.ok && rng_.randi_range(0, 3) == 0) restart_game();
            }
            // The image and node counts are there to show growth over a long game.
            if (opt_.report_every > 0 && (g_action + 1) % opt_.report_every == 0) {
                std::printf("seed %llu: action %ld, %zu images, %ld nodes: %s\n",
                            static_cast<unsigned long long>(opt_.seed), g_action + 1,
                            fb::textures::cache_size(), node_count(tree_->root()), signature.c_str());
                std::fflush(stdout);
            }
        }
        // Covers what was played since the last regular check, and stands inside the try so that
        // an exception from a reader is reported as a failure too.
        if (result_.ok) check_saves();
    } catch (const std::exception& e) {
        fail(std::string("exception: ") + e.what());
    }
    // Actions are numbered from 0, so a game that failed at action 41 has played 42.
    result_.actions = result_.ok ? opt_.actions : result_.failed_at + 1;
    return result_;
}
