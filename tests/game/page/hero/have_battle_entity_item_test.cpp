/*
 * Checks how a carried card's add and remove buttons move single cards between the hero and a
 * source. The source is the camp when it keeps cards of that kind, and otherwise the home stock,
 * also when there is no camp. Each test fills the hero and the stocks first, then shows the card,
 * then clicks and compares both sides, so that a card taken from one place must turn up in the
 * other. Refusals are read from the toasts, and the last test covers holding a button down.
 */
#include <gtest/gtest.h>

#include "data/fight_scene/force_fight.h"
#include "data/map/wild_force_map.h"
#include "data/map/wild_library_map.h"
#include "engine/input/test_input.h"
#include "hero_page_fixture.h"
#include "page/hero/have_battle_entity_item.h"

namespace ti = fb::test_input;

namespace {

// Carried cards on their own, as a wild camp's page shows them.
class CarriedCardTest : public HeroPageTest {
  protected:
    // The stack's count is read from the hero here, 0 if the card is not carried, so the hero must
    // be filled before the call. A null camp leaves the home stock as the source.
    std::shared_ptr<HaveBattleEntityItem> show(const std::string& id, bool spell,
                                               const std::shared_ptr<MapEntity>& camp) {
        std::shared_ptr<BattleEntity> card;
        if (spell)
            card = run->spell1_all_dic.get(id);
        else
            card = run->bing_all_dic.get(id);
        auto& carried = spell ? hero->my_spell : hero->my_force;
        auto item = fb::layout::instantiate_as<HaveBattleEntityItem>(HaveBattleEntityItem::LAYOUT);
        item->ff = std::make_shared<ForceFight>(card, carried.get(id, 0));
        item->hero = hero;
        item->map_entity = camp;
        // Records the id from every count change, so a test can check how many moves were reported
        // and for which card.
        item->update_num_sig.connect([this](std::shared_ptr<BattleEntity> c) { changed.push_back(c->id); });
        tree->root()->add_child(item);
        step();
        return item;
    }

