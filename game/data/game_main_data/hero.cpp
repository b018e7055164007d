/*
 * Keeps a hero's health, mana, experience and carry limit up to date and saves them. Changes to hp
 * and mp pass through the setters, so each one is announced, and sums saturate at the int limits.
 * The run is reached through run_links, for the carry bonus and for the treasure that comes with a
 * level.
 */
#include "data/game_main_data/hero.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/run_links.h"
#include "data/game_main_data/save_checks.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/render/texture.h"

namespace {
// Adds in 64 bits and then limits the result: 2000000000 + 500000000 gives 2147483647 and does not
// wrap.
int clamp_sum(int a, int b) {
    auto s = static_cast<std::int64_t>(a) + b;
    s = std::clamp<std::int64_t>(s, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    return static_cast<int>(s);
}
}  // namespace

void Hero::set_hp(int v) {
    hp_ = v;
    update_hp.emit();
}

void Hero::set_mp(int v) {
    mp_ = v;
    update_mp.emit();
}

int Hero::get_force_max_num() const {
    auto run = run_links::current_run();
    // Without a run, or without its buff, the bonus is 0.
    int bonus = run && run->buff ? run->buff->hero_carry_force_max_num : 0;
    return force_max_num + bonus;
}

int Hero::get_battle_num() const {
    int n = 0;
    for (auto& [id, count] : my_force) n = clamp_sum(n, count);
    for (auto& [id, count] : my_spell) n = clamp_sum(n, count);
    return n;
}

// Going over the maximum emits twice: hp 95 of 100 plus 10 is announced as 105, then as 100.
void Hero::add_hp(int change) {
    set_hp(clamp_sum(hp_, change));
    if (hp_ > max_hp) set_hp(max_hp);
}

void Hero::add_mp(int change) {
    set_mp(clamp_sum(mp_, change));
    if (mp_ > max_mp) set_mp(max_mp);
}

// The result is the amount add_exp adds to max_exp, not the new max_exp itself: level 9 gives 90,
// level 10 gives 350.
int Hero::max_exp_growth(int new_level) {
    return new_level < 10 ? new_level * 10 : new_level * 35;
}

// From level 1 with max_exp 10, a gain of 45 leaves 35 at level 2 (max_exp 30), then 5 at level 3
// (max_exp 60).
void Hero::add_exp(int change) {
    now_exp = clamp_sum(now_exp, change);
    // Reaching exactly max_exp gains nothing; the excess carries over.
    while (now_exp > max_exp && max_exp > 0) {
        now_exp -= max_exp;
        level += 1;
        max_exp = clamp_sum(max_exp, max_exp_growth(level));
        // The maximum rises before hp, so listeners see hp against the new limit. Wounds stay: hp
        // grows by hp_growth and is not refilled.
        max_hp = clamp_sum(max_hp, hp_growth);
        set_hp(clamp_sum(hp_, hp_growth));
        max_mp = clamp_sum(max_mp, mp_growth);
        set_mp(clamp_sum(mp_, mp_growth));
        force_max_num = clamp_sum(force_max_num, FORCE_MAX_NUM_PER_LEVEL);
        run_links::grant_level_up_treasure(*this);
    }
}

std::string Hero::get_portrait_path() const {
    std::string rel = fb::fmt("resource/role/%s.png", name);
    return fb::textures::exists(rel) ? rel : std::string();
}

std::shared_ptr<fb::Texture> Hero::get_portrait_texture() const {
    auto rel = get_portrait_path();
    return rel.empty() ? nullptr : fb::textures::load(rel);
}

void Hero::serialize(fb::Archive& ar) {
    ar.field("id", id);
    ar.field("name", name);
    ar.field("desc", desc);
    int hp = hp_;
    ar.field("hp", hp);
    ar.field("max_hp", max_hp);
    int mp = mp_;
    ar.field("mp", mp);
    ar.field("max_mp", max_mp);
    ar.field("hp_growth", hp_growth);
    ar.field("mp_growth", mp_growth);
    ar.field("my_force", my_force);
    ar.field("my_spell", my_spell);
    ar.field("force_max_num", force_max_num);
    ar.field("level", level);
    ar.field("now_exp", now_exp);
    ar.field("max_exp", max_exp);
    ar.field("status", status);
    // Set after all fields are read, so max_hp and max_mp are in place when listeners are called.
    if (ar.loading()) {
        set_hp(hp);
        set_mp(mp);
        if (level < 1) ar.fail("hero level below 1");
        // With max_exp at 0 or below, add_exp would never grant a level.
        if (max_exp < 1) ar.fail("hero needs experience for its next level");
        if (!save_checks::counts_in_range(my_force) || !save_checks::counts_in_range(my_spell))
            ar.fail("hero card count out of range");
    }
}

FB_REGISTER_RECORD(Hero);
