/*
 * Implements a unit's stats, turn hooks, damage and attack. Play changes attack and health through
 * set_ack and set_hp, which emit the update signals. Damage enters take_hurt, which lets sub_hp
 * spend a shield charge or health, then starts received_ack and, if asked, the death handling.
 * Hooks that are not awaited go through run_detached with a shared pointer that keeps the unit
 * alive.
 */
#include "data/battle/force.h"

#include <algorithm>

#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/scene/scene_tree.h"
#include "global/tool_manager/tool_manager_battle.h"

FB_REGISTER_RECORD(Force);

void Force::serialize(fb::Archive& ar) {
    BattleEntity::serialize(ar);
    ar.field("ack", ack_)
        .field("base_ack", base_ack)
        .field("hp", hp_)
        .field("max_hp", max_hp)
        .field("base_hp", base_hp)
        .field("derivatives_flag", derivatives_flag)
        .field("head_img", head_img)
        .field("back_img", back_img)
        .field("ack_img", ack_img)
        .field("idel_img", idel_img)
        .field("fight_flag", fight_flag);
    // Loading writes ack_ directly, past the floor in set_ack, so a negative saved value is raised
    // to 0 here.
    if (ar.loading() && ack_ < 0) ack_ = 0;
}

void Force::set_ack(int v) {
    ack_ = std::max(0, v);
    update_ack.emit();
}

void Force::set_hp(int v) {
    // An unchanged value emits nothing; otherwise the signal carries the difference, so 50 to 30
    // sends -20. The max_hp cap is applied in add_hp, not here.
    if (v == hp_) return;
    const int old = hp_;
    hp_ = v;
    update_hp.emit(v - old);
}

bool Force::can_ack() const {
    // Zero attack bars a unit from attacking, as with E1005 at level 1 before any bonus.
    return ack_ > 0 && !has_entry("无法攻击");
}

std::string Force::animation_name() const {
    if (name == "哥布林祭祀") return "哥布林祭司";
    return name;
}

void Force::setup_animation_imgs() {
    // Built from costs and name, so both must be set first: cost 1 and 火精灵 give the folder 1费/火精灵.
    const std::string folder = fb::fmt("resource/FcoreAnimation/%s费/%s/", costs, animation_name());
    head_img = folder + "head.png";
    back_img = folder + "back.png";
    ack_img = folder + "atk.png";
    idel_img = folder + "idel.png";
}

void Force::init_attribute() {
    if (!has_tables()) return;
    set_ack(table_ack());
    const int h = table_hp();
    set_hp(h);
    max_hp = h;
    base_hp = h;
}

fb::Task<> Force::battlecry(int, int side) {
    if (has_tables()) {
        set_ack(table_ack());
        base_ack = table_ack();
        const int h = table_hp();
        set_hp(h);
        max_hp = h;
        base_hp = h;
    }
    if (side == 1) {
        // Base and max values rise too, so later healing can reach the bonus health. A unit with
        // tables restarts from them above, so a repeated call does not stack the bonus: 10 attack
        // plus 5 is 15 each time.
        if (auto run = current_run(); run && run->buff) {
            const int atk = run->buff->force_attack_bonus;
            const int hpb = run->buff->force_hp_bonus;
            set_ack(get_ack() + atk);
            base_ack += atk;
            set_hp(get_hp() + hpb);
            max_hp += hpb;
            base_hp += hpb;
        }
    }
    co_return;
}

fb::Task<> Force::bount_end(int, int side) {
    const int stacks = entry_value("寒冷");
    if (!has_entry("寒冷")) co_return;
    const int dmg = 5 * stacks;
    // Three stacks mean 15 damage and 15 less attack. The source is null because no unit strikes,
    // and a shield stops the damage but not the attack loss. The stacks remain.
    take_hurt(dmg, side, nullptr, true);
    set_ack(std::max(0, get_ack() - dmg));
    co_return;
}

