// The turn of the battle page: enemy deployment, placement, spells, the three
// lanes of paired attacks, turn end, round advance and the save.
#include <algorithm>
#include <array>

#include "data/Treasure/treasure_trigger.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "global/game/game.h"
#include "global/saveGame/save_game_manager.h"
#include "global/tool_manager/tool_manager_battle.h"
#include "page/fight/fight_cell.h"
#include "page/fight/fight_page.h"
#include "page/fight/spell_panel.h"

namespace {

// The unit at lane position `pos` (0..2) of `side`, or null.
std::shared_ptr<Force> unit_at_pos(const FightScene& f, int side, int lane, int pos) {
    if (pos < 0 || pos > 2) return nullptr;
    return f.unit_at(side, row_order_of_side(side, lane)[pos]);
}

// A unit that strikes in a lane: alive, with attack and able to attack.
bool can_strike(const std::shared_ptr<Force>& u) {
    return u && u->get_hp() > 0 && u->can_ack();
}

}  // namespace

void FightPage::start_turn() {
    if (!can_start()) return;
    auto f = fight_.lock();
    if (!f) return;
    if (auto g = Game::instance()) g->skip_fight_anim = false;
    _is_turn_resolving = true;
    _update_battle_phase_ui(true);
    fb::spawn(self(), _run_turn());
}

fb::Task<> FightPage::_run_turn() {
    auto f = fight_.lock();
    if (!f) co_return;
    // 1. start (the flags were set by start_turn when it came from the control)
    if (!_is_turn_resolving) {
        if (auto g = Game::instance()) g->skip_fight_anim = false;
        _is_turn_resolving = true;
        _update_battle_phase_ui(true);
    }
    const BoardHp at_start = _board_hp();
    // 2. enemy deployment
    auto refused = std::make_shared<std::set<const ForceFight*>>();
    while (f->you_energy > 0 && !_fight_end_handled) {
        if (f->you_fight_cell.size() >= 9) break;
        auto deploying = _deploy_enemy_card(refused);
        const bool deployed = co_await std::move(deploying);
        if (!deployed) break;
    }
    if (_fight_end_handled) co_return;
    // 3. placement
    for (int side : {1, 2}) {
        for (int i = 1; i <= 9; ++i) {
            if (auto c = cell(side, i)) co_await c->place();
        }
    }
    // 4. spells: each cast is over, its summons entered and their entry
    // attacks struck, before the next; the lanes wait for all of them
    for (int side : {1, 2}) {
        for (int i = 1; i <= 9; ++i) {
            if (auto c = cell(side, i)) {
                auto casting = c->spell_place();
                co_await std::move(casting);
            }
            if (_fight_end_handled) co_return;
        }
    }
    // 5. hp, pause
    battle_tools().refresh_all_force_hp_display();
    co_await _await_pacing_pause();
    // 6. lanes
    for (int lane = 0; lane < 3; ++lane) {
        co_await _resolve_lane(lane);
        if (_fight_end_handled) co_return;
    }
    // 7. turn end
    for (int n = 1; n <= 9; ++n) {
        for (int side : {1, 2}) {
            auto unit = f->unit_at(side, n);
            if (!unit) continue;
            co_await unit->bount_end(n, side);
            // rolled also while the animations are skipped: the result must not depend on them
            std::function<fb::Task<>()> again = [unit, n, side] { return unit->bount_end(n, side); };
            auto doubled = battle_tools().try_double_force_effect_async(side, "turn_end", again);
            co_await std::move(doubled);
        }
        for (int side : {1, 2}) {
            auto c = cell(side, n);
            if (!c) continue;
            std::shared_ptr<ForceFight> no_killer;
            auto checking = c->check_die(no_killer);
            const bool dead = co_await std::move(checking);
            if (dead) c->die();
        }
    }
    co_await _sweep_deaths();
    // 8. hp, end check, pause
    battle_tools().refresh_all_force_hp_display();
    if (_check_lord_fight_end()) co_return;
    co_await _await_pacing_pause();
    // 9. round advance
    f->bount += 1;
    if (f->max_my_energy < ENERGY_CAP) f->max_my_energy += 1;
    if (f->max_you_energy < ENERGY_CAP) f->max_you_energy += 1;
    f->you_energy = f->max_you_energy;
    f->set_my_energy(f->max_my_energy);
    update_bount();
    if (auto run = current_run(); run && run->treasure_trigger) run->treasure_trigger->fight_bount_end(1);
    if (f->you_treasure_trigger) f->you_treasure_trigger->fight_bount_end(2);
    if (_check_lord_fight_end()) co_return;
    // a treasure of the round's end may leave a unit at 0 hp: it is not saved standing
    co_await _sweep_deaths();
    if (_check_lord_fight_end()) co_return;
    // A lord war cannot be escaped: one that can no longer change is lost
    // as a lord war that is not won is.
    if (_lord_war_cannot_change()) {
        _end_fight(false);
        co_return;
    }
    // Boards that can no longer harm: once a few rounds in a row have gone by
    // with nobody losing hp and nothing to play, the war is lost the same way.
    const bool harmless = f->is_enemy_hero && _no_unit_can_harm() && _neither_side_can_play() &&
                          _nobody_lost_hp_since(at_start);
    harmless_rounds_ = harmless ? harmless_rounds_ + 1 : 0;
    if (harmless_rounds_ >= LORD_WAR_HARMLESS_ROUNDS) {
        _end_fight(false);
        co_return;
    }
    // 10. save
    _save_run_keeping_laid_cards();
    // 11. close
    co_await _close_turn();
}

