/*
 * Drives the difficulty page through real clicks and through its own state, on top of the
 * front-end fixture. The cards come from the difficulty table and their locks from the game's
 * highest cleared level, so a test must change either one before it opens the page. Clicks then
 * move the selection, and the start button turns role and selected level into a run. The last
 * tests follow the ways off the page: on to the story, back to the role page, or nowhere when no
 * role is set.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../home/front_fixture.h"
#include "data/Difficulty.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/role.h"
#include "engine/input/test_input.h"
#include "home/home.h"
#include "page/hero/difficulty_select_page.h"
#include "page/hero/role_select_page.h"
#include "page/start_story/start_story.h"

namespace ti = fb::test_input;

namespace {

class DifficultyPageTest : public FrontFixture {
  protected:
    // The page is released before the base class tears down what it was attached to.
    void TearDown() override {
        page.reset();
        FrontFixture::TearDown();
    }
    // The role is set before the page enters the tree; without with_role it stays null, which is
    // the state the refusal test needs.
    void open_page(bool with_role = true) {
        page = fb::layout::instantiate_as<DifficultySelectPage>(DifficultySelectPage::LAYOUT);
        if (with_role) page->role = ItemManager::instance()->role_all_dic.begin()->second;
        tree->root()->add_child(page);
        step();
    }
    std::vector<int> levels() const {
        std::vector<int> out;
        for (auto& [level, d] : ItemManager::instance()->difficulty_all_dic) out.push_back(level);
        return out;
    }
    // Null means either that the level has no card or that its card carries no lock text, so a
    // caller that needs the difference must check the card itself.
    std::shared_ptr<fb::Label> locked_text(int level) const {
        auto card = page->_cards.get(level);
        return card ? card->get_node_as<fb::Label>("Column/Locked") : nullptr;
    }

    std::shared_ptr<DifficultySelectPage> page;
};

TEST_F(DifficultyPageTest, WithNoRunWonOnlyTheTwoLowestLevelsAreOpen) {
    open_page();
    ASSERT_EQ(page->_cards.size(), ItemManager::instance()->difficulty_all_dic.size());
    // cards in ascending level
    int previous = -100;
    for (auto& [level, card] : page->_cards) {
        EXPECT_GT(level, previous);
        previous = level;
    }
    for (int level : levels()) {
        // With nothing cleared, the levels up to 0 are open, here -1 and 0.
        const bool open = level <= 0;
        EXPECT_EQ(page->_is_unlocked(level), open) << level;
        auto card = page->_cards.get(level);
        auto name = card->get_node_as<fb::Label>("Column/Name");
        EXPECT_EQ(name->get_theme_color("font_color"), DifficultySelectPage::difficulty_color(level));
        if (open) {
            EXPECT_FALSE(locked_text(level)) << level;
            EXPECT_EQ(card->modulate(), fb::Color(1, 1, 1, 1));
        } else {
            ASSERT_TRUE(locked_text(level)) << level;
            EXPECT_EQ(locked_text(level)->text(), "未解锁\n需先通关上一难度");
            EXPECT_EQ(card->modulate(), fb::Color(0.55f, 0.55f, 0.6f, 1.0f));
        }
    }
    EXPECT_EQ(page->_selected_level, -1);
    EXPECT_TRUE(page->is_highlighted(-1));
    EXPECT_FALSE(page->is_highlighted(0));
}

TEST_F(DifficultyPageTest, ClearedLevelsOpenTheNextOne) {
    struct Case {
        int cleared;
        int highest_open;
    };
    // Each clear opens exactly one level more: clearing 0 opens 1 but leaves 2 locked, and
    // clearing -1 opens no more than a new game has.
    for (const Case c : {Case{-1, 0}, Case{0, 1}, Case{1, 2}, Case{3, 4}}) {
        game->cleared_difficulty = c.cleared;
        open_page();
        for (int level : levels()) EXPECT_EQ(page->_is_unlocked(level), level <= c.highest_open) << c.cleared;
        // The old page goes before the next case opens its own, so two pages never stand in the
        // tree together.
        page->queue_free();
        step();
    }
}

TEST_F(DifficultyPageTest, OnlyOpenCardsTakeTheSelection) {
    open_page();
    // a locked card: neither the selection nor the highlight moves
    EXPECT_TRUE(ti::click(page->_cards.get(2)));
    EXPECT_EQ(page->_selected_level, -1);
    EXPECT_TRUE(page->is_highlighted(-1));
    EXPECT_FALSE(page->is_highlighted(2));

    // Level 0 is open from the start, so this click moves the selection from -1 to 0 and takes the
    // highlight off the old card.
    EXPECT_TRUE(ti::click(page->_cards.get(0)));
    EXPECT_EQ(page->_selected_level, 0);
    EXPECT_TRUE(page->is_highlighted(0));
    EXPECT_FALSE(page->is_highlighted(-1));
    // the selected card's border takes its level's colour
    auto box = std::dynamic_pointer_cast<fb::StyleBoxFlat>(
        page->_cards.get(0)->get_theme_stylebox_override("panel"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->border_color, DifficultySelectPage::difficulty_color(0));
}

TEST_F(DifficultyPageTest, StartBuildsTheRunAtTheChosenLevelAndShowsTheStory) {
    game->setScene(Game::TITLE_SCREEN);
    step();
    open_page();
    ti::click(page->_cards.get(0));
    EXPECT_TRUE(ti::click(page->start_button()));
    step();
    auto run = game->game_main_data;
    ASSERT_TRUE(run);
    EXPECT_EQ(run->difficulty_level, 0);
    // The new run holds a single hero, placed at the barracks coordinate and made from the role
    // given to the page.
    auto heroes = run->play_map_point.get(GameMainData::BARRACKS_COORD);
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_EQ(heroes[0]->id, page->role->id);
    EXPECT_TRUE(find<StartStory>());
    EXPECT_FALSE(find<DifficultySelectPage>());
    EXPECT_FALSE(find<Home>());
}

TEST_F(DifficultyPageTest, WithoutALevelMinusOneRowNothingIsLitAndTheStartStillUsesIt) {
    // Erased before the page is opened, since the page makes its cards from this table. The
    // selection still starts at -1, so no card matches it, yet the run is built with that level.
    ItemManager::instance()->difficulty_all_dic.erase(-1);
    open_page();
    for (int level : levels()) EXPECT_FALSE(page->is_highlighted(level)) << level;
    page->press_start();
    ASSERT_TRUE(game->game_main_data);
    EXPECT_EQ(game->game_main_data->difficulty_level, -1);
}

TEST_F(DifficultyPageTest, NoRoleNoStart) {
    open_page(false);
    // The click does reach the button; the refusal comes from the start itself, which shows a
    // toast, builds no run and leaves the page open.
    EXPECT_TRUE(ti::click(page->start_button()));
    EXPECT_EQ(toasts, std::vector<std::string>{"未选择角色"});
    EXPECT_FALSE(game->game_main_data);
    EXPECT_TRUE(page->is_alive());
    EXPECT_FALSE(find<StartStory>());
}

TEST_F(DifficultyPageTest, BackReturnsToTheFirstRoleAndConfirmOpensAFreshPage) {
    game->setScene(Game::TITLE_SCREEN);
    step();
    open_page();
    page->role = ItemManager::instance()->role_all_dic.get("100001");
    ti::click(page->_cards.get(0));
    EXPECT_TRUE(ti::click(page->back_button()));
    step();
    // The fixture still holds the freed page, so it can be asked whether it is alive and compared
    // with the new page below.
    EXPECT_FALSE(page->is_alive());
    EXPECT_TRUE(find<Home>());
    auto roles = find<RoleSelectPage>();
    ASSERT_TRUE(roles);
    EXPECT_EQ(roles->index, 0);
    roles->press_confirm();
    step();
    auto again = find<DifficultySelectPage>();
    ASSERT_TRUE(again);
    EXPECT_NE(again, page);
    // The level 0 picked on the first page is not carried over: the fresh page starts at -1 again.
    EXPECT_EQ(again->_selected_level, -1);
    EXPECT_TRUE(again->is_highlighted(-1));
    EXPECT_FALSE(game->game_main_data);
}

}  // namespace