void Force::add_hp(int change) {
    if (change == 0) return;
    const int before = hp_;
    set_hp(std::min(hp_ + change, max_hp));
    // Reports the real gain: healing 20 at 50 of 60 emits 10.
    if (hp_ > before) healed.emit(hp_ - before);
}

int Force::sub_hp(int change, bool schedule_death) {
    // One charge swallows a whole hit of any size. The full amount is returned as absorbed, which
    // uses up a piercing attack in carry_ack.
    if (has_entry("圣盾")) {
        int& charges = entry["圣盾"];
        charges -= 1;
        if (charges <= 0) entry.erase("圣盾");
        return change;
    }
    if (change <= 0 || hp_ <= 0) return 0;
    const int before = hp_;
    set_hp(std::max(0, hp_ - change));
    if (hp_ == 0 && schedule_death) {
        if (auto* tree = fb::SceneTree::instance()) {
            auto self_unit = self<Force>();
            // The captured pointer keeps the unit alive until the deferred call. take_hurt passes
            // false because it decides about the death itself.
            tree->call_deferred([self_unit] {
                run_detached(self_unit, battle_tools().try_resolve_force_death(self_unit, nullptr));
            });
        }
    }
    // Overkill is not counted: 50 against 30 health returns 30, so the caller knows what is left
    // over.
    return std::min(change, before);
}

int Force::take_hurt(int change, int side, std::shared_ptr<BattleEntity> source, bool resolve_death) {
    if (change <= 0 || hp_ <= 0) return 0;
    auto keep = self<Force>();
    const int actual = sub_hp(change, false);
    // Fixed before the hook starts, so a received_ack that heals cannot undo a lethal hit;
    // set_hp(0) below restores the zero.
    const bool lethal = hp_ <= 0;
    auto attacker = std::dynamic_pointer_cast<Force>(source);
    run_detached(keep, received_ack(attacker, side));
    if (lethal) {
        set_hp(0);
        if (resolve_death) run_detached(keep, battle_tools().try_resolve_force_death(keep, source));
    }
    return actual;
}

void Force::carry_ack(std::shared_ptr<Force> target, int index, int side) {
    auto fight = current_fight();
    if (!fight) return;
    auto keep = self<Force>();
    const int damage = get_ack();
    const int opposing = other_side(side);
    if (!has_entry("贯穿")) {
        if (target) {
            target->take_hurt(damage, opposing, keep, false);
        } else {
            fight->sub_side_hp(opposing, damage);
        }
        return;
    }
    const auto& order = row_order_of_side(opposing, slot_row(index));
    int remaining = damage;
    // With 100 attack against units of 30 and 40 health, 70 and then 30 remain. The next pass
    // finds nothing to absorb the 30, and it goes to the side's own health.
    while (remaining > 0) {
        bool found = false;
        int absorbed = 0;
        for (int slot : order) {
            auto unit = fight->unit_at(opposing, slot);
            if (!unit) continue;
            found = true;
            const int took = unit->take_hurt(remaining, opposing, keep, false);
            remaining -= took;
            absorbed += took;
            battle_tools().refresh_force_hp_display(unit);
            // take_hurt was told not to resolve deaths, so the check is started here for each slot
            // hit.
            run_detached(keep, battle_tools().check_die(slot, opposing, keep));
        }
        // An empty row lets the rest through; so does a pass that nothing
        // absorbed (units left at 0 hp that no death check took away).
        if (!found || absorbed == 0) {
            if (remaining > 0) fight->sub_side_hp(opposing, remaining);
            break;
        }
    }
}

void Force::add_shield(int charges) {
    if (charges <= 0) return;
    entry.set("圣盾", entry.get("圣盾", 0) + charges);
}

void Force::add_cold(int stacks) {
    if (stacks <= 0) return;
    // Adds to existing stacks: 2 plus 3 gives 5, or 25 damage in Force::bount_end.
    entry.set("寒冷", entry.get("寒冷", 0) + stacks);
}