fb::Task<bool> FightPage::_deploy_enemy_card(std::shared_ptr<std::set<const ForceFight*>> refused) {
    auto f = fight_.lock();
    if (!f) co_return false;
    const int energy = f->you_energy;
    std::vector<std::shared_ptr<ForceFight>> affordable;
    for (const auto& s : f->you_force) {
        if (!s || !s->force || s->get_num() <= 0 || s->force->costs > energy) continue;
        if (refused->count(s.get())) continue;
        affordable.push_back(s);
    }
    if (affordable.empty()) co_return false;
    int c = 0;
    for (const auto& s : affordable) c = std::max(c, s->force->costs);
    std::shared_ptr<ForceFight> chosen;
    for (; c > 0 && !chosen; --c) {
        std::vector<std::shared_ptr<ForceFight>> units, spells;
        for (const auto& s : affordable) {
            const bool is_spell = s->spell() != nullptr;
            const int cost = s->force->costs;
            if (cost == c || (is_spell && cost > energy / 2)) (is_spell ? spells : units).push_back(s);
        }
        if (!units.empty()) {
            chosen =
                units[static_cast<size_t>(fb::random().randi_range(0, static_cast<int>(units.size()) - 1))];
            break;
        }
        std::vector<std::shared_ptr<ForceFight>> met;
        for (const auto& s : spells) {
            if (s->spell()->meet_requirements(2)) met.push_back(s);
        }
        if (!met.empty()) {
            chosen = met[static_cast<size_t>(fb::random().randi_range(0, static_cast<int>(met.size()) - 1))];
            break;
        }
    }
    if (!chosen) co_return false;
    int slot;
    if (chosen->unit()) {
        // among the free slots, so the choice always ends
        std::vector<int> free_slots;
        for (int i = 1; i <= 9; ++i) {
            if (!f->unit_at(2, i)) free_slots.push_back(i);
        }
        if (free_slots.empty()) co_return false;
        slot = free_slots[static_cast<size_t>(
            fb::random().randi_range(0, static_cast<int>(free_slots.size()) - 1))];
    } else {
        slot = fb::random().randi_range(1, 9);
    }
    auto c_slot = cell(2, slot);
    if (!c_slot) co_return false;
    auto adding = c_slot->add_force_fight(chosen, 2);
    const bool ok = co_await std::move(adding);
    if (!ok) {
        // a card the slot refuses is not offered again this turn
        refused->insert(chosen.get());
        co_return true;
    }
    chosen->set_num(chosen->get_num() - 1);
    f->you_energy -= chosen->force->costs;
    co_return true;
}

struct FightPage::Lane {
    FightPage* page = nullptr;
    std::shared_ptr<FightScene> f;
    int lane = 0;
    // per side (0 the player, 1 the enemy): positions 0..2 front to back, 3 for none
    std::array<int, 2> ap{-1, -1};
    std::array<int, 2> dp{0, 0};
    std::array<std::shared_ptr<FightCell>, 2> att, def;
    std::array<std::shared_ptr<ForceFight>, 2> att_stack, def_stack;

