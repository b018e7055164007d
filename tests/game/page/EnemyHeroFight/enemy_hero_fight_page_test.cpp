/*
 * Checks the page that presents the enemy lord, in query mode for looking and in fight mode for
 * choosing a hero and starting the war. A test prepares the run, calls open with the mode, acts on
 * the page by clicks, signals or direct calls, steps, and then reads the page, the run and the
 * toasts. The lord in the run is the shared source: rows, treasures, the line-up and the battle
 * are all compared with it. Pages that close themselves are still held by the fixture, so their
 * state can be read.
 */
#include <gtest/gtest.h>

#include "data/EnemySetting.h"
#include "data/Treasure/treasure.h"
#include "data/battle/battle_entity.h"
#include "data/battle/spell.h"
#include "data/fight_scene/fight_retry_snapshot.h"
#include "data/fight_scene/fight_scene.h"
#include "data/fight_scene/force_fight.h"
#include "engine/input/test_input.h"
#include "global/item/hero_select_item.h"
#include "global/message/and_not_box.h"
#include "global/tool_manager/tool_manager.h"
#include "lord_war_page_fixture.h"
#include "page/fight/fight_page.h"
#include "page/fight/fight_treasure_item.h"
#include "page/hero/role_battle_show_item.h"

namespace ti = fb::test_input;

namespace {

// Gives null when the child has another type; an index past the end is up to the caller, which
// checks the child count first.
std::shared_ptr<RoleBattleShowItem> row(const std::shared_ptr<EnemyHeroFightPage>& page, std::size_t i) {
    return std::dynamic_pointer_cast<RoleBattleShowItem>(page->army_grid()->child(i));
}

// An index past the end throws here and fails the test, so callers check the list's size first.
std::shared_ptr<HeroSelectItem> hero_item(const std::shared_ptr<EnemyHeroFightPage>& page, std::size_t i) {
    return std::dynamic_pointer_cast<HeroSelectItem>(page->hero_items().at(i));
}

TEST_F(LordWarPageTest, QueryModeShowsTheLordsTreasuresAndArmyAtItsLevels) {
    open(false);
    auto treasures = page->treasure_grid();
    ASSERT_EQ(treasures->child_count(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        auto item = std::dynamic_pointer_cast<FightTreasureItem>(treasures->child(i));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->treasure->level, 3);
        EXPECT_EQ(item->size(), fb::Vector2(80, 80));
        // a copy: the catalogue keeps its own level
        EXPECT_NE(item->treasure, ItemManager::instance()->treasure_all_dic.get(lord->treasure_arr[i]));
    }
    // units first, then the spell, all ten strong at the lord's unit level
    ASSERT_EQ(page->army_grid()->child_count(), 3u);
    // Two units and one spell make three rows, and the row order follows the lord's lists.
    for (std::size_t i = 0; i < 3; ++i) {
        auto r = row(page, i);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->battle->level, 4);
        EXPECT_EQ(r->num, 10);
        EXPECT_EQ(r->num_label()->text(), "X10");
        EXPECT_EQ(r->name_label()->text(), r->battle->name + " LV4");
        EXPECT_FLOAT_EQ(r->size().y, 50.0f);
        EXPECT_GE(r->size().x, page->army_grid()->custom_minimum_size().x);
    }
    EXPECT_EQ(row(page, 0)->battle->id, lord->force_arr[0]);
    EXPECT_TRUE(row(page, 2)->battle->is_spell());
    // The row shows the spell at level 4, yet the catalogue entry must stay at 1: raising the
    // shared card would change it for the rest of the game.
    EXPECT_EQ(ItemManager::instance()->spell1_all_dic.get(lord->spell_arr[0])->level, 1);

    EXPECT_FALSE(page->fight_button()->is_visible());
    EXPECT_FALSE(page->get_node_as<fb::CanvasItem>("Panel/Heroes")->is_visible());
    EXPECT_TRUE(page->query_button()->is_visible());
}

TEST_F(LordWarPageTest, TheTitleCountsTheTurnsUntilTheWar) {
    struct Case {
        int bount, completed, left;
    };
    // The war turns here are 14, 21 and 28. Turn 16 after the war of 14 leaves 21 - 16 = 5. On a
    // war turn the count is 0 until that turn is recorded as completed; then it runs to the next
    // one, so turn 14 with 14 completed gives 7.
    const Case cases[] = {{1, 0, 13},  {13, 0, 1},  {14, 0, 0}, {14, 14, 7},
                          {16, 14, 5}, {21, 14, 0}, {27, 21, 1}};
    open(false);
    for (const auto& c : cases) {
        run->set_bount(c.bount);
        run->lord_war_completed_bount = c.completed;
        // One page serves all the cases, so refresh has to read the turn and the completed war
        // again from the run.
        page->refresh();
        EXPECT_EQ(page->title_label()->text(), fb::fmt("下一场对决领主信息\n剩余%s回合对决开始", c.left))
            << "turn " << c.bount << " completed " << c.completed;
    }
}

