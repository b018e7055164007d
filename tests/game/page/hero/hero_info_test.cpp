/*
 * Checks the hero page, which shows one hero's bars, potions and carried cards without letting the
 * army be changed. Tests set the run's data, open the page and compare its labels with the chosen
 * hero. Potions are used through the page and change both the hero and the run's supply, after
 * which the bars and counts must follow. Unlike the army page, this one also lists heroes who
 * stand on the map.
 */
#include <gtest/gtest.h>

#include "data/fight_scene/force_fight.h"
#include "engine/core/format.h"
#include "engine/input/test_input.h"
#include "global/item/hero_select_item.h"
#include "hero_page_fixture.h"
#include "page/hero/have_battle_entity_item.h"
#include "page/hero/hero_info.h"
#include "page/info/info_page.h"

namespace ti = fb::test_input;

namespace {

// Sets known numbers on the barracks hero before a page exists, so the expected texts can be
// written out in full.
class HeroInfoTest : public HeroPageTest {
  protected:
    void SetUp() override {
        HeroPageTest::SetUp();
        hero->max_hp = 100;
        // 60 of 100 leaves room to heal, while mp starts full at 50. The potion test needs both
        // situations.
        hero->set_hp(60);
        hero->max_mp = 50;
        hero->set_mp(50);
        hero->level = 3;
        hero->now_exp = 7;
        hero->max_exp = 40;
    }
    void TearDown() override {
        page.reset();
        HeroPageTest::TearDown();
    }
    // Call it after the run is arranged; the page takes its hero list and numbers from there.
    void open() {
        page = fb::layout::instantiate_as<HeroInfo>(HeroInfo::LAYOUT);
        tree->root()->add_child(page);
        step();
    }