    int slot_of(int s, int pos) const { return row_order_of_side(s + 1, lane)[pos]; }
    std::shared_ptr<FightCell> cell_at(int s, int pos) const {
        return pos < 3 ? page->cell(s + 1, slot_of(s, pos)) : nullptr;
    }
    std::shared_ptr<ForceFight> stack_at(int s, int pos) const {
        if (pos >= 3) return nullptr;
        const auto& board = f->fight_cell(s + 1);
        const int slot = slot_of(s, pos);
        return board.contains(slot) ? board.at(slot) : nullptr;
    }
    void advance_attacker(int s) {
        while (ap[s] < 3 && !can_strike(unit_at_pos(*f, s + 1, lane, ap[s]))) ++ap[s];
    }
    void advance_defender(int s) {
        while (dp[s] < 3 && !unit_at_pos(*f, s + 1, lane, dp[s])) ++dp[s];
    }
    void take_attacker(int s) {
        att_stack[s] = stack_at(s, ap[s]);
        att[s] = att_stack[s] ? cell_at(s, ap[s]) : nullptr;
    }
    void take_defender(int s) {
        def_stack[s] = stack_at(s, dp[s]);
        def[s] = def_stack[s] ? cell_at(s, dp[s]) : nullptr;
    }
};

fb::Task<> FightPage::_resolve_lane(int lane) {
    auto f = fight_.lock();
    if (!f) co_return;
    Lane l;
    l.page = this;
    l.f = f;
    l.lane = lane;
    for (int step = 0; step < 3; ++step) {
        // 1.-3. pointers, attackers and defenders
        for (int s : {0, 1}) {
            ++l.ap[s];
            l.advance_attacker(s);
            l.advance_defender(s);
            l.take_attacker(s);
            l.take_defender(s);
        }
        // 4. nobody attacks
        if (!l.att[0] && !l.att[1]) break;
        // 5. pre-attacks, the player's first; an attacker that is dead by its
        // turn, or that a death already replaced, makes none
        const auto chosen = l.att;
        for (int s : {0, 1}) {
            if (!l.att[s] || l.att[s] != chosen[s] || !l.att[s]->unit_can_strike()) continue;
            auto target = l.def_stack[1 - s];
            FightCell::PreAttackSettle settle = [this, &l, s] { return _settle_pre_attack(l, s); };
            // (tasks are made first: the compiler mishandles temporaries of a co_await expression)
            auto pre = l.att[s]->ack_start(target, settle);
            co_await std::move(pre);
        }
        // 6. pause
        co_await _await_pacing_pause();
        // 7.-8. first death check, each slot once, and its deaths applied
        {
            auto checking = _lane_death_check(l);
            co_await std::move(checking);
        }
        // 9. the paired attack; a side whose attacker stands dead strikes nothing
        auto& att = l.att;
        auto& att_stack = l.att_stack;
        auto& def = l.def;
        std::array<bool, 2> strikes{att[0] && att[0]->unit_can_strike(), att[1] && att[1]->unit_can_strike()};
        std::array<bool, 2> struck_unit{l.def_stack[1] && l.def_stack[1]->force,
                                        l.def_stack[0] && l.def_stack[0]->force};
        std::array<int, 2> target_slot{def[1] ? def[1]->index : 0, def[0] ? def[0]->index : 0};
        {
            auto a0 = att[0];
            auto t0 = l.def_stack[1];
            auto a1 = att[1];
            auto t1 = l.def_stack[0];
            auto pair = _await_pair_ack(a0, t0, a1, t1);
            co_await std::move(pair);
        }
        // 10. log lines
        if (strikes[0]) {
            log_line(struck_unit[0] ? fb::fmt("我方%s开始攻击敌方%s", att[0]->index, target_slot[0])
                                    : fb::fmt("我方%s开始攻击敌方", att[0]->index));
        }
        if (strikes[1]) {
            log_line(struck_unit[1] ? fb::fmt("敌方%s开始攻击我方%s", att[1]->index, target_slot[1])
                                    : fb::fmt("敌方%s开始攻击我方", att[1]->index));
        }
        // 11. second death check
        std::array<bool, 2> att_dead2{false, false};
        std::array<bool, 2> def_dead2{false, false};
        for (int s : {0, 1}) {
            if (!att[s]) continue;
            auto killer = att_stack[1 - s];
            auto checking = att[s]->check_die(killer);
            att_dead2[s] = co_await std::move(checking);
        }
        for (int s : {0, 1}) {
            auto killer = att_stack[1 - s];
            if (def[s] && def[s] == att[s]) {
                def_dead2[s] = att_dead2[s];
            } else if (def[s]) {
                auto checking = def[s]->check_die(killer);
                def_dead2[s] = co_await std::move(checking);
            }
        }
        if (att_dead2[0]) att[0]->die();
        if (att_dead2[1]) att[1]->die();
        for (int s : {0, 1}) {
            if (def_dead2[s] && def[s] != att[s]) def[s]->die();
        }
        // 12. end check
        if (_check_lord_fight_end()) co_return;
    }
}

