/*
 * Checks how a battle leaves the page: an escape that is accepted, declined or still being asked
 * about, and a result confirmed in its box. The battle comes from new_battle() and open_page() of
 * FightPageTest. The save file is deleted beforehand, so the one expect_saved_without_battle()
 * reads must have been written when the battle ended.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/files.h"
#include "fight_page_fixture.h"
#include "global/message/and_not_box.h"
#include "global/message/fight_result_box.h"
#include "global/saveGame/save_game_manager.h"

namespace ti = fb::test_input;

namespace {

class FightEndTest : public FightPageTest {
  protected:
    void SetUp() override {
        FightPageTest::SetUp();
        fb::files::remove_file(save_path());
    }
    static std::string save_path() { return fb::files::user_path(SaveGameManager::SAVE_GAME_FILE); }
    template <class T>
    std::shared_ptr<T> find() {
        std::shared_ptr<T> found;
        std::function<void(const std::shared_ptr<fb::Node>&)> walk = [&](const std::shared_ptr<fb::Node>& n) {
            // Only live nodes count and the last one found wins; null means there is none.
            if (auto b = std::dynamic_pointer_cast<T>(n); b && b->is_alive()) found = b;
            for (auto& c : n->children()) walk(c);
        };
        walk(tree->root());
        return found;
    }
    // The battle is gone from the run and from its save.
    void expect_saved_without_battle() {
        EXPECT_FALSE(run->play_fight_scene);
        EXPECT_FALSE(run->fight_retry_snapshot);
        ASSERT_TRUE(fb::files::exists(save_path()));
        auto text = fb::files::read_file(save_path());
        ASSERT_TRUE(text);
        // Searches the raw text for the type's name, so a battle stored anywhere in the save under
        // it is noticed.
        EXPECT_EQ(text->find("FightScene"), std::string::npos);
    }
};

TEST_F(FightEndTest, EscapeTakesEnergyNotBelowZeroAndSaves) {
    new_battle();
    run->set_max_ep(100);
    // Below the cost of 10, so the result must be 0 and not -6.
    run->set_ep(4);
    open_page();
    page->_request_escape();
    step();
    auto ask = find<AndNotBox>();
    ASSERT_TRUE(ask);
    // rfind with position 0 tests for a prefix: the text must begin this way, and the list of
    // losses after it is left open.
    EXPECT_EQ(ask->message.rfind("确定要逃跑吗？\n将扣除10点体力。\n损失兵种：", 0), 0u);
    // A second request while the question is open asks nothing more.
    page->_request_escape();
    step();
    ask->choose(true);
    step();
    EXPECT_EQ(run->get_ep(), 0);
    EXPECT_FALSE(page->is_alive());
    expect_saved_without_battle();
}

TEST_F(FightEndTest, DeclinedEscapeChangesNothing) {
    new_battle();
    run->set_max_ep(100);
    run->set_ep(30);
    open_page();
    page->_request_escape();
    step();
    auto ask = find<AndNotBox>();
    ASSERT_TRUE(ask);
    ask->choose(false);
    step();
    EXPECT_EQ(run->get_ep(), 30);
    // The mark has to be cleared on a refusal as well, or later requests would be taken for
    // repeats of an open question.
    EXPECT_FALSE(page->_escape_pending);
    EXPECT_TRUE(page->is_alive());
    EXPECT_EQ(run->play_fight_scene, fight);
}

// While the escape question is open the battle beneath takes no input and
// the back key leaves it waiting for its own buttons.
TEST_F(FightEndTest, TheEscapeQuestionCoversThePage) {
    new_battle();
    give(fight->my_force, unit("T1001"), 2);
    open_page();
    page->_request_escape();
    step();
    auto ask = find<AndNotBox>();
    ASSERT_TRUE(ask);
    // Both inputs are expected to fail because the question lies on top of their targets.
    EXPECT_FALSE(ti::click(page->confirm_control()));
    EXPECT_FALSE(drag_to("T1001", 3));
    ti::key(*tree, fb::keys::Escape);
    step();
    EXPECT_FALSE(page->_is_turn_resolving);
    EXPECT_FALSE(page->cell(1, 3)->has_pending_unit());
    EXPECT_TRUE(ask->is_alive());
    EXPECT_TRUE(page->_escape_pending);
    EXPECT_TRUE(ti::click(ask->get_node_as<fb::BaseButton>("Panel/Buttons/No")));
    step();
    EXPECT_FALSE(page->_escape_pending);
    // The same drag that failed before now succeeds, which shows that the open question was what
    // blocked it.
    EXPECT_TRUE(drag_to("T1001", 3));
}

TEST_F(FightEndTest, ConfirmedResultIsAppliedAndSaved) {
    for (bool victory : {true, false}) {
        SCOPED_TRACE(victory);
        // SetUp runs once for both passes, so the first pass's save is removed here; otherwise it
        // could satisfy the second pass.
        fb::files::remove_file(save_path());
        // The enemy is at 0 in both passes. With 50 hp left the player wins; with 0 on both sides
        // the player loses.
        new_battle(victory ? 50 : 0, 0);
        open_page();
        // Read after new_battle(), which puts a new run in place on each pass.
        int badges_before = run->win_badge_num;
        ASSERT_TRUE(page->_check_lord_fight_end());
        step();
        auto box = find<FightResultBox>();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->is_victory, victory);  // both heroes at 0: defeat
        box->confirm();
        step();
        EXPECT_FALSE(page->is_alive());
        if (victory) {
            EXPECT_EQ(fight->hero->get_hp(), 50);
            EXPECT_EQ(run->win_badge_num, badges_before + box->win_badge_gained);
        } else {
            EXPECT_EQ(fight->hero->status, 1);
            EXPECT_EQ(fight->hero->get_hp(), 0);
        }
        expect_saved_without_battle();
    }
}

}  // namespace