    std::shared_ptr<HeroInfo> page;
};

TEST_F(HeroInfoTest, ListsEveryLivingHeroAndShowsTheChosenOnesNumbers) {
    // Level 5 beats the barracks hero's level 3, so the scout comes first and is chosen on
    // opening. His place on the map plays no part in the order.
    auto scout = add_hero("200001", 5, {3, 4});
    add_hero("300001", 9, {3, 4}, false);
    run->treatment_potion_num = 2;
    run->magic_potion_num = 1;
    const std::string unit = run->bing_all_dic.keys().front();
    const std::string spell = spell_ids().front();
    hero->my_force.set(unit, 4);
    hero->my_spell.set(spell, 2);
    open();

    // the map hero outranks the barracks hero; the dead one is left out
    ASSERT_EQ(page->hero_items().size(), 2u);
    EXPECT_EQ(page->hero_items()[0]->object, scout);
    EXPECT_EQ(page->hero_items()[1]->object, hero);
    EXPECT_EQ(page->select_hero, scout);
    EXPECT_TRUE(page->stats_area()->is_visible());
    EXPECT_TRUE(page->potions_area()->is_visible());

    // The scout was chosen on opening, so the second entry is clicked to show the hero with the
    // prepared numbers.
    ASSERT_TRUE(ti::click(page->hero_items()[1]));
    EXPECT_EQ(page->select_hero, hero);
    EXPECT_TRUE(page->hero_items()[1]->border_shown());
    EXPECT_FALSE(page->hero_items()[0]->border_shown());
    EXPECT_EQ(page->hp_bar()->text, "60/100");
    EXPECT_DOUBLE_EQ(page->hp_bar()->max_value(), 100);
    EXPECT_DOUBLE_EQ(page->hp_bar()->value(), 60);
    EXPECT_EQ(page->mp_bar()->text, "50/50");
    EXPECT_EQ(page->level_label()->text(), "LV3:");
    EXPECT_EQ(page->exp_bar()->text, "7/40");
    EXPECT_DOUBLE_EQ(page->exp_bar()->max_value(), 40);
    EXPECT_DOUBLE_EQ(page->exp_bar()->value(), 7);
    EXPECT_EQ(page->treatment_count()->text(), "剩余数量：2");
    EXPECT_EQ(page->magic_count()->text(), "剩余数量：1");
    // 4 units plus 2 spells make 6.
    EXPECT_EQ(page->army_caption()->text(), "英雄携带的部队（6/30）");
    auto army = page->army_items();
    ASSERT_EQ(army.size(), 2u);
    EXPECT_EQ(army[0]->ff->force->id, unit);
    EXPECT_EQ(army[1]->ff->force->id, spell);
    EXPECT_EQ(army[0]->num_label()->text(), "X4");
}

TEST_F(HeroInfoTest, WithoutAHeroTheAreasStayHidden) {
    run->play_map_point.erase(ToolManager::BARRACKS_COORD);
    run->treatment_potion_num = 1;
    open();
    EXPECT_TRUE(page->hero_items().empty());
    EXPECT_FALSE(page->stats_area()->is_visible());
    EXPECT_FALSE(page->potions_area()->is_visible());
    // The button is hidden along with its area, so the method is called directly. Without a chosen
    // hero it must return and leave the one potion unspent.
    page->use_treatment_potion();
    EXPECT_EQ(run->treatment_potion_num, 1);
}

TEST_F(HeroInfoTest, PotionsHealABarracksHeroAndAreSpentAlsoAtFull) {
    run->treatment_potion_num = 2;
    run->magic_potion_num = 1;
    int hp_notes = 0;
    hero->update_hp.connect([&] { ++hp_notes; });
    open();
    ASSERT_EQ(page->select_hero, hero);

    // Hp goes from 60 to 100 and the supply from 2 to 1.
    ASSERT_TRUE(ti::click(page->treatment_button()));
    EXPECT_EQ(hero->get_hp(), 100);
    EXPECT_EQ(run->treatment_potion_num, 1);
    EXPECT_EQ(page->hp_bar()->text, "100/100");
    EXPECT_DOUBLE_EQ(page->hp_bar()->value(), 100);
    EXPECT_EQ(page->treatment_count()->text(), "剩余数量：1");
    EXPECT_GE(hp_notes, 1);

    // Mp is already 50 of 50, yet the potion is spent and the supply drops from 1 to 0.
    ASSERT_TRUE(ti::click(page->magic_button()));
    EXPECT_EQ(hero->get_mp(), 50);
    EXPECT_EQ(run->magic_potion_num, 0);
    EXPECT_EQ(page->magic_count()->text(), "剩余数量：0");

    // none left: the toast, nothing spent
    ASSERT_TRUE(ti::click(page->magic_button()));
    // The first of these two clicks uses the last treatment potion although hp is full. Only the
    // second is refused, so each kind gives one toast.
    ASSERT_TRUE(ti::click(page->treatment_button()));
    ASSERT_TRUE(ti::click(page->treatment_button()));
    EXPECT_EQ(toasts, (std::vector<std::string>{"魔法药水不足", "治疗药水不足"}));
    EXPECT_EQ(run->magic_potion_num, 0);
    EXPECT_EQ(run->treatment_potion_num, 0);
    EXPECT_EQ(page->treatment_count()->text(), "剩余数量：0");
}

TEST_F(HeroInfoTest, TheCarriedCardsCannotBeChanged) {
    const std::string unit = run->bing_all_dic.keys().front();
    hero->my_force.set(unit, 3);
    run->has_bing_dic.set(unit, 5);
    open();
    auto army = page->army_items();
    ASSERT_EQ(army.size(), 1u);
    auto card = army[0];
    // This flag marks the card as read-only, and both of its buttons are disabled as well.
    EXPECT_TRUE(card->is_not_chick);
    EXPECT_TRUE(card->add_button()->is_disabled());
    EXPECT_TRUE(card->sub_button()->is_disabled());
    ti::click(card->add_button());
    ti::click(card->sub_button());
    // Calling the methods directly goes around the disabled buttons, so the refusal has to be in
    // the card itself.
    EXPECT_FALSE(card->_try_add());
    EXPECT_FALSE(card->_try_sub());
    EXPECT_EQ(hero->my_force.get(unit), 3);
    EXPECT_EQ(run->has_bing_dic.get(unit), 5);
    EXPECT_TRUE(toasts.empty());

    // the body still opens the popup for the card
    ASSERT_TRUE(ti::click(card));
    std::shared_ptr<InfoPage> popup;
    // The popup is attached to the root and not to the page, so it is looked for there. is_alive()
    // leaves out pages that are on their way out.
    for (const auto& n : tree->root()->children())
        if (auto p = std::dynamic_pointer_cast<InfoPage>(n); p && p->is_alive()) popup = p;
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->object, card->ff->force);
}

TEST_F(HeroInfoTest, TheBackdropClosesThePage) {
    open();
    // A click near the corner lands on the backdrop, and the step lets the page leave the tree.
    ti::click_at(*tree, {10, 10});
    step();
    EXPECT_FALSE(page->is_inside_tree());
}

}  // namespace
