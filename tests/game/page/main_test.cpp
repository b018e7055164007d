/*
 * Drives the main screen from a new run to a reloaded one: board and fog, top bar, buttons, lord
 * war, bus events, hero moves and the exit to the next map. The tests set up the run or its cells,
 * open the screen, act by clicks, bus events or emitted signals, and compare the widgets with the
 * run's data. State set before open() tests the first drawing, and state set after it tests the
 * updates. Opening and freeing pages take effect over frames, so step() stands between such an
 * action and its check.
 */
#include <gtest/gtest.h>

#include "data/EnemySetting.h"
#include "data/fight_scene/fight_scene.h"
#include "data/map/base_beast_map.h"
#include "data/map/boss_map.h"
#include "data/map/traveling_merchant_map.h"
#include "data/map/wild_force_map.h"
#include "global/event_manager/event_manager.h"
#include "global/saveGame/save_game_manager.h"
#include "main_page_fixture.h"
#include "page/EnemyHeroFight/enemy_hero_fight_page.h"
#include "page/info/wild_map_page.h"
#include "page/shop/traveling_merchant_page.h"

namespace ti = fb::test_input;

namespace {

TEST_F(MainPageTest, ANewRunOpensWithTheBoardRowByRowAndOnlyTheTerritoryFound) {
    open();
    const auto& cells = page->board_cells();
    // Twelve rows of twelve. The index is y * 12 + x, so entry 12 is (0, 1) and entry 143 is (11,
    // 11).
    ASSERT_EQ(cells.size(), 144u);
    EXPECT_EQ(cells.front()->cell->coordinate, fb::Vector2i(0, 0));
    EXPECT_EQ(cells[1]->cell->coordinate, fb::Vector2i(1, 0));
    EXPECT_EQ(cells[12]->cell->coordinate, fb::Vector2i(0, 1));
    EXPECT_EQ(cells.back()->cell->coordinate, fb::Vector2i(11, 11));
    for (const auto& b : cells) {
        const bool territory = b->cell->coordinate == TERRITORY;
        EXPECT_EQ(b->fog()->is_visible(), !territory)
            << b->cell->coordinate.x << "," << b->cell->coordinate.y;
        if (!territory) {
            EXPECT_FALSE(b->entity_area()->is_visible());
        }
        EXPECT_FALSE(b->name_label()->is_visible());
    }
    // The territory shows its castle and the hero with its bars.
    auto home = board(TERRITORY);
    EXPECT_TRUE(home->entity_area()->is_visible());
    EXPECT_EQ(ModuleContainer::map_texture_path(home->cell->data), "resource/ui/map/chengbao.png");
    EXPECT_TRUE(home->picture()->texture);
    EXPECT_EQ(home->hero, hero);
    EXPECT_TRUE(home->portrait()->is_visible());
    EXPECT_TRUE(home->status_panel()->is_visible());
    EXPECT_EQ(home->hp_bar()->value(), hero->get_hp());
    EXPECT_EQ(home->hp_bar()->max_value(), hero->max_hp);
    EXPECT_EQ(home->mp_bar()->max_value(), hero->max_mp);

    // The bottom rows with the territory are scrolled into view.
    EXPECT_EQ(page->map_scroll()->scroll_horizontal(), 0.0f);
    EXPECT_EQ(page->map_scroll()->scroll_vertical(), page->map_scroll()->max_scroll().y);
    // Without this the check above would also hold for a board that fits without scrolling, where
    // both values are 0.
    EXPECT_GT(page->map_scroll()->max_scroll().y, 0.0f);
    EXPECT_TRUE(ti::reaches(*home));

    EXPECT_EQ(page->bount_label()->text(), "1");
    EXPECT_EQ(page->map_level_label()->text(), "1");
    EXPECT_EQ(page->ep_label()->text(), "150/150");
    EXPECT_EQ(page->button("Mode")->text(), "模式\n探索");
    EXPECT_EQ(page->button("LordWar")->text(), "13回合后\n领主战争");
    EXPECT_FALSE(page->button("Next")->is_disabled());
    EXPECT_FALSE(page->button("Territory")->is_visible()) << "the only hero is out on the map";
}

TEST_F(MainPageTest, TopBarFollowsTheRunInFullDigits) {
    // Set before the screen opens, so it tests the first fill of the bar. The values below are set
    // on the open screen and must arrive without a redraw call.
    run->set_wood(123456);
    open();
    EXPECT_EQ(page->resource_label("wood")->text(), "123456");
    run->set_food(7);
    run->set_stone(8);
    run->set_iron_ore(9);
    run->set_iron_ingot(10);
    run->set_jin(20000);
    run->set_ep(40);
    EXPECT_EQ(page->resource_label("food")->text(), "7");
    EXPECT_EQ(page->resource_label("stone")->text(), "8");
    EXPECT_EQ(page->resource_label("iron_ore")->text(), "9");
    EXPECT_EQ(page->resource_label("iron_ingot")->text(), "10");
    EXPECT_EQ(page->resource_label("jin")->text(), "20000");
    EXPECT_EQ(page->ep_label()->text(), "40/150");
}

TEST_F(MainPageTest, TerritoryButtonShowsWhileAHeroWaitsInTheBarracks) {
    // The fixture has already sent its own hero out, so this one alone decides whether the button
    // shows.
    auto waiting = extra_hero("900001", BARRACKS);
    open();
    EXPECT_TRUE(page->button("Territory")->is_visible());
    // A dead hero in the barracks does not count.
    waiting->status = 1;
    // The status was changed straight on the hero, so the screen is asked to redraw before the
    // button is looked at.
    page->show_map();
    EXPECT_FALSE(page->button("Territory")->is_visible());
}

TEST_F(MainPageTest, ModeButtonTogglesTheRunsModeAndCaption) {
    open();
    EXPECT_TRUE(ti::click(page->button("Mode")));
    EXPECT_TRUE(run->mode);
    EXPECT_EQ(page->button("Mode")->text(), "模式\n移动");
    EXPECT_TRUE(ti::click(page->button("Mode")));
    EXPECT_FALSE(run->mode);
    EXPECT_EQ(page->button("Mode")->text(), "模式\n探索");
}

TEST_F(MainPageTest, LordWarCaptionCountsDownAndTurnsRedAtTwo) {
    struct Case {
        int bount;
        int completed;
        const char* caption;
        bool red;
        bool pending;
    };
    // The first war is on turn 14 and, once that is done, the next on 21: turn 11 leaves 3, turn
    // 12 leaves 2, and turn 20 leaves 1. Turns 11 and 12 stand on either side of the red limit. No
    // case has a war due, so Next stays enabled throughout.
    for (const Case& c :
         {Case{1, 0, "13回合后\n领主战争", false, false}, Case{11, 0, "3回合后\n领主战争", false, false},
          Case{12, 0, "2回合后\n领主战争", true, false}, Case{14, 14, "7回合后\n领主战争", false, false},
          Case{20, 14, "1回合后\n领主战争", true, false}}) {
        SCOPED_TRACE(c.bount);
        run->set_bount(c.bount);
        run->lord_war_completed_bount = c.completed;
        if (!page) open();
        // set_bount() ran while the completed turn of the previous case was still in place, so the
        // caption is worked out again now that both values are set.
        page->_update_lord_war_button();
        auto b = page->button("LordWar");
        EXPECT_EQ(b->text(), c.caption);
        const fb::Color colour = b->get_theme_color("font_color");
        EXPECT_EQ(colour == MainPage::LORD_WAR_ALERT_COLOR, c.red);
        EXPECT_EQ(page->button("Next")->is_disabled(), c.pending);
        EXPECT_EQ(page->button("Next")->tooltip_text, "");
    }
}

TEST_F(MainPageTest, PendingLordWarOpensThePreparationPageAtOnceAndBlocksTheTurn) {
    // Set before open(), so the screen meets the due war while opening and no button is pressed.
    run->set_bount(14);
    open();
    auto b = page->button("LordWar");
    EXPECT_EQ(b->text(), "0回合后\n领主战争");
    EXPECT_EQ(b->get_theme_color("font_color"), MainPage::LORD_WAR_ALERT_COLOR);
    EXPECT_TRUE(page->button("Next")->is_disabled());
    EXPECT_EQ(page->button("Next")->tooltip_text, "请先完成领主战争");
    auto war = find<EnemyHeroFightPage>();
    ASSERT_TRUE(war);
    // `fight` tells the page for the actual war from the one the LordWar button opens merely to
    // look, where it is false.
    EXPECT_TRUE(war->fight);

    // The bus path meets the same refusal; no second page stacks on the first.
    EventManager::instance()->send(EventManager::EXPLORATION_NEXT_TURN);
    step();
    EXPECT_EQ(run->get_bount(), 14);
    int pages = 0;
    for (auto& n : opened) pages += std::dynamic_pointer_cast<EnemyHeroFightPage>(n) && n->is_inside_tree();
    EXPECT_EQ(pages, 1);

    // Once the war is done the caption shows 7 and the turn may pass.
    war->queue_free();
    step();
    // No update call follows: the open screen has to react to the completion by itself. The
    // caption becomes 21 - 14 = 7.
    run->complete_lord_war_for_current_round();
    EXPECT_EQ(b->text(), "7回合后\n领主战争");
    EXPECT_FALSE(page->button("Next")->is_disabled());
    EXPECT_EQ(page->button("Next")->tooltip_text, "");
}

TEST_F(MainPageTest, ARunningBattleKeepsTheLordWarPageClosed) {
    run->set_bount(14);
    // A battle in progress holds back only the page. The war is still due, so Next stays disabled.
    run->play_fight_scene = std::make_shared<FightScene>();
    open();
    EXPECT_FALSE(find<EnemyHeroFightPage>());
    EXPECT_TRUE(page->button("Next")->is_disabled());
}

TEST_F(MainPageTest, LordWarButtonOpensTheQueryPage) {
    open();
    EXPECT_TRUE(ti::click(page->button("LordWar")));
    auto war = find<EnemyHeroFightPage>();
    ASSERT_TRUE(war);
    EXPECT_FALSE(war->fight);
}

TEST_F(MainPageTest, PagesOfOtherScreensOpenByPathAndAMissingOneIsOnlyLogged) {
    open();
    for (const char* name : {"Hero", "Shop", "Treasure", "Settings", "Support"}) {
        SCOPED_TRACE(name);
        // `opened` keeps closed pages too, so it only grows and a larger size means a new page.
        // The errors are cleared so that a logged line belongs to this button.
        const auto before = opened.size();
        errors.clear();
        EXPECT_TRUE(ti::click(page->button(name)));
        step();
        // Either the page is on top, or its missing layout was logged.
        EXPECT_TRUE(opened.size() > before || !errors.empty());
        EXPECT_TRUE(page->is_inside_tree());
        // Removed before the next round, or the page would lie over the button to be clicked next.
        for (auto& n : opened) n->queue_free();
        step();
    }
}

TEST_F(MainPageTest, BusEventsReachOnlyTheLivingScreen) {
    open();
    EventManager::instance()->send(EventManager::EXPLORATION_NEXT_TURN);
    EXPECT_EQ(run->get_bount(), 2);

    // A freed screen is never called again; a new one enrols afresh.
    page->queue_free();
    step();
    EventManager::instance()->send(EventManager::EXPLORATION_NEXT_TURN);
    EXPECT_EQ(run->get_bount(), 2);
    open();
    EventManager::instance()->send(EventManager::EXPLORATION_NEXT_TURN);
    // One event, one turn. If the freed screen were still enrolled, the run would move on twice
    // and reach 4.
    EXPECT_EQ(run->get_bount(), 3);
}

TEST_F(MainPageTest, MerchantAndCampEventsOpenTheirPagesForTheEntity) {
    open();
    auto merchant = std::make_shared<TravelingMerchantMap>();
    merchant->update_level(3);
    merchant->refresh_products();
    EventManager::instance()->send(EventManager::TRAVELING_MERCHANT_MAP, {fb::Variant(merchant)});
    step();
    auto shop = find<TravelingMerchantPage>();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->map_entity, merchant);
    shop->queue_free();
    step();

