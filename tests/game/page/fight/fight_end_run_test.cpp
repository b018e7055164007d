/*
 * Plays battles from their creation to a confirmed, retried or escaped end, then checks what is
 * left in the run, the hero, the map and the save file. SetUp builds a run with one hero on a map
 * cell; start() has ToolManager create the battle and looks up the page that shows it; end()
 * forces a result by putting one side's hp at 0; confirm() or the box's retry() then acts on it.
 * The tests share fight, page and box, which hold the latest battle only after start(),
 * take_rebuilt_battle() or end() has refreshed them, so the order of these calls matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../global/game/controller_fixture.h"
#include "data/EnemySetting.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/battle/force.h"
#include "data/enemy_hero/EnemyHero.h"
#include "data/fight_scene/fight_scene.h"
#include "data/fight_scene/force_fight.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/reward.h"
#include "data/game_main_data/saved_game.h"
#include "data/map/base_beast_map.h"
#include "data/map/cell.h"
#include "engine/core/archive.h"
#include "engine/core/log.h"
#include "engine/input/test_input.h"
#include "engine/ui/viewport.h"
#include "global/ItemManager/ItemManager.h"
#include "global/message/and_not_box.h"
#include "global/message/fight_result_box.h"
#include "global/saveGame/save_game_manager.h"
#include "global/tool_manager/tool_manager.h"
#include "home/end_page.h"
#include "page/EnemyHeroFight/enemy_hero_fight_page.h"
#include "page/fight/fight_cell.h"
#include "page/fight/fight_page.h"

namespace ti = fb::test_input;

namespace {

// Battles built by the rules library from a run with a hero on a map cell,
// fought to their end on the real page, with the stored reward and the
// fought entity set as a map entity sets them.
class BattleEndRun : public ControllerFixture {
  protected:
    void SetUp() override {
        // Must run first: tree and game are used straight after it.
        ControllerFixture::SetUp();
        fb::Viewport::of(*tree);
        game->fight_guide_shown = true;
        log_id = record_toasts(
            toasts, [this](fb::log::Level, const std::string& line) { log_lines.push_back(line); });
        run = std::make_shared<GameMainData>();
        run->treasure_trigger = std::make_shared<TreasureTrigger>();
        run->set_max_ep(150);
        run->set_ep(100);
        run->set_food(10);
        game->game_main_data = run;
        // two cheap units of the catalogue, as the run's own cards
        for (const auto& [id, card] : ItemManager::instance()->battle_entity_all_dic) {
            // Passes only cards that exist, cost 1 or 2 and have tables; the loop stops at the
            // second one.
            if (!card || card->costs > 2 || card->costs <= 0 || !card->has_tables()) continue;
            // A deep copy, so that experience a test adds to a card does not land in the
            // ItemManager singleton's own entry.
            run->bing_all_dic.set(id, fb::Archive::deep_copy(card));
            ids.push_back(id);
            if (ids.size() == 2) break;
        }
        // ids[0] and ids[1] are indexed from here on. A fatal failure in SetUp makes gtest skip
        // the test body, so no test runs with fewer cards.
        ASSERT_EQ(ids.size(), 2u);
        hero = std::make_shared<Hero>();
        hero->id = "100001";
        hero->name = "测试英雄";
        hero->max_hp = 100;
        hero->set_hp(100);
        // The stock the later numbers start from: 3 of ids[0] and 2 of ids[1]. Changing it changes
        // the expected losses in the defeat, victory, lord war and escape tests.
        hero->my_force.set(ids[0], 3);
        hero->my_force.set(ids[1], 2);
        cell = std::make_shared<Cell>();
        cell->coordinate = COORD;
        run->map_resource_point.set(COORD, cell);
        // The hero's place is kept twice, in the run's list for the coordinate and in the cell's
        // own list. Both are filled here because a defeat is checked against both.
        run->play_map_point[COORD].push_back(hero);
        cell->add_hero(hero);
        entity = std::make_shared<BaseBeastMap>();
        cell->data = entity;
        // Counts the entity's del_map signals, so a test can tell no removal (0) from exactly one
        // (1).
        entity->del_map.connect([this](std::shared_ptr<MapEntity>) { ++removed; });
        enemy = std::make_shared<EnemySetting>();
        enemy->force_id_arr = {ids[0]};
        enemy->force_num_arr = {2};
        enemy->level = 1;
        // Without this, a save left by an earlier test could be read back as if this one had
        // written it.
        fb::files::remove_file(fb::files::user_path(SaveGameManager::SAVE_GAME_FILE));
    }
    void TearDown() override {
        // The listener's lambda holds this and appends to log_lines, so it is taken off before the
        // fixture goes away.
        fb::log::remove_listener(log_id);
        page.reset();
        box.reset();
        game->game_main_data = nullptr;
        fb::destroy_all_detached_tasks();
        ControllerFixture::TearDown();
    }

    template <class T>
    std::shared_ptr<T> find() {
        // Visits the whole tree depth first and overwrites found on each match, so the last live
        // node of the type wins and null means there is none. Nodes still in the tree but no
        // longer alive are passed over.
        std::shared_ptr<T> found;
        std::function<void(const std::shared_ptr<fb::Node>&)> walk = [&](const std::shared_ptr<fb::Node>& n) {
            if (auto b = std::dynamic_pointer_cast<T>(n); b && b->is_alive()) found = b;
            for (auto& c : n->children()) walk(c);
        };
        walk(tree->root());
        return found;
    }
    // The battle as the map entity starts it: built, then its reward stored.
    void start(bool lord_war = false) {
        enemy->is_enemy_hero = lord_war;
        // Set on every call, together with the flag, because one test starts a beast battle and
        // then a lord war with the same enemy object.
        enemy->hp = lord_war ? 900 : 0;
        ASSERT_TRUE(ToolManager::instance()->create_fight(hero, enemy));
        fight = run->play_fight_scene;
        if (!lord_war) {
            // The reward is keyed by fight_no, which is known only once the battle has been
            // created. It is 30 food on top of the 10 from SetUp, so a single payment gives 40.
            run->play_fight_reward.set(fight->fight_no,
                                       {std::make_shared<Reward>(ToolManager::REWARD_FOOD, 30)});
            run->play_fight_address = entity;
        }
        step(2);
        page = find<FightPage>();
        ASSERT_TRUE(page);
    }
    // A page already showing the rebuilt battle after a retry.
    void take_rebuilt_battle() {
        // A retry of a beast battle puts a new FightScene in the run, so fight and page are both
        // looked up again. With the old pointer, end() would change the hp of the finished battle.
        // page may be null here; the callers assert it.
        step(2);
        fight = run->play_fight_scene;
        page = find<FightPage>();
    }
    void end(bool victory) {
        // Only the losing side's hp is changed. A victory therefore needs the player's hp to be
        // above 0 already, since the result with both sides at 0 is a defeat.
        if (victory) {
            fight->set_you_hp(0);
        } else {
            fight->set_my_hp(0);
        }
        ASSERT_TRUE(page->_check_lord_fight_end());
        step();
        box = find<FightResultBox>();
        ASSERT_TRUE(box);
        ASSERT_EQ(box->is_victory, victory);
    }
    void confirm() {
        // box is kept after the answer, so tests can still read its numbers or answer it a second
        // time.
        box->confirm();
        step();
    }
    bool logged(const std::string& part) const {
        for (const auto& l : log_lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    int on_map(const std::shared_ptr<Hero>& h, fb::Vector2i where) const {
        const auto* list = run->play_map_point.get_ptr(where);
        // Counts entries instead of testing for presence: a hero listed twice at one place gives 2
        // and fails a check for 1. A coordinate without a list counts as 0.
        return list ? static_cast<int>(std::count(list->begin(), list->end(), h)) : 0;
    }
    // The save written at the end reads back as the run now stands.
    void expect_save_matches_run() {
        std::string error;
        auto saved = SaveGameManager::read_saved_game(&error);
        ASSERT_TRUE(saved) << error;
        auto loaded = SaveGameManager::find_run_record(*saved);
        ASSERT_TRUE(loaded);
        EXPECT_FALSE(loaded->play_fight_scene);
        EXPECT_FALSE(loaded->fight_retry_snapshot);
        // The loaded run is a different object, so the two are compared in archived form, which
        // covers every archived field without naming it. The run must not be changed between the
        // save and this call.
        EXPECT_EQ(fb::Archive::save(loaded), fb::Archive::save(run));
    }

    // A confirmed defeat; the run ends exactly when no hero is left alive.
    void lose_and_check(bool run_ends) {
        start();
        // Of the 3 units of ids[0] in stock 2 die, which leaves 1; the 1 deployed gives its card 1
        // experience. These are set after start(), because start() replaces fight.
        fight->my_deploy_id_and_num.set(ids[0], 1);
        fight->my_die_id_and_num.set(ids[0], 2);
        const int card_exp_before = run->bing_all_dic.get(ids[0])->now_exp;
        end(false);
        // A defeat shows no experience and no badges in the box, yet the deployed card still gains
        // its own point, as checked below.
        EXPECT_EQ(box->exp_gained, 0);
        EXPECT_EQ(box->win_badge_gained, 0);
        confirm();
        EXPECT_FALSE(page->is_alive());
        EXPECT_EQ(hero->status, 1);
        EXPECT_EQ(hero->get_hp(), 0);
        EXPECT_EQ(on_map(hero, ToolManager::BARRACKS_COORD), 1);
        EXPECT_EQ(on_map(hero, COORD), 0);
        EXPECT_TRUE(cell->hero_arr.empty());
        EXPECT_EQ(hero->my_force.get(ids[0]), 1);
        EXPECT_EQ(run->bing_all_dic.get(ids[0])->now_exp, card_exp_before + 1);
        // The entity stays on the map and its 30 food is not paid, so food is still 10.
        EXPECT_EQ(removed, 0);
        EXPECT_EQ(run->get_food(), 10);
        EXPECT_EQ(ToolManager::instance()->check_game_over(), run_ends);
        // the run-end screen is shown only when no hero is left
        auto end_page = find<EndPage>();
        EXPECT_EQ(static_cast<bool>(end_page), run_ends);
        if (end_page) {
            EXPECT_FALSE(end_page->is_victory());
        }
        // run is the test's own pointer and stays readable even when the game has let go of it.
        // With the run ended there is no save to compare, hence the early return.
        if (run_ends) {
            // the run-end page's award ends the run: no save brings it back
            EXPECT_FALSE(game->game_main_data);
            EXPECT_FALSE(SaveGameManager::instance()->hava_save_game());
            return;
        }
        EXPECT_EQ(game->game_main_data, run);
        expect_save_matches_run();
    }

    static constexpr fb::Vector2i COORD{2, 3};
    std::vector<std::string> ids;
    std::shared_ptr<GameMainData> run;
    std::shared_ptr<Hero> hero;
    std::shared_ptr<Cell> cell;
    std::shared_ptr<BaseBeastMap> entity;
    std::shared_ptr<EnemySetting> enemy;
    std::shared_ptr<FightScene> fight;
    std::shared_ptr<FightPage> page;
    std::shared_ptr<FightResultBox> box;
    std::vector<std::string> toasts;
    std::vector<std::string> log_lines;
    int removed = 0;
    int log_id = -1;
};

TEST_F(BattleEndRun, AVictoryPaysExperienceBadgesAndRewardsOnceAndRemovesTheEntity) {
    start();
    fight->my_deploy_id_and_num.set(ids[0], 2);
    fight->my_die_id_and_num.set(ids[1], 1);
    fight->set_my_hp(70);
    // The badge and experience totals are taken before end(), so the checks below measure only
    // what this battle adds.
    hero->max_exp = 1000;  // no level gained: the experience stays readable
    const int badges_before = run->win_badge_num;
    const int card_exp_before = run->bing_all_dic.get(ids[0])->now_exp;
    end(true);
    const int b = box->win_badge_gained;
    // The expected value comes from the same calculation the game offers, so this checks that the
    // box reports it, not the formula. The check for more than 0 keeps the later sums from passing
    // with nothing paid.
    EXPECT_EQ(b, static_cast<int>(ToolManager::instance()->calc_win_badge_num(fight)));
    EXPECT_EQ(box->exp_gained, b);
    ASSERT_GT(b, 0);
    confirm();
    box->confirm();  // a second answer changes nothing
    step();
    EXPECT_FALSE(page->is_alive());
    // Food goes from 10 to 40. A second payment by the repeated confirm would make it 70, and the
    // reward's entry is gone so that it cannot be paid again.
    EXPECT_EQ(run->get_food(), 40);
    EXPECT_FALSE(run->play_fight_reward.contains(fight->fight_no));
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(run->win_badge_num, badges_before + b);
    EXPECT_EQ(hero->now_exp, b);
    EXPECT_EQ(run->bing_all_dic.get(ids[0])->now_exp, card_exp_before + 2);
    // The hero leaves with the hp of the battle, 70. One of the 2 units of ids[1] died, so 1
    // remains.
    EXPECT_EQ(hero->get_hp(), 70);
    EXPECT_EQ(hero->my_force.get(ids[1]), 1);
    EXPECT_EQ(on_map(hero, COORD), 1);
    expect_save_matches_run();
}

TEST_F(BattleEndRun, ARetryThenAVictoryPaysOnce) {
    start();
    const int badges_before = run->win_badge_num;
    const int fight_no = fight->fight_no;
    // Holding the first battle keeps its address in use, so the inequality below really means a
    // new object.
    const auto first = fight;
    end(true);
    // One ticket, which the retry uses up: the count goes from 1 to 0.
    game->set_view_video_num(1);
    box->retry();
    step();
    EXPECT_EQ(game->view_video_num(), 0);
    take_rebuilt_battle();
    ASSERT_TRUE(page);
    ASSERT_TRUE(fight);
    EXPECT_NE(fight, first);
    // The number must survive the rebuild, because the stored reward is looked up by it.
    EXPECT_EQ(fight->fight_no, fight_no);
    // The first victory was shown but never confirmed, so nothing of it has been paid or removed.
    EXPECT_EQ(run->get_food(), 10);
    EXPECT_EQ(removed, 0);
    EXPECT_TRUE(run->play_fight_reward.contains(fight_no));

    end(true);
    const int b = box->win_badge_gained;
    confirm();
    EXPECT_EQ(run->get_food(), 40);
    EXPECT_EQ(removed, 1);
    // Only the second battle's badges are added; those shown in the first box are dropped.
    EXPECT_EQ(run->win_badge_num, badges_before + b);
    expect_save_matches_run();
}

// A confirmed defeat, with or without another living hero in the barracks.
TEST_F(BattleEndRun, ADefeatSendsTheHeroToTheBarracks) {
    // A second hero with 50 hp is what keeps the run going when the first one falls.
    auto reserve = std::make_shared<Hero>();
    reserve->id = "100002";
    reserve->set_hp(50);
    run->play_map_point[ToolManager::BARRACKS_COORD].push_back(reserve);
    lose_and_check(false);
}

TEST_F(BattleEndRun, ADefeatWithNoHeroLeftEndsTheRun) {
    lose_and_check(true);
}

TEST_F(BattleEndRun, ALordWarCannotBeEscaped) {
    start(true);
    // The control is hidden, so the request is made directly to check that the page itself refuses
    // it too.
    EXPECT_FALSE(page->escape_control()->is_visible());
    page->_request_escape();
    step();
    // The whole list is compared: exactly one toast, and no other before it.
    EXPECT_EQ(toasts, std::vector<std::string>{"领主战争不可逃跑"});
    EXPECT_FALSE(find<AndNotBox>());
    EXPECT_EQ(run->get_ep(), 100);
    EXPECT_EQ(run->play_fight_scene, fight);
    EXPECT_TRUE(page->is_alive());
}

TEST_F(BattleEndRun, ALordWarVictoryCompletesTheWarAndRemovesNoEntity) {
    // the entity of an escaped battle is still the last one fought
    run->play_fight_address = entity;
    run->set_bount(14);
    // The test keeps its own pointer to this lord, to see afterwards that the run no longer holds
    // the same one.
    auto lord = std::make_shared<EnemyHero>();
    run->enemy_hero = lord;
    start(true);
    end(true);
    confirm();
    EXPECT_EQ(removed, 0);
    // The completed mark takes the value of the run's current bount, 14.
    EXPECT_EQ(run->lord_war_completed_bount, 14);
    EXPECT_NE(run->enemy_hero, lord);
    expect_save_matches_run();
}

// A lord war that can no longer change is lost at the close of its round,
// through the defeat's own path: the result, the losses and the run's end.
TEST_F(BattleEndRun, ALordWarNeitherSideCanChangeIsLostWhenItsRoundCloses) {
    run->set_bount(14);
    run->enemy_hero = std::make_shared<EnemyHero>();
    start(true);
    // One unit is already lost, so the result has a loss to list and the stock of ids[0] must drop
    // from 3 to 2.
    fight->my_die_id_and_num.set(ids[0], 1);
    // Both hands are emptied and nothing stands on the board. The round is then closed by a real
    // click instead of end(), because the page has to find the deadlock by itself.
    for (auto& s : fight->my_force) s->set_num(0);
    for (auto& s : fight->you_force) s->set_num(0);
    ASSERT_TRUE(ti::click(page->confirm_control()));
    // The round takes a number of frames to play out; 600 is the limit that keeps a missing result
    // from hanging the test.
    for (int i = 0; i < 600 && !find<FightResultBox>(); ++i) step();
    box = find<FightResultBox>();
    ASSERT_TRUE(box);
    EXPECT_FALSE(box->is_victory);
    EXPECT_NE(box->force_loss_text, "无");
    confirm();
    EXPECT_FALSE(page->is_alive());
    EXPECT_EQ(hero->status, 1);
    EXPECT_EQ(hero->my_force.get(ids[0]), 2);
    // A lost war counts as completed as well, just as a won one does.
    EXPECT_EQ(run->lord_war_completed_bount, 14);
    EXPECT_FALSE(run->play_fight_scene);
    EXPECT_TRUE(find<EndPage>());  // the run's only hero is gone
}

TEST_F(BattleEndRun, ALordWarRetryCostsOneTicketAndReopensThePreparationPageWithTheSameLord) {
    auto lord = std::make_shared<EnemyHero>();
    run->enemy_hero = lord;
    start(true);
    end(false);
    game->set_view_video_num(1);
    box->retry();
    step();
    EXPECT_EQ(game->view_video_num(), 0);
    // Unlike a beast battle, a lord war is not rebuilt in the run at once: the preparation page
    // holds the fight and the run has none.
    EXPECT_FALSE(run->play_fight_scene);
    EXPECT_FALSE(find<FightPage>());
    auto prep = find<EnemyHeroFightPage>();
    ASSERT_TRUE(prep);
    EXPECT_TRUE(prep->fight);
    EXPECT_EQ(prep->select_hero, hero);
    EXPECT_TRUE(hero->is_alive());
    EXPECT_EQ(run->enemy_hero, lord);
    // The defeat was never confirmed, so the war is not marked as completed.
    EXPECT_EQ(run->lord_war_completed_bount, 0);
}

// A paid retry is saved at once: a restart must not bring back the lost battle.
TEST_F(BattleEndRun, ARetryIsSavedAtOnceForBeastsAndLordWars) {
    // The order matters: both passes share one run and one hero, and the beast battle has to be
    // won and cleared before the lord war can start from them.
    for (bool lord_war : {false, true}) {
        SCOPED_TRACE(lord_war);
        if (lord_war) run->enemy_hero = std::make_shared<EnemyHero>();
        start(lord_war);
        const auto lost = fight;
        end(false);
        game->set_view_video_num(1);
        box->retry();
        step();
        ASSERT_EQ(game->view_video_num(), 0);
        std::string error;
        auto saved = SaveGameManager::read_saved_game(&error);
        ASSERT_TRUE(saved) << error;
        auto loaded = SaveGameManager::find_run_record(*saved);
        ASSERT_TRUE(loaded);
        if (lord_war) {
            EXPECT_FALSE(loaded->play_fight_scene) << "the war waits on its preparation page";
            EXPECT_EQ(fb::Archive::save(loaded), fb::Archive::save(run));
        } else {
            // The rebuilt battle at its start, not the lost one at its end.
            ASSERT_TRUE(loaded->play_fight_scene);
            ASSERT_TRUE(run->play_fight_scene);
            EXPECT_NE(run->play_fight_scene, lost);
            EXPECT_EQ(loaded->play_fight_scene->bount, 1);
            // The battle was lost at 0 hp, so full hp in the save shows that the fresh battle was
            // written.
            EXPECT_EQ(loaded->play_fight_scene->get_my_hp(), hero->max_hp);
            EXPECT_EQ(loaded->play_fight_scene->fight_no, lost->fight_no);
            // Won this time, which leaves the run clear for the lord war.
            take_rebuilt_battle();
            ASSERT_TRUE(page);
            end(true);
            confirm();
        }
    }
}

TEST_F(BattleEndRun, AnEscapeWithFourEnergyLeavesNoneAndKeepsThePendingUnit) {
    start();
    // Less than the 10 an escape costs, so the energy must stop at 0 and not reach -6.
    run->set_ep(4);
    // one unit stands on the board, one of its kind died earlier, and one of
    // the other kind waits on a slot for the turn
    auto standing = run->bing_all_dic.get(ids[1]);
    // Placed straight on the board, so this unit counts as standing there, while the one dragged
    // below only waits on its slot.
    fb::spawn(page->cell(1, 5)->add_force_fight(
        std::make_shared<ForceFight>(fb::Archive::deep_copy(standing), 1), 1));
    fight->my_die_id_and_num.set(ids[1], 1);
    step();
    ASSERT_TRUE(ti::drag(page->hand_card(ids[0]), page->cell(1, 2)));
    step();
    page->_request_escape();
    step();
    auto ask = find<AndNotBox>();
    ASSERT_TRUE(ask);
    // One dead and one standing make x2. The waiting unit of ids[0] must not be named as a loss.
    EXPECT_NE(ask->message.find(fb::fmt("损失兵种：%s x2", standing->name)), std::string::npos);
    EXPECT_EQ(ask->message.find(run->bing_all_dic.get(ids[0])->name), std::string::npos);
    ask->choose(true);
    step();
    EXPECT_EQ(run->get_ep(), 0);
    EXPECT_FALSE(page->is_alive());
    EXPECT_EQ(hero->my_force.get(ids[0]), 3);
    // Both of the 2 units are lost, and the entry is removed instead of staying at 0. ids[0] keeps
    // all 3.
    EXPECT_FALSE(hero->my_force.contains(ids[1]));
    EXPECT_EQ(removed, 0);
    // The entity was not beaten, so its reward stays stored and unpaid.
    EXPECT_TRUE(run->play_fight_reward.contains(fight->fight_no));
    EXPECT_EQ(on_map(hero, COORD), 1);
    expect_save_matches_run();
}

}  // namespace