fb::Task<> FightPage::_lane_death_check(Lane& l) {
    std::array<bool, 2> att_dead{false, false};
    std::array<bool, 2> def_dead{false, false};
    for (int s : {0, 1}) {
        auto killer = l.att_stack[1 - s];
        if (l.att[s]) {
            auto checking = l.att[s]->check_die(killer);
            att_dead[s] = co_await std::move(checking);
        }
        if (l.def[s] && l.def[s] == l.att[s]) {
            def_dead[s] = att_dead[s];
        } else if (l.def[s]) {
            auto checking = l.def[s]->check_die(killer);
            def_dead[s] = co_await std::move(checking);
        }
    }
    // defender, then attacker, the player's side first
    for (int s : {0, 1}) {
        if (def_dead[s]) {
            l.def[s]->die();
            l.advance_defender(s);
            l.take_defender(s);
        }
        if (att_dead[s]) {
            if (l.att[s]) l.att[s]->die();
            // the unit behind strikes in its place, without a pre-attack of its own
            l.advance_attacker(s);
            l.take_attacker(s);
        }
    }
}

fb::Task<std::shared_ptr<ForceFight>> FightPage::_settle_pre_attack(Lane& l, int s) {
    auto checking = _lane_death_check(l);
    co_await std::move(checking);
    co_return l.def_stack[1 - s];
}

bool FightPage::_hand_can_play(int side) const {
    auto f = fight_.lock();
    if (!f) return false;
    const auto& hand = side == 1 ? f->my_force : f->you_force;
    const int reachable = std::max(ENERGY_CAP, side == 1 ? f->max_my_energy : f->max_you_energy);
    auto run = current_run();
    bool holds_unit = false;
    for (const auto& s : hand) {
        if (s && s->unit() && s->get_num() > 0) holds_unit = true;
    }
    for (const auto& s : hand) {
        if (!s || !s->force || s->get_num() <= 0 || s->force->costs > reachable) continue;
        // the enemy never deploys a card of cost 0
        if (side == 2 && s->force->costs <= 0) continue;
        if (auto u = s->unit()) {
            // a unit that cannot act: it could never strike once on the board
            if (u->has_entry("无法攻击")) continue;
            int attack = u->has_tables() ? u->table_ack() : u->get_ack();
            if (side == 1) {
                if (run && run->buff) attack += run->buff->force_attack_bonus;
                attack += battle_tools().get_difficulty_deploy_bonus().first;
            }
            if (attack > 0) return true;
        } else if (auto sp = s->spell()) {
            // the enemy lays only what its requirement allows; the player may
            // cast any spell that needs no unit, and one that does on a unit it lays
            if (side == 2 ? sp->meet_requirements(2) : (sp->objective != 1 || holds_unit)) return true;
        }
    }
    return false;
}

bool FightPage::_neither_side_can_play() const {
    // cards laid while the turn resolved still enter next turn
    for (int i = 1; i <= 9; ++i) {
        auto c = cell(1, i);
        if (c && (c->has_pending_unit() || !c->chips().empty())) return false;
    }
    return !_hand_can_play(1) && !_hand_can_play(2);
}

bool FightPage::_lord_war_cannot_change() const {
    auto f = fight_.lock();
    if (!f || !f->is_enemy_hero || _fight_end_handled) return false;
    if (!f->my_fight_cell.empty() || !f->you_fight_cell.empty()) return false;
    return _neither_side_can_play();
}

