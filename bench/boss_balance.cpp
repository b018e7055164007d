// Can a player beat the bosses? Each boss line-up (the intensity-3 rows of the
// enemy table) is fought at the boss levels of the four map levels, on the
// real battle page headless with its animations skipped, by a greedy player:
// each turn it lays its dearest affordable unit on the first free slot until
// nothing more fits. The player's army is drawn from a role's own units at a
// given card level and size. Prints win rates and the turns taken.
//
//   bench_boss_balance [seeds] [max_turns] [line-up name, to fight that one only] [trace]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "data/EnemySetting.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/fight_scene/fight_scene.h"
#include "data/fight_scene/force_fight.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/role.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/task.h"
#include "engine/input/test_input.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene_tree.h"
#include "global/ItemManager/ItemManager.h"
#include "global/game/game.h"
#include "global/singletons.h"
#include "global/tool_manager/tool_manager_battle.h"
#include "page/fight/fight_cell.h"
#include "page/fight/fight_page.h"

namespace ti = fb::test_input;

namespace {

// Key of the boss rows in the enemy table that main looks up.
constexpr int BOSS_INTENSITY = 3;

// Both flags come from one end state, so they are never true together; both false means the player
// lost. The turn count includes the turn in which the battle ended.
struct Outcome {
    bool won = false;
    bool timed_out = false;
    int turns = 0;
};

// What the player brings to a fight. The units field is the total number of copies over all kinds,
// not the number of kinds, and the card level is clamped before use.
struct Army {
    std::string role_id;
    int card_level = 1;
    int units = 0;
    int hero_hp = 0;
};

// The role's units, dearest first; the army is dealt over them in turn from
// the dearest, so a small army is mostly its best cards.
std::vector<std::pair<std::string, int>> deal_army(const Role& role, const GameMainData& run, int units) {
    // Pairs hold the cost first, for sorting. The unlock level is ignored, so units of every
    // unlock step take part; ids the run does not know and cards that cost nothing are left out.
    std::vector<std::pair<int, std::string>> by_cost;
    for (const auto& [lvl, ids] : role.bing_can_unlock_force) {
        for (const auto& id : ids) {
            auto card = run.bing_all_dic.get(id, nullptr);
            if (card && card->costs > 0) by_cost.emplace_back(card->costs, id);
        }
    }
    // Only costs are compared, and the stable sort keeps equal ones in the order of the unlock
    // lists, so the deal is the same each time.
    std::stable_sort(by_cost.begin(), by_cost.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<std::pair<std::string, int>> out;
    for (auto& [c, id] : by_cost) out.emplace_back(id, 0);
    // With 8 kinds and 15 units, the seven dearest get 2 copies and the cheapest gets 1. With
    // fewer units than kinds the tail stays at 0, which the caller skips. The empty check also
    // guards the modulo against a zero size.
    for (int i = 0; i < units && !out.empty(); ++i) out[static_cast<std::size_t>(i) % out.size()].second += 1;
    return out;
}

// Keeps one scene tree and one set of singletons for all fights. Each fight makes its own run and
// page and has to clear them away again, or the next fight would start among the leftovers.
class Arena {
  public:
    Arena() {
        tree_ = std::make_unique<fb::SceneTree>();
        singletons::create_all(*tree_);
        game_ = Game::instance();
        game_->fight_guide_shown = true;
    }
    // Detached coroutines are destroyed while the tree still exists, because they may be suspended
    // in the middle of work on its nodes. The tree goes last.
    ~Arena() {
        game_->game_main_data = nullptr;
        fb::destroy_all_detached_tasks();
        tree_.reset();
    }

    // Plays one battle from a fresh run to its end or to the turn limit, driving the page with
    // clicks, drags and frames. The army's role id must be in the role catalogue, since the role
    // is dereferenced without a check.
    Outcome fight(const std::shared_ptr<EnemySetting>& lineup, int boss_level, int difficulty,
                  const Army& army, int seed, int max_turns) {
        // Seeded before the battle is built, so anything drawn from the shared generator during
        // set-up or play starts from the same state for the same seed.
        fb::random().seed(static_cast<unsigned>(seed));
        auto items = ItemManager::instance();
        auto run = std::make_shared<GameMainData>();
        run->difficulty_level = difficulty;
        run->treasure_trigger = std::make_shared<TreasureTrigger>();
        run->skip_fight_anim_unlocked = true;
        for (const auto& [id, force] : items->battle_entity_all_dic) {
            // The level is set on a copy, because the catalogue's cards are shared by all later
            // fights, which may use another card level.
            auto copy = fb::Archive::deep_copy(force);
            if (!copy) continue;
            copy->level = clamp_card_level(army.card_level);
            run->bing_all_dic.set(id, copy);
        }
        for (const auto& [id, spell] : items->spell1_all_dic) {
            if (auto copy = fb::Archive::deep_copy(spell)) run->spell1_all_dic.set(id, copy);
        }
        game_->game_main_data = run;

        auto role = items->role_all_dic.get(army.role_id, nullptr);
        auto hero = std::make_shared<Hero>();
        hero->id = army.role_id;
        hero->max_hp = army.hero_hp;
        hero->set_hp(army.hero_hp);
        for (auto& [id, n] : deal_army(*role, *run, army.units))
            if (n > 0) hero->my_force.set(id, n);

        // Level and difficulty are applied to a copy too. On the shared line-up the difficulty
        // change would pile up from one fight to the next.
        auto enemy = deep_copy_record(lineup);
        enemy->level = boss_level;
        battle_tools().apply_difficulty_to_enemy(enemy);
        auto scene = battle_tools().build_fight_scene(hero, enemy, 1);
        run->play_fight_scene = scene;

        // Remembers what was under the root before the page came, so that the clean-up can tell
        // which nodes this battle added.
        std::vector<std::shared_ptr<fb::Node>> before = tree_->root()->children();
        auto page = fb::layout::instantiate_as<FightPage>(FightPage::LAYOUT);
        page->pacing_duration = 0.0;
        // -1 while the battle runs, 0 for a loss, 1 for a win. The handler is connected before the
        // page enters the tree, so an early end is not missed. It writes to this local by
        // reference, so the page must be gone before the function returns.
        int ended = -1;
        page->fight_ended.connect([&ended](bool v) { ended = v ? 1 : 0; });
        tree_->root()->add_child(page);
        step(2);

        Outcome out;
        for (int turn = 0; turn < max_turns && ended < 0; ++turn) {
            lay_greedily(*page, *scene);
            if (trace_) {
                std::printf("  hand:");
                for (const auto& card : page->hand_cards())
                    if (card->force_fight && card->force_fight->force)
                        std::printf(" %s(c%d x%d)", card->force_fight->force->id.c_str(),
                                    card->force_fight->force->costs, card->force_fight->get_num());
                std::printf("  energy left %d\n", scene->get_my_energy());
            }
            // The round number is noted before the click. A turn counts as over only when the
            // number has moved on and the page is neither resolving nor holding its confirm button
            // locked; the number alone could change while effects are still running.
            const int round = scene->bount;
            ti::click(page->confirm_control());
            page->_try_request_skip_battle_anim();
            // At most 36,000 frames, ten minutes of game time, so a turn that never settles cannot
            // hang the program.
            for (int f = 0; f < 60 * 600 && ended < 0; ++f) {
                if (scene->bount != round && !page->_is_turn_resolving && !page->_confirm_button_locked)
                    break;
                step();
                // The request is repeated each frame until the game's skip flag is set, in case
                // the one made right after the click did not take.
                if (page->_is_turn_resolving && !game_->skip_fight_anim)
                    page->_try_request_skip_battle_anim();
            }
            out.turns = turn + 1;
            if (trace_)
                std::printf("  turn %2d: hero %5d  boss %5d  board %zu:%zu  energy %d/%d\n", out.turns,
                            scene->get_my_hp(), scene->get_you_hp(), scene->my_fight_cell.size(),
                            scene->you_fight_cell.size(), scene->max_my_energy, scene->max_you_energy);
        }
        out.won = ended == 1;
        out.timed_out = ended < 0;
        // Let the end of the battle settle, then clear the page away.
        step(5);
        // The page is freed by the frames that follow, while the run and scene it uses are still
        // in place. Only then are the run's links cut and the leftover coroutines destroyed.
        page->queue_free();
        step(2);
        run->play_fight_scene = nullptr;
        game_->game_main_data = nullptr;
        fb::destroy_all_detached_tasks();
        // Whatever the battle's end opened (its result box) goes with it.
        for (const auto& child : tree_->root()->children())
            if (child && std::find(before.begin(), before.end(), child) == before.end()) child->queue_free();
        // The nodes queued above are freed in this frame, which leaves the root as the next fight
        // expects it.
        step(1);
        return out;
    }

    // Set by main after construction; prints the hand, the refused cards and the state after each
    // turn.
    bool trace_ = false;

  private:
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) tree_->step(1.0 / 60);
    }