TEST_F(LordWarPageTest, QueryModeClosesOnItsButtonAndOnTheBackground) {
    open(false);
    page->query_button()->pressed.emit();
    step();
    EXPECT_FALSE(page->is_alive());

    open(false);
    ti::click_at(*tree, {20, 20});
    step();
    EXPECT_FALSE(page->is_alive());
}

TEST_F(LordWarPageTest, FightModeListsLivingHeroesStrongestFirstAndSelectsTheFirst) {
    auto low = add_hero("100003", 2, {3, 4});
    // The dead hero has the highest level, so it would head the list if it were not left out.
    add_hero("100004", 9, {-1, -1}, false);
    auto high_b = add_hero("100002", 5, {-1, -1});
    // Ties on level are broken by id: 100001 comes before 100002 although it was added later.
    // Where a hero stands on the map makes no difference.
    auto high_a = add_hero("100001", 5, {3, 4});
    open(true);
    EXPECT_TRUE(page->fight_button()->is_visible());
    EXPECT_FALSE(page->query_button()->is_visible());
    ASSERT_EQ(page->hero_items().size(), 3u);
    EXPECT_EQ(hero_item(page, 0)->object, high_a);
    EXPECT_EQ(hero_item(page, 1)->object, high_b);
    EXPECT_EQ(hero_item(page, 2)->object, low);
    EXPECT_EQ(page->select_hero, high_a);
    EXPECT_TRUE(hero_item(page, 0)->border_shown());
    EXPECT_FALSE(hero_item(page, 2)->border_shown());

    ti::click(hero_item(page, 2));
    EXPECT_EQ(page->select_hero, low);
    EXPECT_FALSE(hero_item(page, 0)->border_shown());
    EXPECT_TRUE(hero_item(page, 2)->border_shown());

    // a press on the background does not close a due war
    ti::click_at(*tree, {20, 20});
    step();
    EXPECT_TRUE(page->is_alive());
}

TEST_F(LordWarPageTest, FightIsRefusedWithoutAHeroAndOnceTheWarIsDone) {
    open(true);
    EXPECT_TRUE(page->hero_items().empty());
    EXPECT_FALSE(page->select_hero);
    page->press_fight();
    step();
    EXPECT_EQ(toasts, std::vector<std::string>{"请先选择英雄"});
    EXPECT_TRUE(page->is_alive());

    // With a hero available, the second refusal cannot be the one for a missing hero; it must come
    // from the completed war on turn 14.
    add_hero("100001", 1);
    run->set_bount(14);
    run->lord_war_completed_bount = 14;
    page->refresh();
    page->press_fight();
    step();
    EXPECT_EQ(toasts.back(), "本场领主战争已完成");
    EXPECT_TRUE(page->is_alive());
    EXPECT_FALSE(run->play_fight_scene);
}

TEST_F(LordWarPageTest, FightStartsTheLordWarWithTenOfEveryCardAtTheLordsLevel) {
    auto hero = add_hero("100001", 3);
    // A war turn with no war completed yet, so the fight is due.
    run->set_bount(14);
    open(true);
    page->press_fight();
    step();
    EXPECT_FALSE(page->is_alive());
    auto f = run->play_fight_scene;
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->is_enemy_hero);
    EXPECT_EQ(f->hero, hero);
    EXPECT_EQ(f->get_you_hp(), 1500);
    // The lord's two units and one spell all become stacks on the opposing side, spells included,
    // with ten of each.
    ASSERT_EQ(f->you_force.size(), 3u);
    for (const auto& stack : f->you_force) {
        EXPECT_EQ(stack->get_num(), 10);
        EXPECT_EQ(stack->force->level, 4);
    }
    EXPECT_EQ(f->you_treasure_trigger->all_treasure_dic.size(), 2u);
    EXPECT_TRUE(find<FightPage>());
    // The snapshot keeps the line-up for a retry and must still mark it as a lord, or the retry
    // would count as an ordinary fight.
    ASSERT_TRUE(run->fight_retry_snapshot);
    EXPECT_TRUE(run->fight_retry_snapshot->enemy_setting->is_enemy_hero);
}

