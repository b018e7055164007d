/*
 * Checks that the page's buff columns follow the battle's values: an item appears when a value
 * leaves 0, changes in place while it stays above 0 and goes when it returns to 0. The tests set
 * values on fight, step a frame and read the columns through items_in().
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fight_page_fixture.h"
#include "global/item/buff_item.h"

namespace ti = fb::test_input;

namespace {

// Items queued for deletion are left out, since they can still be children of the column until
// they are really freed.
std::vector<std::shared_ptr<BuffItem>> items_in(const std::shared_ptr<FightPage>& page, const char* column) {
    std::vector<std::shared_ptr<BuffItem>> out;
    for (const auto& c : page->get_node(column)->children())
        if (auto b = std::dynamic_pointer_cast<BuffItem>(c); b && !b->is_queued_for_deletion())
            out.push_back(b);
    return out;
}

}  // namespace

// The buff items free themselves at 0; the page holds them weakly and makes a
// new one whenever a value becomes non-zero again.
TEST_F(FightPageTest, BuffItemsComeAndGoWithTheirValues) {
    new_battle();
    fight->set_you_spell_hurt_buff(2);  // already set when the page opens
    open_page();
    ASSERT_EQ(items_in(page, "Field/MyBuffs").size(), 0u) << "0 draws nothing";
    auto you = items_in(page, "Field/YouBuffs");
    ASSERT_EQ(you.size(), 1u);
    EXPECT_EQ(you[0]->buff_name, "法术伤害");
    EXPECT_EQ(you[0]->buff_num, 2);

    fight->set_my_armor(5);
    step();
    auto first = items_in(page, "Field/MyBuffs");
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->buff_name, "护甲");
    EXPECT_EQ(first[0]->get_node_as<fb::Label>("Num")->text(), "5");

    fight->set_my_armor(0);
    // Checked before step(): the page's weak entry must be missing or invalid as soon as the value
    // is 0, so that a new value in the same frame is not written into a dying item.
    EXPECT_FALSE(page->buff_dic.contains(1) && page->buff_dic.at(1).valid());
    step();
    EXPECT_FALSE(first[0]->is_inside_tree()) << "the item at 0 is gone";
    EXPECT_TRUE(items_in(page, "Field/MyBuffs").empty());

    fight->set_my_armor(3);
    step();
    auto again = items_in(page, "Field/MyBuffs");
    ASSERT_EQ(again.size(), 1u);
    // first still owns the old item, so its address cannot be reused and the comparison is
    // reliable.
    EXPECT_NE(again[0], first[0]) << "a new item";
    EXPECT_EQ(again[0]->get_node_as<fb::Label>("Num")->text(), "3");

    fight->set_my_armor(8);  // updated in place
    step();
    // Same pointers and same count: going from 3 to 8 neither replaces the item nor adds another.
    EXPECT_EQ(items_in(page, "Field/MyBuffs"), again);
    EXPECT_EQ(again[0]->buff_num, 8);

    ASSERT_TRUE(ti::click(again[0]));
    EXPECT_NE(std::find(log_lines.begin(), log_lines.end(), "toast: 护甲+8"), log_lines.end());
}

TEST_F(FightPageTest, ABuffItemFreedElsewhereIsMadeAgainNotWrittenInto) {
    new_battle();
    open_page();
    fight->set_you_armor(4);
    step();
    auto gone = items_in(page, "Field/YouBuffs");
    ASSERT_EQ(gone.size(), 1u);
    // Freed from outside while the value is still 4, so the page gets no change to 0 that would
    // tell it.
    gone[0]->queue_free();
    step();
    fight->set_you_armor(6);
    step();
    auto now = items_in(page, "Field/YouBuffs");
    ASSERT_EQ(now.size(), 1u);
    EXPECT_NE(now[0], gone[0]);
    EXPECT_EQ(now[0]->buff_num, 6);
    EXPECT_EQ(gone[0]->buff_num, 4) << "the freed item is left alone";
}