    // The dearest affordable unit card on the first free slot, again and
    // again, until no card fits.
    void lay_greedily(FightPage& page, FightScene& scene) {
        // Cards that were tried without effect in this call. The pointers are only compared, never
        // followed.
        std::vector<const FightCell*> refused;
        // A fixed bound on attempts; normally the loop ends earlier, when no card or no slot is
        // left.
        for (int guard = 0; guard < 40; ++guard) {
            std::shared_ptr<FightCell> best;
            for (const auto& card : page.hand_cards()) {
                auto stack = card->force_fight;
                if (!stack || !stack->unit() || stack->get_num() <= 0) continue;
                if (stack->force->costs > scene.get_my_energy()) continue;
                if (std::find(refused.begin(), refused.end(), card.get()) != refused.end()) continue;
                // The strict comparison keeps the first of equally dear cards: with 5 energy and
                // costs 3, 5, 5, 7 the second card is picked.
                if (!best || stack->force->costs > best->force_fight->force->costs) best = card;
            }
            if (!best) return;
            std::shared_ptr<FightCell> free;
            // Side 1 is the player's. Slots already holding a unit or carrying the assumption flag
            // are passed over.
            for (int slot = 1; slot <= 9 && !free; ++slot) {
                auto s = page.cell(1, slot);
                if (!s->assumption_flag && !(s->force_fight && s->force_fight->unit())) free = s;
            }
            // A full board ends the laying even when energy is left.
            if (!free) return;
            const int energy = scene.get_my_energy();
            if (ti::reaches(*best)) {
                ti::drag(best, free);
            } else {
                // The hand row runs past the screen's edge with a long hand:
                // the card is dropped where a drag of it would end.
                page.drop(ti::center_of(*free), best->force_fight);
            }
            step();
            // Unchanged energy is taken to mean that the drop was turned down, which works because
            // the dealt units all have a cost above zero. Without the refused list the same
            // dearest card would be chosen again until the guard ran out, and cheaper ones would
            // never get their chance.
            if (scene.get_my_energy() == energy) {
                refused.push_back(best.get());
                if (trace_) std::printf("  refused %s\n", best->force_fight->force->id.c_str());
            }
        }
    }

