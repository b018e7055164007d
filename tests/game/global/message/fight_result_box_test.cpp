/*
 * Drives the fight result dialog without drawing it: texts, theme colours, reward rows, and the
 * way its buttons answer the task that waits for it. A test opens the box through the game
 * controller, finds the live node in the tree, then clicks or calls it and looks at the task.
 * Confirming ends the task with true, a paid retry ends it with false, and a refused payment
 * leaves it pending. Nodes change state across frames, so the tests step the tree before they
 * expect a closed box to be gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../game/controller_fixture.h"
#include "data/Treasure/treasure.h"
#include "data/game_main_data/reward.h"
#include "engine/input/test_input.h"
#include "engine/ui/all.h"
#include "global/ItemManager/ItemManager.h"
#include "global/message/and_not_box.h"
#include "global/message/fight_result_box.h"
#include "global/tool_manager/tool_manager.h"

namespace ti = fb::test_input;

namespace {

const fb::Color GREY{0.42f, 0.38f, 0.36f, 1.0f};
const fb::Color ROSE{0.75f, 0.32f, 0.42f, 1.0f};

class FightResultBoxTest : public ControllerFixture {
  protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        fb::Viewport::of(*tree);
    }
    // Searches the whole tree depth first and returns the last live node of type T, or null. It
    // serves for the result dialog and for the video offer that opens on top of it.
    template <class T>
    std::shared_ptr<T> find() {
        std::shared_ptr<T> found;
        // A std::function, because the lambda has to call itself for the children.
        std::function<void(const std::shared_ptr<fb::Node>&)> walk = [&](const std::shared_ptr<fb::Node>& n) {
            if (auto b = std::dynamic_pointer_cast<T>(n); b && b->is_alive()) found = b;
            for (auto& c : n->children()) walk(c);
        };
        walk(tree->root());
        return found;
    }
    // The defaults describe a fight without losses or rewards, so a test names just what it cares
    // about; "无" is the text for no loss.
    std::shared_ptr<FightResultBox> open(bool victory, std::string force_loss = "无",
                                         std::string spell_loss = "无", int hp_lost = 0,
                                         std::vector<std::shared_ptr<Reward>> rewards = {},
                                         bool lord_war = false) {
        // Assigning replaces the task of an earlier dialog, so a test that opens several must read
        // one answer before opening the next. Both gains are fixed at 7, which the rows show as
        // "+7".
        task = game->show_fight_result_box(victory, 7, 7, force_loss, spell_loss, hp_lost, rewards, lord_war);
        step();
        return find<FightResultBox>();
    }
    static std::shared_ptr<fb::Label> label(const std::shared_ptr<fb::Node>& box, const std::string& path) {
        return box->get_node_as<fb::Label>(path);
    }
    static fb::Color color(const std::shared_ptr<fb::Label>& l) { return l->get_theme_color("font_color"); }
    static int outline(const std::shared_ptr<fb::Label>& l) { return l->get_theme_constant("outline_size"); }
    std::shared_ptr<fb::Button> button(const std::shared_ptr<FightResultBox>& box, const char* name) {
        return box->get_node_as<fb::Button>(std::string("Panel/Buttons/") + name);
    }

    // The awaiting task goes before the tree, which destroys what it left waiting.
    void TearDown() override {
        task = {};
        ControllerFixture::TearDown();
    }

    fb::Task<bool> task;
};

TEST_F(FightResultBoxTest, VictoryAndDefeatTexts) {
    auto won = open(true, "骑兵 x2\n弓手 x1", "无", 12);
    ASSERT_TRUE(won);
    EXPECT_EQ(label(won, "Panel/Header/Title")->text(), "战斗胜利");
    auto header = won->get_node_as<fb::Panel>("Panel/Header");
    auto style = std::dynamic_pointer_cast<fb::StyleBoxFlat>(header->get_theme_stylebox("panel"));
    // The cast gives null for another kind of style box, so this must hold before the fields are
    // read.
    ASSERT_TRUE(style);
    EXPECT_NEAR(style->bg_color.g, 0.760784f, 1e-4);
    EXPECT_FLOAT_EQ(style->corner_radius[0], 16);
    EXPECT_EQ(label(won, "Panel/Rows/Exp/Value")->text(), "+7");
    EXPECT_EQ(label(won, "Panel/Rows/Badge/Value")->text(), "+7");
    auto force = label(won, "Panel/Rows/ForceLoss/Value");
    EXPECT_EQ(force->text(), "骑兵 x2\n弓手 x1");
    // A real loss is rose with an outline of 2; the "无" of the spell row is grey without one. The
    // lost life follows the same split: 12 is not grey, 0 is.
    EXPECT_EQ(color(force), ROSE);
    EXPECT_EQ(outline(force), 2);
    auto spell = label(won, "Panel/Rows/SpellLoss/Value");
    EXPECT_EQ(color(spell), GREY);
    EXPECT_EQ(outline(spell), 0);
    EXPECT_EQ(label(won, "Panel/Rows/HpLost/Value")->text(), "12");
    EXPECT_NE(color(label(won, "Panel/Rows/HpLost/Value")), GREY);
    EXPECT_EQ(button(won, "Retry")->text(), "重试(1广告券)");
    // The first dialog is answered and stepped away before the second opens, so that the search
    // cannot meet two live ones.
    won->confirm();
    step();

    // Combines defeat with a reward that would earn a row after a victory: the block must be
    // hidden all the same.
    auto lost = open(false, "无", "无", 0, {std::make_shared<Reward>(ToolManager::REWARD_FOOD, 5)}, true);
    ASSERT_TRUE(lost);
    EXPECT_EQ(label(lost, "Panel/Header/Title")->text(), "战斗失败");
    EXPECT_EQ(label(lost, "Panel/Rows/HpLost/Value")->text(), "0");
    EXPECT_EQ(color(label(lost, "Panel/Rows/HpLost/Value")), GREY);
    EXPECT_FALSE(lost->get_node_as<fb::CanvasItem>("Panel/Rewards")->is_visible());
    EXPECT_EQ(button(lost, "Retry")->text(), "重试(1广告券)");
}

TEST_F(FightResultBoxTest, RewardRows) {
    auto items = ItemManager::instance();
    ASSERT_FALSE(items->treasure_all_dic.empty());
    int treasure_id = items->treasure_all_dic.begin()->first;
    // Iron ore below one unit grants nothing and is left out; a treasure always shows.
    auto box = open(true, "无", "无", 0,
                    {std::make_shared<Reward>(ToolManager::REWARD_FOOD, 30),
                     std::make_shared<Reward>(ToolManager::REWARD_IRON_ORE, ToolManager::IRON_ORE_VALUE - 1),
                     std::make_shared<Reward>(ToolManager::REWARD_TREASURE, treasure_id)});
    ASSERT_TRUE(box);
    ASSERT_TRUE(box->get_node_as<fb::CanvasItem>("Panel/Rewards")->is_visible());
    auto list = box->get_node("Panel/Rewards/List");
    // Three rewards go in and two rows come out; the rows close up, so the treasure stands at
    // index 1 and not 2.
    ASSERT_EQ(list->child_count(), 2u);
    EXPECT_EQ(label(list->child(0), "Name")->text(), "食物");
    EXPECT_EQ(label(list->child(0), "Value")->text(), "+30");
    EXPECT_EQ(label(list->child(1), "Name")->text(), "宝物");
    // A treasure row shows the catalogue name where the food row shows its amount.
    EXPECT_EQ(label(list->child(1), "Value")->text(), items->treasure_all_dic.begin()->second->name);
    box->confirm();
    step();

    // Visibility follows the list that was passed, not the rows it yields: one reward too small
    // for a row still shows the block with no rows in it, while an empty list after a victory
    // hides it.
    auto nothing = open(true, "无", "无", 0, {std::make_shared<Reward>(ToolManager::REWARD_IRON_ORE, 1)});
    ASSERT_TRUE(nothing);
    EXPECT_TRUE(nothing->get_node_as<fb::CanvasItem>("Panel/Rewards")->is_visible());
    EXPECT_EQ(nothing->get_node("Panel/Rewards/List")->child_count(), 0u);
    nothing->confirm();
    step();
    auto empty = open(true);
    EXPECT_FALSE(empty->get_node_as<fb::CanvasItem>("Panel/Rewards")->is_visible());
}

TEST_F(FightResultBoxTest, ConfirmAnswersOnceAndBlocksBeneath) {
    // Added before the dialog opens, so it lies beneath; the counter shows whether a click got
    // through to it.
    auto under = std::make_shared<fb::Button>();
    under->set_size({300, 300});
    int pressed = 0;
    under->pressed.connect([&] { ++pressed; });
    tree->root()->add_child(under);
    step();
    auto box = open(true);
    ASSERT_TRUE(box);
    EXPECT_FALSE(ti::click(under));
    EXPECT_EQ(pressed, 0);
    // the back key is no answer: only the buttons close it
    ti::key(*tree, fb::keys::Escape);
    step();
    EXPECT_FALSE(task.done());
    EXPECT_TRUE(find<FightResultBox>());
    // Fetched while the dialog is open; the shared pointer keeps the button usable after the
    // close, when a late click on it must be refused.
    auto retry = button(box, "Retry");
    EXPECT_TRUE(ti::click(button(box, "Confirm")));
    // Checked without a step in between: the answer arrives within the click itself.
    ASSERT_TRUE(task.done());
    EXPECT_TRUE(task.result());
    step();
    EXPECT_FALSE(find<FightResultBox>());
    EXPECT_FALSE(ti::click(retry));
}

TEST_F(FightResultBoxTest, RetryTakesTheOneTicketItsCaptionNames) {
    for (auto [victory, lord_war] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}}) {
        SCOPED_TRACE(std::string(victory ? "won" : "lost") + (lord_war ? ", lord war" : ""));
        // Refilled in every round, so each of the four retries takes the count from 2 to 1
        // whatever the round before spent.
        game->set_view_video_num(2);
        auto box = open(victory, "无", "无", 0, {}, lord_war);
        ASSERT_TRUE(box);
        EXPECT_EQ(button(box, "Retry")->text(), "重试(1广告券)");
        int answers = 0;
        // Counts the signal apart from the task, since a finished task could not reveal a second
        // answer.
        box->result_closed.connect([&](bool) { ++answers; });
        EXPECT_TRUE(ti::click(button(box, "Retry")));
        ASSERT_TRUE(task.done());
        EXPECT_FALSE(task.result());
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(game->view_video_num(), 1);
        step();
        EXPECT_FALSE(find<FightResultBox>());
    }
}

TEST_F(FightResultBoxTest, RefusedPaymentKeepsTheDialogAndButtonsWaitMeanwhile) {
    // With no ticket to spend, the retry has to open the video offer instead of answering at once.
    game->set_view_video_num(0);
    auto box = open(false);
    ASSERT_TRUE(box);
    EXPECT_TRUE(ti::click(button(box, "Retry")));
    // The offer of a video is open: the result dialog gives no answer meanwhile.
    auto offer = find<AndNotBox>();
    ASSERT_TRUE(offer);
    EXPECT_TRUE(box->paying());
    EXPECT_TRUE(button(box, "Confirm")->is_disabled());
    // Called directly, past the disabled button: the dialog itself must ignore both answers while
    // a payment is pending.
    box->confirm();
    box->retry();
    EXPECT_FALSE(task.done());
    // Declining the offer returns the player to the same dialog: the task stays pending, the
    // button is enabled again, and confirming then gives the usual true.
    offer->choose(false);
    step();
    EXPECT_FALSE(task.done());
    EXPECT_FALSE(button(box, "Confirm")->is_disabled());
    EXPECT_TRUE(find<FightResultBox>());
    EXPECT_TRUE(ti::click(button(box, "Confirm")));
    ASSERT_TRUE(task.done());
    EXPECT_TRUE(task.result());
}

}  // namespace