    auto camp = place(fb::Vector2i{1, 11}, std::make_shared<WildForceMap>(1), true);
    // The stock is rolled after place() has drawn the cell, so the board is out of date here. The
    // stock label checked below can show only if the event handler redraws the cell.
    camp->roll_stock(*run);
    EventManager::instance()->send(EventManager::WILD_FORCE_MAP, {fb::Variant(camp), fb::Variant(hero)});
    step();
    auto camp_page = find<WildMapPage>();
    ASSERT_TRUE(camp_page);
    EXPECT_EQ(camp_page->map_entity, camp);
    EXPECT_EQ(camp_page->select_hero, hero);
    EXPECT_TRUE(board({1, 11})->stock_label()->is_visible()) << "redrawn before the page shows";
    EXPECT_TRUE(page->is_inside_tree());
}

TEST_F(MainPageTest, TerritoryClickReturnsTheHeroAndLeavesForTheHomeBase) {
    open();
    ASSERT_TRUE(click(TERRITORY));
    step();
    EXPECT_EQ(at(BARRACKS).size(), 1u);
    // The emptied coordinate must lose its entry in the table, not keep an empty list.
    EXPECT_FALSE(run->play_map_point.contains(TERRITORY));
    if (fb::layout::exists(MainPage::MAIN_LAND)) {
        // The step may already have carried out the deletion, so being queued and being out of the
        // tree both count as having left.
        EXPECT_TRUE(page->is_queued_for_deletion() || !page->is_inside_tree());
    } else {
        // No home base to go to: the screen stays, and says so in the log.
        EXPECT_TRUE(page->is_inside_tree());
        EXPECT_TRUE(error_mentions(MainPage::MAIN_LAND));
    }
}