    std::unique_ptr<fb::SceneTree> tree_;
    std::shared_ptr<Game> game_;
};

}  // namespace

int main(int argc, char** argv) {
    const int seeds = argc > 1 ? std::atoi(argv[1]) : 3;
    const int max_turns = argc > 2 ? std::atoi(argv[2]) : 60;
    const std::string only = argc > 3 ? argv[3] : "";
    fb::log::set_level(fb::log::Level::Error);
    // A user folder of its own, so that runs side by side keep their saves apart.
    const auto user =
        std::filesystem::temp_directory_path() / ("fogbound_boss_balance_" + std::to_string(::getpid()));
    // The folder is set before the arena is built, so the singletons already find it when they are
    // made.
    std::filesystem::create_directories(user);
    fb::files::set_user_dir(user.string());

    Arena arena;
    arena.trace_ = argc > 4 && std::string(argv[4]) == "trace";
    auto items = ItemManager::instance();
    std::vector<std::shared_ptr<EnemySetting>> picked;
    // A missing intensity row leaves the list empty, the same as a name that matches nothing, and
    // both end in the message below.
    if (const auto* all = items->enemy_intensity_setting_dic.get_ptr(BOSS_INTENSITY))
        for (const auto& e : *all)
            if (only.empty() || e->name == only) picked.push_back(e);
    const auto* bosses = &picked;
    if (bosses->empty()) {
        std::fprintf(stderr, "no boss line-ups\n");
        return 1;
    }
    std::vector<std::shared_ptr<Role>> roles;
    for (const auto& [id, r] : items->role_all_dic) roles.push_back(r);

    // Card levels a player plausibly has at each boss, a weak and a strong army.
    const std::vector<std::pair<int, std::vector<int>>> plan = {
        {3, {2, 3, 4}}, {5, {3, 4, 5}}, {7, {5, 6, 7}}, {9, {7, 8, 10}}};
    const std::vector<int> sizes = {15, 40};

    std::printf("boss line-ups: %zu, roles: %zu, seeds: %d, turn limit: %d\n", bosses->size(), roles.size(),
                seeds, max_turns);
    std::printf("wins per line-up, in table order:");
    for (const auto& lineup : *bosses) std::printf(" %s", lineup->name.c_str());
    std::printf("\n%-5s %-4s %-6s %-5s | %-8s %-7s %-8s | per line-up (of %zu)\n", "boss", "diff", "cards",
                "army", "win%", "turns", "timeout", roles.size() * static_cast<std::size_t>(seeds));
    // The plan gives 4 boss levels, 2 difficulties, 3 card levels and 2 army sizes, so 48 rows.
    // Each row takes line-ups times roles times seeds fights: 5 line-ups, 4 roles and 3 seeds
    // would make 60.
    for (const auto& [boss_level, card_levels] : plan) {
        for (int difficulty : {0, 2}) {
            for (int card_level : card_levels) {
                for (int units : sizes) {
                    // Turns are summed over won fights only, so the printed average says how long
                    // a win takes; losses and timeouts do not enter it.
                    int wins = 0, fights = 0, timeouts = 0, win_turns = 0;
                    std::string per_lineup;
                    for (const auto& lineup : *bosses) {
                        int lineup_wins = 0;
                        for (const auto& role : roles) {
                            // Hero hp grows with the boss level: a base of 50 and a growth of 10
                            // give 100 at boss level 5.
                            Army army{role->id, card_level, units, role->hp + role->hp_growth * boss_level};
                            // Each combination uses the same seeds, from 1 up, so rows differ by
                            // their settings and not by the choice of seeds.
                            for (int s = 1; s <= seeds; ++s) {
                                auto o = arena.fight(lineup, boss_level, difficulty, army, s, max_turns);
                                ++fights;
                                if (o.won) {
                                    ++wins;
                                    ++lineup_wins;
                                    win_turns += o.turns;
                                }
                                if (o.timed_out) ++timeouts;
                            }
                        }
                        per_lineup += (per_lineup.empty() ? "" : " ") + std::to_string(lineup_wins);
                    }
                    // The max keeps the percentage defined when no fight was run, and a row
                    // without wins prints 0.0 turns.
                    std::printf("%-5d %-4d %-6d %-5d | %6.1f%%  %-7.1f %-8d | %s\n", boss_level, difficulty,
                                card_level, units, 100.0 * wins / std::max(1, fights),
                                wins ? static_cast<double>(win_turns) / wins : 0.0, timeouts,
                                per_lineup.c_str());
                    // Flushed row by row, so that progress shows during a long run even when the
                    // output goes to a pipe or a file.
                    std::fflush(stdout);
                }
            }
        }
    }
    // With an error code the removal does not throw on a file system error, and a folder left
    // behind does not change the exit status.
    std::error_code ignored;
    std::filesystem::remove_all(user, ignored);
    return 0;
}