TEST_F(LordWarPageTest, ARefusedBattleClosesThePageToo) {
    add_hero("100001", 3);
    // A scene already in the run makes the start fail after the page has accepted the press.
    // Unlike the refusals for a missing hero or a finished war, this one closes the page.
    run->play_fight_scene = std::make_shared<FightScene>(1);
    open(true);
    page->press_fight();
    step();
    EXPECT_EQ(toasts, std::vector<std::string>{"已在战斗中"});
    EXPECT_FALSE(page->is_alive());
}

TEST_F(LordWarPageTest, TheLineUpCarriesTheLord) {
    // Built from the lord alone, without opening a page. The count lists run parallel to the id
    // lists: two units give {10, 10}, one spell gives {10}.
    auto enemy = EnemyHeroFightPage::build_enemy_setting(*lord);
    EXPECT_EQ(enemy->force_id_arr, lord->force_arr);
    EXPECT_EQ(enemy->force_num_arr, (std::vector<int>{10, 10}));
    EXPECT_EQ(enemy->spell_id_arr, lord->spell_arr);
    EXPECT_EQ(enemy->spell_num_arr, std::vector<int>{10});
    EXPECT_EQ(enemy->treasure_arr, lord->treasure_arr);
    EXPECT_EQ(enemy->level, 4);
    EXPECT_EQ(enemy->treasure_level, 3);
    EXPECT_EQ(enemy->hp, 1500);
    EXPECT_EQ(enemy->intensity, 0);
    EXPECT_TRUE(enemy->is_enemy_hero);
}

TEST_F(LordWarPageTest, ARunWithoutALordGetsOne) {
    // The page has to fill the gap itself; the new lord's make-up is not fixed, so the row count
    // is compared with its own lists.
    run->enemy_hero = nullptr;
    open(false);
    ASSERT_TRUE(run->enemy_hero);
    EXPECT_EQ(page->army_grid()->child_count(),
              run->enemy_hero->force_arr.size() + run->enemy_hero->spell_arr.size());
}

TEST_F(LordWarPageTest, AReRollCostsOneTicketAndKeepsFightMode) {
    auto first = add_hero("100001", 2);
    auto second = add_hero("100002", 6);
    open(true);
    // The level 6 hero heads the list, so index 1 is the level 2 hero. Choosing the weaker one
    // makes it visible whether the selection is kept or reset.
    ti::click(hero_item(page, 1));
    ASSERT_EQ(page->select_hero, first);

    // no ticket: the video offer is declined and nothing changes
    game->set_view_video_num(0);
    page->reroll_button()->pressed.emit();
    step();
    auto offer = find<AndNotBox>();
    ASSERT_TRUE(offer);
    offer->choose(false);
    step();
    // Declining must leave both the same lord object and the player's own choice of hero in place.
    EXPECT_EQ(run->enemy_hero, lord);
    EXPECT_EQ(page->select_hero, first);

    game->set_view_video_num(1);
    page->reroll_button()->pressed.emit();
    step();
    EXPECT_EQ(game->view_video_num(), 0);
    ASSERT_TRUE(run->enemy_hero);
    EXPECT_NE(run->enemy_hero, lord);
    EXPECT_TRUE(page->fight);
    EXPECT_TRUE(page->fight_button()->is_visible());
    // A successful re-roll rebuilds the selection: the choice returns to the strongest hero, while
    // the page stays in fight mode.
    EXPECT_EQ(page->select_hero, second);
    EXPECT_EQ(page->army_grid()->child_count(),
              run->enemy_hero->force_arr.size() + run->enemy_hero->spell_arr.size());
}

TEST_F(LordWarPageTest, TheLordWarRetryOpensThePageInFightModeWithTheSameLord) {
    add_hero("100001", 2);
    // This page is opened by the battle services and not by the fixture's open, so it has to be
    // searched for in the tree.
    battle_services().open_lord_war_page();
    step();
    auto opened = find<EnemyHeroFightPage>();
    ASSERT_TRUE(opened);
    EXPECT_TRUE(opened->fight);
    EXPECT_TRUE(opened->fight_button()->is_visible());
    EXPECT_EQ(opened->hero_items().size(), 1u);
    // A retry must face the same lord object; drawing a new one would change the opponent.
    EXPECT_EQ(run->enemy_hero, lord);
}

}  // namespace