    std::vector<std::string> changed;
};

TEST_F(CarriedCardTest, ACampOfTheCardsKindIsItsSourceAndTheHomeStockServesTheOtherKind) {
    const std::string unit = run->bing_all_dic.keys().front();
    const std::string other = run->bing_all_dic.keys().back();
    const std::string spell = spell_ids().front();
    auto barracks = std::make_shared<WildForceMap>(1);
    // The two lists run in parallel: num[i] is the count of un_lock_id[i]. The unit sits at index
    // 1 behind another entry, so a change to the wrong index would show.
    barracks->un_lock_id = {other, unit};
    barracks->num = {0, 2};
    hero->my_force.set(unit, 1);
    hero->my_spell.set(spell, 1);
    run->has_bing_dic.set(unit, 9);
    run->my_spell_dic.set(spell, 1);

    auto card = show(unit, false, barracks);
    ASSERT_TRUE(ti::click(card->add_button()));
    EXPECT_EQ(barracks->num, (std::vector<int>{0, 1}));
    EXPECT_EQ(run->has_bing_dic.get(unit), 9);
    EXPECT_EQ(hero->my_force.get(unit), 2);
    EXPECT_EQ(card->num_label()->text(), "X2");
    // Two removals take the hero from 2 to 0 and the camp from 1 to 3. At 0 the hero's entry is
    // erased, not kept with a zero.
    ASSERT_TRUE(ti::click(card->sub_button()));
    ASSERT_TRUE(ti::click(card->sub_button()));
    EXPECT_EQ(barracks->num, (std::vector<int>{0, 3}));
    EXPECT_FALSE(hero->my_force.contains(unit));
    EXPECT_EQ(changed, (std::vector<std::string>{unit, unit, unit}));
    // the stack is empty now: removing again is refused
    ASSERT_TRUE(ti::click(card->sub_button()));
    // The hero's entry is gone too, yet the message is about the count: an empty stack is refused
    // as such.
    EXPECT_EQ(toasts, std::vector<std::string>{"兵种数量不足"});

    // a spell at a wild barracks comes from and goes to the home stock
    auto spell_card = show(spell, true, barracks);
    ASSERT_TRUE(ti::click(spell_card->add_button()));
    EXPECT_EQ(run->my_spell_dic.get(spell), 0);
    EXPECT_EQ(hero->my_spell.get(spell), 2);
    ASSERT_TRUE(ti::click(spell_card->sub_button()));
    EXPECT_EQ(run->my_spell_dic.get(spell), 1);
    EXPECT_EQ(barracks->un_lock_id, (std::vector<std::string>{other, unit}));
}

TEST_F(CarriedCardTest, ReturningToACampThatNeverListedTheCardAppendsIt) {
    const std::string spell = spell_ids().front();
    auto library = std::make_shared<WildLibraryMap>(1);
    hero->my_spell.set(spell, 2);
    auto card = show(spell, true, library);
    // not in the camp: taking is refused, returning enters it with 1
    ASSERT_TRUE(ti::click(card->add_button()));
    EXPECT_EQ(toasts, std::vector<std::string>{"无此法术"});
    ASSERT_TRUE(ti::click(card->sub_button()));
    EXPECT_EQ(library->un_lock_id, std::vector<std::string>{spell});
    EXPECT_EQ(library->num, std::vector<int>{1});
    // The spell is listed by now, so its count rises from 1 to 2 and no second entry is added.
    ASSERT_TRUE(ti::click(card->sub_button()));
    EXPECT_EQ(library->num, std::vector<int>{2});
    EXPECT_FALSE(hero->my_spell.contains(spell));
    // a count of 0 in the camp refuses the take
    library->num = {0};
    hero->my_spell.set(spell, 1);
    // A new card is shown because the old one's stack ran down to 0. The camp still lists the
    // spell, so the refusal names the count, not a missing spell.
    card = show(spell, true, library);
    ASSERT_TRUE(ti::click(card->add_button()));
    EXPECT_EQ(toasts.back(), "法术数量不足");
    EXPECT_EQ(hero->my_spell.get(spell), 1);
}

TEST_F(CarriedCardTest, RemovingACardTheHeroNoLongerCarriesIsRefused) {
    const std::string unit = run->bing_all_dic.keys().front();
    hero->my_force.set(unit, 1);
    auto card = show(unit, false, nullptr);
    // Erased behind the card's back: its stack still says 1 while the hero has no entry. The
    // refusal must leave that 1 alone and add nothing to the home stock.
    hero->my_force.erase(unit);
    ASSERT_TRUE(ti::click(card->sub_button()));
    EXPECT_EQ(toasts, std::vector<std::string>{"兵种不存在"});
    EXPECT_FALSE(run->has_bing_dic.contains(unit));
    EXPECT_EQ(card->ff->get_num(), 1);
}

TEST_F(CarriedCardTest, AHoldEndsWhenTheButtonIsDisabledAndADisabledButtonNeverStarts) {
    const std::string unit = run->bing_all_dic.keys().front();
    hero->my_force.set(unit, 1);
    run->has_bing_dic.set(unit, 10);
    auto card = show(unit, false, nullptr);
    const auto at = ti::center_of(*card->add_button());
    ti::press_at(*tree, at);
    // The press itself takes the first card, 1 to 2, before any frame has passed. The stock of 10
    // leaves plenty for repeats, so a hold that kept running through the 40 frames would show in
    // the count.
    EXPECT_EQ(hero->my_force.get(unit), 2);
    EXPECT_TRUE(card->add_hold()->holding());
    card->add_button()->set_disabled(true);
    ti::frames(*tree, 40);
    ti::release_at(*tree, at);
    EXPECT_FALSE(card->add_hold()->holding());
    EXPECT_EQ(hero->my_force.get(unit), 2);
    ti::press_at(*tree, at);
    ti::frames(*tree, 30);
    ti::release_at(*tree, at);
    EXPECT_EQ(hero->my_force.get(unit), 2);
    EXPECT_TRUE(toasts.empty());
}

}  // namespace
