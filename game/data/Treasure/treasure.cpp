/*
 * Holds what treasures share: the saved fields, levelling by experience, the picture path and the
 * trigger tip. add_exp raises the level and calls up_level for each step. A hook that acts sets
 * the acted flag, which finish_effect_check later turns into a tip. The hooks here are empty
 * coroutines, so a subclass overrides just the moments it needs.
 */
#include "data/Treasure/treasure.h"

#include <algorithm>
#include <array>

#include "data/battle/card_helpers.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/render/texture.h"

FB_REGISTER_RECORD(Treasure);

namespace {

// Experience the next level needs, by current level (entry 0 and 1 unused).
const std::array<int, 10> kTreasureExp{0, 1, 3, 5, 7, 9, 11, 13, 15, 17};

}  // namespace

int Treasure::top_level() {
    return static_cast<int>(kTreasureExp.size()) - 1;
}

void Treasure::serialize(fb::Archive& ar) {
    ar.field("id", id)
        .field("name", name)
        .field("desc", desc)
        .field("trigger_time", trigger_time)
        .field("level", level)
        .field("now_exp", now_exp)
        .field("max_exp", max_exp)
        .field("treasure_img", treasure_img);
}

std::string Treasure::get_desc() {
    return desc;
}

void Treasure::add_exp(int change) {
    const int top = top_level();
    const int start_level = level;
    now_exp += change;
    // One gain can cross several levels: from level 1 with 0 of 3, 9 points leave 6 at level 2
    // (needs 3), then 3 at level 3 (needs 5). up_level runs once per step, after level and max_exp
    // have changed, so overrides see the new level.
    while (now_exp >= max_exp && level < top) {
        now_exp -= max_exp;
        level += 1;
        max_exp = kTreasureExp[static_cast<std::size_t>(level)];
        up_level();
    }
    if (level > start_level) battle_services().play_upgrade_sound();
    // At the top level (9) the loop no longer spends experience, so the surplus is capped at
    // max_exp.
    if (level >= top) now_exp = std::min(now_exp, max_exp);
}

void Treasure::setup_treasure_img() {
    treasure_img = fb::fmt("resource/baowu/%s.png", name);
}

std::shared_ptr<fb::Texture> Treasure::get_treasure_texture() {
    if (treasure_img.empty()) setup_treasure_img();
    if (!fb::textures::exists(treasure_img)) return nullptr;
    return fb::textures::load(treasure_img);
}

void Treasure::finish_effect_check(const std::string& trigger_name) {
    if (acted_) show_trigger_tip(trigger_name);
}

void Treasure::show_trigger_tip(const std::string& trigger_name) {
    auto& s = battle_services();
    if (!s.treasure_tip_open()) return;
    s.show_treasure_tip(name, trigger_name);
}

fb::Task<> Treasure::my_force_battlecry(std::shared_ptr<Force>, int) {
    co_return;
}
fb::Task<> Treasure::you_force_battlecry(std::shared_ptr<Force>, int) {
    co_return;
}
fb::Task<> Treasure::fight_start(int) {
    co_return;
}
fb::Task<> Treasure::fight_end(int) {
    co_return;
}
fb::Task<> Treasure::bount_end() {
    co_return;
}
fb::Task<> Treasure::fight_bount_end(int) {
    co_return;
}
double Treasure::get_fight_double_chance(const std::string&) {
    return 0.0;
}