bool FightPage::_no_unit_can_harm() const {
    auto f = fight_.lock();
    if (!f) return false;
    for (int side : {1, 2}) {
        for (const auto& u : f->units(side)) {
            if (can_strike(u)) return false;
        }
    }
    return true;
}

FightPage::BoardHp FightPage::_board_hp() const {
    BoardHp out;
    auto f = fight_.lock();
    if (!f) return out;
    out.my_hp = f->get_my_hp();
    out.you_hp = f->get_you_hp();
    for (int side : {1, 2}) {
        for (int i = 1; i <= 9; ++i) {
            if (auto u = f->unit_at(side, i)) out.units.emplace_back(side, i, u, u->get_hp());
        }
    }
    return out;
}

bool FightPage::_nobody_lost_hp_since(const BoardHp& start) const {
    const BoardHp now = _board_hp();
    if (now.my_hp < start.my_hp || now.you_hp < start.you_hp) return false;
    if (now.units.size() != start.units.size()) return false;
    for (std::size_t k = 0; k < now.units.size(); ++k) {
        const auto& [side, slot, unit, hp] = now.units[k];
        const auto& [side0, slot0, unit0, hp0] = start.units[k];
        if (side != side0 || slot != slot0 || unit.lock() != unit0.lock() || !unit.lock() || hp < hp0)
            return false;
    }
    return true;
}

fb::Task<> FightPage::_sweep_deaths() {
    auto f = fight_.lock();
    if (!f) co_return;
    // a deathrattle may kill again: a few passes settle it
    for (int pass = 0; pass < 4; ++pass) {
        bool any = false;
        for (int side : {1, 2}) {
            for (int i = 1; i <= 9; ++i) {
                auto u = f->unit_at(side, i);
                if (!u || u->get_hp() > 0) continue;
                auto c = cell(side, i);
                if (!c) continue;
                any = true;
                std::shared_ptr<ForceFight> no_killer;
                auto checking = c->check_die(no_killer);
                const bool dead = co_await std::move(checking);
                if (dead) c->die();
            }
        }
        if (!any) break;
    }
}

void FightPage::_save_run_keeping_laid_cards() {
    auto f = fight_.lock();
    auto saver = SaveGameManager::instance();
    if (!f || !saver) return;
    // cards laid while the turn resolved wait on their slots, already paid:
    // the save holds them back in the hand with their count
    std::vector<std::shared_ptr<ForceFight>> returned;
    auto hand_stack_of = [&](const std::string& id) -> std::shared_ptr<ForceFight> {
        for (const auto& s : f->my_force) {
            if (s && s->force && s->force->id == id) return s;
        }
        return nullptr;
    };
    for (int i = 1; i <= 9; ++i) {
        auto c = cell(1, i);
        if (!c) continue;
        if (c->assumption_flag && c->force_fight && c->force_fight->force) {
            if (auto s = hand_stack_of(c->force_fight->force->id)) returned.push_back(s);
        }
        for (const auto& chip : c->chips()) {
            if (chip->spell && chip->is_my) {
                if (auto s = hand_stack_of(chip->spell->id)) returned.push_back(s);
            }
        }
    }
    for (const auto& s : returned) s->set_num(s->get_num() + 1);
    saver->save_game_in_background();
    for (const auto& s : returned) s->set_num(s->get_num() - 1);
}

fb::Task<> FightPage::_close_turn() {
    auto g = Game::instance();
    const bool was_skipped = g && g->skip_fight_anim;
    _is_turn_resolving = false;
    if (g) g->skip_fight_anim = false;
    if (was_skipped) {
        _update_battle_phase_ui(false);
        const double start = now();
        const double duration = pacing_duration;
        std::weak_ptr<FightPage> weak = std::static_pointer_cast<FightPage>(shared_from_this());
        std::function<bool()> until_0 = [weak, start, duration] {
            auto p = weak.lock();
            return !p || p->now() - start >= duration - 1e-9;
        };
        auto waiting_0 = fb::wait_until(std::move(until_0));
        co_await std::move(waiting_0);
    }
    _confirm_button_locked = false;
    _update_battle_phase_ui(false);
    turn_closed.emit();
}
