#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

class GameMainData;
class FightScene;
class ForceFight;
class BattleEntity;
class Force;
class FightCellSlot;
namespace fb {
class Node;
}

// ---- levels and tables ------------------------------------------------------

// Highest level of any card; per-level tables hold 11 entries (0 unused).
constexpr int CARD_MAX_LEVEL = 10;

// A level brought into 1..10, the only levels a per-level table is read at.
int clamp_card_level(int level);
// table[level] with the level clamped to 1..10; 0 when the table is shorter.
int level_table_value(const std::vector<int>& table, int level);

// ---- board geometry -----------------------------------------------------------

// Row 0..2 of a slot 1..9 (slots 1-3, 4-6, 7-9).
int slot_row(int index);
// Front to back, per row: the player's rows read 3,2,1 / 6,5,4 / 9,8,7 and the
// enemy's 1,2,3 / 4,5,6 / 7,8,9.
const std::array<std::array<int, 3>, 3>& player_row_order();
const std::array<std::array<int, 3>, 3>& enemy_row_order();
// The row order of the given side (1 player, 2 enemy).
const std::array<int, 3>& row_order_of_side(int side, int row);
inline int other_side(int side) {
    return side == 1 ? 2 : 1;
}

// ---- the run and its battle -----------------------------------------------------

// The run being played, or null.
std::shared_ptr<GameMainData> current_run();
// The run's battle (play_fight_scene), or null.
std::shared_ptr<FightScene> current_fight();
// Whether the turn's battle animations are being skipped.
bool fight_anim_skipped();

// ---- hooks and lifetime ---------------------------------------------------------

// Awaits `task` while holding `keep`: a card or treasure whose hook is left
// running on its own stays alive until the hook ends, even when the board or
// the hand drops it meanwhile.
template <class T>
fb::Task<> keep_alive(std::shared_ptr<fb::Object> keep, fb::Task<T> task) {
    co_await std::move(task);
    keep.reset();
}
// Starts a hook that nobody waits for, holding `keep` until it ends.
template <class T>
void run_detached(std::shared_ptr<fb::Object> keep, fb::Task<T> task) {
    if (task.done()) {
        task.detach();
        return;
    }
    fb::spawn(keep_alive(std::move(keep), std::move(task)));
}

// A deep copy of a record of any saved class (a card, a stack, a treasure).
template <class T>
std::shared_ptr<T> deep_copy_record(const std::shared_ptr<T>& src);

// ---- services the rules call into -------------------------------------------------
//
// Each entry calls the game's own service; tests may replace an entry and
// put it back with reset().
struct BattleServices {
    std::function<std::shared_ptr<GameMainData>()> run;
    std::function<bool()> skip_fight_anim;
    std::function<bool()> treasure_tip_open;
    std::function<void(const std::string&)> show_error_message;
    std::function<void(const std::string& name, const std::string& trigger)> show_treasure_tip;
    std::function<void(const std::string&)> unlock_achievement;
    std::function<void()> play_upgrade_sound;
    // The talents' extra victory badges of a won battle (0, 1 or 2).
    std::function<int()> talent_extra_win_badge;
    // Opens the battle page on the run's battle.
    std::function<void()> open_fight_page;
    // Plays a named frame animation of the shared effect node under `box` at
    // a screen position; empty while the game has no effect node.
    std::function<void(const std::shared_ptr<fb::Node>& box, const std::string& ani_name,
                       fb::Vector2 position, double scale, double duration)>
        run_animation;
    // Sends a copy of the shared effect node's projectile from one screen
    // point to another under `box` (scale, travel time in seconds); empty
    // while the game has no effect node.
    std::function<void(const std::shared_ptr<fb::Node>& box, fb::Vector2 from, fb::Vector2 to, double scale,
                       double speed)>
        yuan_cheng_play;
    // Switches to the exploration music.
    std::function<void()> play_explore_bgm;
    // Opens the lord-war page in its fight mode.
    std::function<void()> open_lord_war_page;

    void reset();
};
BattleServices& battle_services();

#include "engine/core/archive.h"
#include "engine/core/format.h"
#include "engine/core/log.h"

// The same document a save writes, kept in memory: no text in between.
template <class T>
std::shared_ptr<T> deep_copy_record(const std::shared_ptr<T>& src) {
    if (!src) return nullptr;
    fb::Json doc = fb::Json::object();
    {
        fb::Archive::Context ctx;
        fb::Archive ar(ctx, doc);
        std::shared_ptr<fb::Record> root = src;
        ar.field("root", root);
    }
    fb::Archive::Context ctx;
    ctx.loading = true;
    fb::Archive ar(ctx, doc);
    std::shared_ptr<fb::Record> root;
    ar.field("root", root);
    if (!ctx.error.empty() || !root) {
        fb::log::error(fb::fmt("复制失败: %s (%s)", src->class_name(), ctx.error));
        return nullptr;
    }
    for (auto& rec : ctx.loaded_order) rec->after_load();
    return std::dynamic_pointer_cast<T>(root);
}