TEST_F(MainPageTest, BossExitLeadsToANewMapInPlace) {
    run->map_level = 2;
    auto boss = place(fb::Vector2i{0, 10}, std::make_shared<BossMap>(5), true);
    open();
    // Beaten: the cell becomes the exit with the boss's level caption.
    boss->del_map.emit(boss);
    auto exit = board({0, 10});
    EXPECT_EQ(boss->address_name, "下一层");
    EXPECT_FALSE(boss->enemy);
    EXPECT_EQ(ModuleContainer::map_texture_path(boss), "resource/ui/map/next_layer.png");
    EXPECT_TRUE(exit->level_label()->is_visible());
    EXPECT_EQ(exit->level_label()->text(), "LV5");

    // Moving onto the exit does nothing by itself; a click there does.
    ASSERT_TRUE(click({0, 10}));
    step();
    EXPECT_EQ(at({0, 10}).size(), 1u);
    EXPECT_EQ(run->map_level, 2);
    // The hero now stands on the exit, so the same click that moved it there before leads to the
    // next map.
    ASSERT_TRUE(click({0, 10}));
    step();
    EXPECT_EQ(run->map_level, 3);
    EXPECT_EQ(page->map_level_label()->text(), "3");
    // The same page now shows the new map: a full board again with only the territory found, and
    // the hero back in the barracks.
    ASSERT_EQ(page->board_cells().size(), 144u);
    for (const auto& b : page->board_cells())
        EXPECT_EQ(b->cell->found(), b->cell->coordinate == TERRITORY)
            << b->cell->coordinate.x << "," << b->cell->coordinate.y;
    EXPECT_TRUE(page->button("Territory")->is_visible());
    EXPECT_EQ(at(BARRACKS).size(), 1u);
}

