/*
 * Places an enemy unit on the page from FightPageTest, holds it for a short and then a longer
 * time, and checks that only the longer hold opens an InfoPage showing a separate copy of the
 * unit.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fight_page_fixture.h"
#include "page/info/force_info_item.h"
#include "page/info/info_page.h"

namespace ti = fb::test_input;

namespace {

// Returns the last live InfoPage in tree order, or null when none is open.
std::shared_ptr<InfoPage> find_popup(fb::SceneTree& tree) {
    std::shared_ptr<InfoPage> found;
    std::function<void(const std::shared_ptr<fb::Node>&)> walk = [&](const std::shared_ptr<fb::Node>& n) {
        if (auto p = std::dynamic_pointer_cast<InfoPage>(n); p && p->is_alive()) found = p;
        for (auto& c : n->children()) walk(c);
    };
    walk(tree.root());
    return found;
}

// A card held on the board opens the information popup on a copy of it.
TEST_F(FightPageTest, HeldBoardCardOpensTheInformationPopup) {
    new_battle();
    open_page();
    auto enemy = unit("T1002", 3, 2);
    fb::spawn(page->cell(2, 1)->add_force_fight(std::make_shared<ForceFight>(enemy, 1), 2));
    step(2);
    auto board = fight->unit_at(2, 1);
    ASSERT_TRUE(board);
    // An hp of 1 marks the board's own unit: if opening the popup reset or refilled it, the last
    // check would see another value.
    board->set_hp(1);

    ti::long_press(page->cell(2, 1), 0.3);  // too short
    step(2);
    EXPECT_FALSE(find_popup(*tree));

    ti::long_press(page->cell(2, 1), 0.9);
    step(2);
    auto popup = find_popup(*tree);
    ASSERT_TRUE(popup);
    auto view = std::dynamic_pointer_cast<ForceInfoItem>(popup->view());
    ASSERT_TRUE(view);
    // Compares pointers, so showing the board's object itself would fail.
    EXPECT_NE(view->force, board);
    EXPECT_EQ(view->get_node_as<fb::Label>("Name")->text(), board->name);
    EXPECT_EQ(view->get_node_as<fb::Label>("Level")->text(), "LV2");
    EXPECT_EQ(board->get_hp(), 1);  // the board's unit is untouched
}

}  // namespace