TEST_F(MainPageTest, ASavedRunReloadsToTheSameBoard) {
    // Both cells get plain ground so that the clicks below have known results: the found one can
    // be entered and the hidden one is revealed.
    ground({1, 10}, false);
    ground({0, 10}, true);
    open();
    ASSERT_TRUE(click({0, 10}));  // the hero moves up
    ASSERT_TRUE(click({1, 10}));  // and reveals a cell beside it
    step(3);
    // Turns each cell into one line of position, fog, picture, level caption and hero id. These
    // are plain strings, so they outlast the first screen and its run. A level caption counts only
    // while it is really shown, so text left in a hidden label makes no difference.
    auto describe = [](const MainPage& p) {
        std::vector<std::string> out;
        for (const auto& b : p.board_cells()) {
            std::string hero_id = b->hero ? b->hero->id : "-";
            out.push_back(
                std::to_string(b->cell->coordinate.x) + "," + std::to_string(b->cell->coordinate.y) +
                (b->fog()->is_visible() ? " fog " : " open ") +
                ModuleContainer::map_texture_path(b->cell->data) + " " +
                (b->level_label()->is_visible_in_tree() ? b->level_label()->text() : "") + " " + hero_id);
        }
        return out;
    };
    const auto before = describe(*page);
    // Kept aside because continue_from_save() replaces `run` with the loaded one.
    const int ep = run->get_ep();
    SaveGameManager::instance()->save_game();

    ASSERT_TRUE(continue_from_save());
    open();
    const auto after = describe(*page);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i], before[i]);
    EXPECT_EQ(run->get_ep(), ep);
    // The reloaded hero is one object in the table and on its cell.
    auto moved = at({0, 10});
    ASSERT_EQ(moved.size(), 1u);
    // Compares pointers, not ids. With two copies of the hero, a change made through the table
    // would not reach the one on the cell.
    EXPECT_EQ(cell({0, 10})->hero_arr.front(), moved.front());
    EXPECT_EQ(board({0, 10})->hero, moved.front());
}

}  // namespace
