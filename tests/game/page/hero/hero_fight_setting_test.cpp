/*
 * Drives the army page through simulated clicks and holds, then compares the widgets with the
 * run's stock, the hero's army and the recorded toasts. Each test arranges the run first and calls
 * open() afterwards, because the page builds its lists from that data. Cards move between the home
 * stock (has_bing_dic, my_spell_dic) and the chosen hero (my_force, my_spell), and the page
 * redraws the affected row, card and caption. Departure moves the hero from the barracks list to
 * the territory, while closing by the backdrop leaves him where he is.
 */
#include <gtest/gtest.h>

#include "data/fight_scene/force_fight.h"
#include "data/map/cell.h"
#include "engine/core/format.h"
#include "engine/input/test_input.h"
#include "global/item/hero_select_item.h"
#include "global/saveGame/save_game_manager.h"
#include "hero_page_fixture.h"
#include "page/hero/battle_entity_item.h"
#include "page/hero/have_battle_entity_item.h"
#include "page/hero/hero_fight_setting.h"

namespace ti = fb::test_input;

namespace {

// Adds the page under test and short lookups to the fixture. The lookups dereference page, so they
// are valid only after open().
class ArmyPageTest : public HeroPageTest {
  protected:
    void TearDown() override {
        // The page is let go before the base class drops the run and tears down the tree.
        page.reset();
        HeroPageTest::TearDown();
    }
    // Stock and army must be arranged before this call. The step afterwards lets the tree process
    // the new page before a test clicks on it.
    void open() {
        page = fb::layout::instantiate_as<HeroFightSetting>(HeroFightSetting::LAYOUT);
        tree->root()->add_child(page);
        step();
    }

  public:
    // Reads the children of the stock list, so the result is in display order. row() looks up by
    // id instead and says nothing about order.
    std::vector<std::shared_ptr<BattleEntityItem>> rows() const {
        return children_of<BattleEntityItem>(page->stock_list());
    }
    std::shared_ptr<BattleEntityItem> row(const std::string& id) const {
        return page->battle_entity_item.get(id);
    }
    // Gives null when the hero carries no card of this id, which tests use to show that a card has
    // left. The search covers units and spells alike.
    std::shared_ptr<HaveBattleEntityItem> carried(const std::string& id) const {
        for (const auto& item : page->army_items())
            if (item->ff->force->id == id) return item;
        return nullptr;
    }
    std::string caption() const { return page->army_caption()->text(); }

  protected:
    std::shared_ptr<HeroFightSetting> page;
};

TEST_F(ArmyPageTest, OpensOnTheUnitStockByCostAndSelectsTheStrongestBarracksHero) {
    auto units = units_by_cost();
    // the stock table holds the dearest card first; a card at 0 stays listed
    const std::string cheap = units.front(), dear = units.back();
    // Front and back must differ in cost, otherwise the order checks below would prove nothing.
    ASSERT_LT(run->bing_all_dic.at(cheap)->costs, run->bing_all_dic.at(dear)->costs);
    run->has_bing_dic.set(dear, 2);
    run->has_bing_dic.set(cheap, 0);
    // This id is not in the run's unit table, so the page has to skip it.
    run->has_bing_dic.set("no_such_card", 5);
    run->my_spell_dic.set(spell_ids().front(), 4);
    hero->level = 2;
    // The dear unit is entered before the cheap one. The army follows this order of entry, unlike
    // the stock list, which sorts by cost.
    hero->my_force.set(dear, 3);
    hero->my_spell.set(spell_ids().front(), 1);
    hero->my_force.set(cheap, 1);
    // With levels 2, 2 and 1 the expected order is twin, hero, low. Twin wins the tie at level 2
    // because its id sorts first.
    auto low = add_hero("200001", 1);
    auto twin = add_hero("100000", 2);
    // Both have level 9 and would lead the list if they counted. One stands on the territory and
    // the other is dead, so neither appears.
    add_hero("300000", 9, ToolManager::TERRITORY_COORD);
    add_hero("400000", 9, {-1, -1}, false);
    open();

    // units only, cheap first; the unknown id has no row
    auto shown = rows();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0]->spell->id, cheap);
    EXPECT_EQ(shown[1]->spell->id, dear);
    EXPECT_EQ(shown[0]->caption_label()->text(), "LV1 · 拥有(0)");
    EXPECT_EQ(shown[1]->caption_label()->text(), "LV1 · 拥有(2)");
    EXPECT_EQ(shown[1]->name_label()->text(), run->bing_all_dic.at(dear)->name);
    EXPECT_EQ(shown[1]->cost_label()->text(), fb::fmt("%s", run->bing_all_dic.at(dear)->costs));
    EXPECT_EQ(page->battle_entity_item.size(), 2u);
    EXPECT_FALSE(page->showing_spells());

    // living barracks heroes, level then id; the first is chosen
    ASSERT_EQ(page->hero_items().size(), 3u);
    EXPECT_EQ(page->hero_items()[0]->object, twin);
    EXPECT_EQ(page->hero_items()[1]->object, hero);
    EXPECT_EQ(page->hero_items()[2]->object, low);
    EXPECT_EQ(page->select_hero, twin);
    EXPECT_TRUE(page->hero_items()[0]->border_shown());
    EXPECT_FALSE(page->hero_items()[1]->border_shown());

    // pressing another entry selects it and shows its army: units, then spells
    ASSERT_TRUE(ti::click(page->hero_items()[1]));
    EXPECT_EQ(page->select_hero, hero);
    EXPECT_TRUE(page->hero_items()[1]->border_shown());
    EXPECT_FALSE(page->hero_items()[0]->border_shown());
    // 3 dear units, 1 cheap unit and 1 spell make 5; spells count towards the limit too.
    EXPECT_EQ(caption(), "英雄携带的部队（5/30）");
    auto army = page->army_items();
    ASSERT_EQ(army.size(), 3u);
    EXPECT_EQ(army[0]->ff->force->id, dear);
    EXPECT_EQ(army[1]->ff->force->id, cheap);
    EXPECT_EQ(army[2]->ff->force->id, spell_ids().front());
    EXPECT_EQ(army[0]->num_label()->text(), "X3");
    EXPECT_EQ(army[0]->level_label()->text(), "LV1");
    // a unit shows its attack and hp at its level, a spell hides them
    auto unit = run->bing_all_dic.at(dear);
    EXPECT_TRUE(army[0]->stats()->is_visible());
    EXPECT_EQ(army[0]->ack_label()->text(), fb::fmt("%s", unit->table_ack()));
    EXPECT_EQ(army[0]->hp_label()->text(), fb::fmt("%s", unit->table_hp()));
    EXPECT_FALSE(army[2]->stats()->is_visible());
    EXPECT_EQ(page->ff_dic.size(), 3u);
    // the carry bonus of the run counts in the limit
    run->buff->hero_carry_force_max_num = 10;
    page->update_hero(hero);
    EXPECT_EQ(caption(), "英雄携带的部队（5/40）");

    // the spell tab swaps the list in place
    ASSERT_TRUE(ti::click(page->spell_tab()));
    EXPECT_TRUE(page->showing_spells());
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(rows()[0]->caption_label()->text(), "LV1 · 拥有(4)");
    ASSERT_TRUE(ti::click(page->unit_tab()));
    // Both unit rows return, including the one with a count of 0.
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(ArmyPageTest, AddingFromTheStockMovesOneCardAndRedrawsRowStackAndCaption) {
    const std::string a = units_by_cost().front(), b = units_by_cost().back();
    run->has_bing_dic.set(a, 3);
    run->has_bing_dic.set(b, 1);
    hero->my_force.set(a, 2);
    open();
    // The pointer is kept to show later that the same card object was updated and not replaced.
    auto item = carried(a);
    ASSERT_TRUE(item);

    ASSERT_TRUE(ti::click(row(a)->add_button()));
    EXPECT_EQ(hero->my_force.get(a), 3);
    EXPECT_EQ(run->has_bing_dic.get(a), 2);
    EXPECT_EQ(row(a)->caption_label()->text(), "LV1 · 拥有(2)");
    // the shown stack followed, no rebuild
    EXPECT_EQ(carried(a), item);
    EXPECT_EQ(item->num_label()->text(), "X3");
    EXPECT_EQ(caption(), "英雄携带的部队（3/30）");

    // a new kind appears at the end of the units
    ASSERT_TRUE(ti::click(row(b)->add_button()));
    // The keys keep their order of entry, so the new kind b comes after a.
    EXPECT_EQ(hero->my_force.keys(), (std::vector<std::string>{a, b}));
    EXPECT_EQ(run->has_bing_dic.get(b), 0);
    // Using up the stock leaves the key with a count of 0, so the kind stays listed. This differs
    // from the hero's army, where a kind that reaches 0 is erased.
    EXPECT_TRUE(run->has_bing_dic.contains(b));
    ASSERT_EQ(page->army_items().size(), 2u);
    EXPECT_EQ(page->army_items()[1]->num_label()->text(), "X1");
    EXPECT_TRUE(toasts.empty());
}

// Table of refused adds. Each case must give exactly one toast and leave the four card maps as
// they were.
TEST_F(ArmyPageTest, RefusalsShowTheirTextAndChangeNothing) {
    const auto units = units_by_cost();
    const auto spells = spell_ids();
    // The eleventh kind case reads units[0] to units[10].
    ASSERT_GE(units.size(), 11u);
    // arrange fills the run before the page opens, and act clicks once it is open. The text in
    // what names the case in a failure message.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<bool(ArmyPageTest&)> act;
        const char* toast;
    };
    // The id is captured by value because the returned function runs later, when the string passed
    // in may be gone.
    auto stock_add = [](const std::string& id) {
        return [id](ArmyPageTest& t) { return ti::click(t.row(id)->add_button()); };
    };
    auto carried_add = [](const std::string& id) {
        return [id](ArmyPageTest& t) { return ti::click(t.carried(id)->add_button()); };
    };
    const Case cases[] = {
        {"stock row at 0", [&] { run->has_bing_dic.set(units[0], 0); }, stock_add(units[0]),
         "部队数量不足，无法添加"},
        {"hero at its limit, stock row",
         [&] {
             run->has_bing_dic.set(units[0], 5);
             // 30 cards of one kind reach the total limit while using only one of the ten kinds.
             // The stock of 5 rules out the shortage toast.
             hero->my_force.set(units[1], 30);
         },
         stock_add(units[0]), "英雄携带部队数量已到达上限"},
        {"hero at its limit, carried card",
         [&] {
             run->has_bing_dic.set(units[1], 5);
             hero->my_force.set(units[1], 30);
         },
         carried_add(units[1]), "英雄携带部队数量已到达上限"},
        {"eleventh kind",
         [&] {
             // units[1] to units[10] fill the ten kinds with one card each. The total of 10 is far
             // below 30, so only the limit on kinds can refuse units[0].
             for (int i = 1; i <= 10; ++i) hero->my_force.set(units[static_cast<std::size_t>(i)], 1);
             run->has_bing_dic.set(units[0], 5);
         },
         stock_add(units[0]), "一个英雄最多携带10种不同的部队和法术"},
        {"carried spell with none at home",
         [&] {
             hero->my_spell.set(spells[0], 1);
             // A stock entry of 0 gives the shortage text. The next case has no stock entry for
             // its unit at all and expects a different text.
             run->my_spell_dic.set(spells[0], 0);
         },
         carried_add(spells[0]), "法术数量不足"},
        {"carried unit missing at home", [&] { hero->my_force.set(units[2], 1); }, carried_add(units[2]),
         "无此兵种"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one fixture, so what the previous case left behind is emptied first.
        hero->my_force.clear();
        hero->my_spell.clear();
        run->has_bing_dic.clear();
        run->my_spell_dic.clear();
        c.arrange();
        // These are copies taken before open(), so a change made by opening the page would fail
        // the comparison as well.
        const auto force = hero->my_force;
        const auto spell = hero->my_spell;
        const auto home_units = run->has_bing_dic;
        const auto home_spells = run->my_spell_dic;
        open();
        toasts.clear();
        ASSERT_TRUE(c.act(*this));
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast});
        EXPECT_EQ(hero->my_force, force);
        EXPECT_EQ(hero->my_spell, spell);
        EXPECT_EQ(run->has_bing_dic, home_units);
        EXPECT_EQ(run->my_spell_dic, home_spells);
        // The old page has to leave the tree before the next case opens its own, or two pages
        // would lie over each other.
        page->queue_free();
        step();
    }
}

// The limit of ten applies to different kinds, not to further cards of a kind already carried.
TEST_F(ArmyPageTest, TenKindsStillTakeMoreOfACarriedKind) {
    const auto units = units_by_cost();
    for (std::size_t i = 0; i < 10; ++i) hero->my_force.set(units[i], 1);
    run->has_bing_dic.set(units[0], 2);
    open();
    // The stock row takes the first card and the carried card's own button the second: the army
    // goes 1, 2, 3 while the stock goes 2, 1, 0.
    ASSERT_TRUE(ti::click(row(units[0])->add_button()));
    EXPECT_EQ(hero->my_force.get(units[0]), 2);
    ASSERT_TRUE(ti::click(carried(units[0])->add_button()));
    EXPECT_EQ(hero->my_force.get(units[0]), 3);
    EXPECT_EQ(run->has_bing_dic.get(units[0]), 0);
    EXPECT_TRUE(toasts.empty());
}

// A dead hero in the barracks is not offered, so select_hero stays null. The add and the departure
// are then refused with the same text, which is why it is expected twice.
TEST_F(ArmyPageTest, NoHeroInTheBarracksRefusesEveryAddAndTheDeparture) {
    run->play_map_point.erase(ToolManager::BARRACKS_COORD);
    run->play_map_point[ToolManager::BARRACKS_COORD].push_back(add_hero("9", 1, {5, 5}, false));
    run->has_bing_dic.set(units_by_cost().front(), 3);
    open();
    EXPECT_TRUE(page->hero_items().empty());
    EXPECT_FALSE(page->select_hero);
    EXPECT_TRUE(page->army_items().empty());
    ASSERT_TRUE(ti::click(rows().front()->add_button()));
    ASSERT_TRUE(ti::click(page->departure_button()));
    EXPECT_EQ(toasts, (std::vector<std::string>{"请先选择英雄", "请先选择英雄"}));
    EXPECT_EQ(run->has_bing_dic.get(units_by_cost().front()), 3);
    EXPECT_FALSE(page->closing());
}

TEST_F(ArmyPageTest, RemovingTheLastCardErasesTheKindAndReturnsItHome) {
    const std::string unit = units_by_cost().front();
    const std::string spell = spell_ids().front();
    hero->my_force.set(unit, 1);
    hero->my_spell.set(spell, 2);
    run->my_spell_dic.set(spell, 0);
    open();

    ASSERT_TRUE(ti::click(carried(unit)->sub_button()));
    // The kind must be erased and not kept at 0, since a leftover key would still count as a
    // carried kind.
    EXPECT_FALSE(hero->my_force.contains(unit));
    // a unit the stock never listed is entered with 1 and gets its row
    EXPECT_EQ(run->has_bing_dic.get(unit), 1);
    ASSERT_TRUE(row(unit));
    EXPECT_EQ(row(unit)->caption_label()->text(), "LV1 · 拥有(1)");
    EXPECT_FALSE(carried(unit));
    ASSERT_EQ(page->army_items().size(), 1u);
    // Only the 2 spells are left.
    EXPECT_EQ(caption(), "英雄携带的部队（2/30）");

    // a spell put back while the unit list shows brings up the spell list
    auto spell_card = carried(spell);
    // The spell stock goes from 0 to 1 and the carried count from 2 to 1.
    ASSERT_TRUE(ti::click(spell_card->sub_button()));
    EXPECT_TRUE(page->showing_spells());
    EXPECT_EQ(row(spell)->caption_label()->text(), "LV1 · 拥有(1)");
    EXPECT_EQ(hero->my_spell.get(spell), 1);
    // still carried: the same card, its count redrawn
    EXPECT_EQ(carried(spell), spell_card);
    EXPECT_EQ(spell_card->num_label()->text(), "X1");
    EXPECT_EQ(caption(), "英雄携带的部队（1/30）");
    EXPECT_TRUE(toasts.empty());
}

// The press adds one card at once and the hold adds more over time. With a stock of 3, the adds
// fall on the press, on frame 21 and on frame 25, and the try on frame 29 is refused.
TEST_F(ArmyPageTest, HoldingAddRepeatsAfterTheDelaysAndStopsAtTheFirstRefusal) {
    const std::string unit = units_by_cost().front();
    run->has_bing_dic.set(unit, 3);
    open();
    auto button = row(unit)->add_button();
    const auto at = ti::center_of(*button);
    ti::press_at(*tree, at);
    EXPECT_EQ(hero->my_force.get(unit), 1);
    // 0.35 s: 21 frames after the press
    ti::frames(*tree, 20);
    EXPECT_EQ(hero->my_force.get(unit), 1);
    ti::frames(*tree, 1);
    EXPECT_EQ(hero->my_force.get(unit), 2);
    // 0.06 s later: the fourth frame after
    ti::frames(*tree, 3);
    EXPECT_EQ(hero->my_force.get(unit), 2);
    ti::frames(*tree, 1);
    EXPECT_EQ(hero->my_force.get(unit), 3);
    EXPECT_TRUE(toasts.empty());
    // The next repeat finds the stock at 0. Its refusal has to end the hold, or the toast would
    // come back with every further repeat.
    ti::frames(*tree, 4);
    EXPECT_EQ(toasts, std::vector<std::string>{"部队数量不足，无法添加"});
    EXPECT_FALSE(row(unit)->add_hold()->holding());
    // Half a second more with the button still down must bring no second toast.
    ti::frames(*tree, 30);
    ti::release_at(*tree, at);
    EXPECT_EQ(toasts.size(), 1u);
    EXPECT_EQ(hero->my_force.get(unit), 3);
    EXPECT_EQ(run->has_bing_dic.get(unit), 0);
}

// The card being held disappears in the middle of the hold: the press takes the count from 2 to 1,
// and the first repeat on frame 21 takes the last one.
TEST_F(ArmyPageTest, AHeldRemoveEndsWhenItsCardLeavesAndTheOtherButtonKeepsItsOwnHold) {
    const std::string unit = units_by_cost().front();
    hero->my_force.set(unit, 2);
    run->has_bing_dic.set(unit, 5);
    open();
    // This pointer keeps the card object alive after the page drops it, so its holds can still be
    // read.
    auto card = carried(unit);
    const auto at = ti::center_of(*card->sub_button());
    ti::press_at(*tree, at);
    EXPECT_EQ(hero->my_force.get(unit), 1);
    ti::frames(*tree, 21);
    // the last card left: the kind is gone and so is its card and its hold
    EXPECT_FALSE(hero->my_force.contains(unit));
    EXPECT_FALSE(card->sub_hold()->holding());
    EXPECT_FALSE(card->add_hold()->holding());
    ti::frames(*tree, 30);
    ti::release_at(*tree, at);
    // The 5 at home plus the 2 returned make 7. Any further repeat would have raised the count or
    // shown a toast.
    EXPECT_EQ(run->has_bing_dic.get(unit), 7);
    EXPECT_TRUE(page->army_items().empty());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(ArmyPageTest, DepartureWithAnEmptyArmyPutsTheHeroOnTheTerritory) {
    int departures = 0;
    open();
    // The signal is counted because other code learns of the departure through it.
    page->departure.connect([&] { ++departures; });
    ASSERT_EQ(page->select_hero, hero);
    ASSERT_TRUE(ti::click(page->departure_button()));
    EXPECT_EQ(departures, 1);
    EXPECT_TRUE(page->closing());
    // He was the only hero there, so the barracks entry itself is removed instead of staying as an
    // empty list.
    EXPECT_FALSE(run->play_map_point.contains(ToolManager::BARRACKS_COORD));
    auto territory = run->play_map_point.get(ToolManager::TERRITORY_COORD);
    ASSERT_EQ(territory.size(), 1u);
    EXPECT_EQ(territory.front(), hero);
    // The hero is recorded twice, in play_map_point and in the cell's own hero_arr, and the two
    // must agree.
    auto cell = run->map_resource_point.get(ToolManager::TERRITORY_COORD);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->hero_arr, std::vector<std::shared_ptr<Hero>>{hero});
    // The click only marks the page as closing; it leaves the tree during the next step.
    step();
    EXPECT_FALSE(page->is_inside_tree());
    EXPECT_TRUE(toasts.empty());
}

TEST_F(ArmyPageTest, DepartureKeepsTheOtherBarracksHeroesAndRefusesADeadHero) {
    auto other = add_hero("100000", 1);
    open();
    // Added after open(), so the page has no entry to click for this hero. select_hero is
    // therefore set directly to reach the departure check.
    auto dead = add_hero("999", 1, {-1, -1}, false);
    page->select_hero = dead;
    ASSERT_TRUE(ti::click(page->departure_button()));
    EXPECT_EQ(toasts, std::vector<std::string>{"英雄已阵亡，请先在祭坛复活"});
    EXPECT_FALSE(page->closing());
    // Selects the living hero again, so the second click can succeed on the same page.
    page->update_hero(hero);
    ASSERT_TRUE(ti::click(page->departure_button()));
    // The list was hero, other, dead. Only the departing hero is taken out and the rest keep their
    // order.
    EXPECT_EQ(run->play_map_point.get(ToolManager::BARRACKS_COORD),
              (std::vector<std::shared_ptr<Hero>>{other, dead}));
    EXPECT_EQ(run->play_map_point.get(ToolManager::TERRITORY_COORD),
              std::vector<std::shared_ptr<Hero>>{hero});
}

TEST_F(ArmyPageTest, TheBackdropClosesWithoutDepartureAndKeepsTheChanges) {
    const std::string unit = units_by_cost().front();
    run->has_bing_dic.set(unit, 2);
    int departures = 0;
    open();
    page->departure.connect([&] { ++departures; });
    ASSERT_TRUE(ti::click(row(unit)->add_button()));
    // This point near the corner lies on the backdrop, outside the page's panel.
    ti::click_at(*tree, {10, 10});
    step();
    EXPECT_FALSE(page->is_inside_tree());
    EXPECT_EQ(departures, 0);
    // An add is written to the hero at once, so closing has nothing to confirm or undo.
    EXPECT_EQ(hero->my_force.get(unit), 1);
    EXPECT_TRUE(run->play_map_point.contains(ToolManager::BARRACKS_COORD));
}

TEST_F(ArmyPageTest, ASaveAfterAChangeLoadsBackTheSameArmyAndStock) {
    const std::string unit = units_by_cost().front();
    const std::string spell = spell_ids().front();
    run->has_bing_dic.set(unit, 2);
    run->my_spell_dic.set(spell, 1);
    open();
    ASSERT_TRUE(ti::click(row(unit)->add_button()));
    ASSERT_TRUE(ti::click(page->spell_tab()));
    ASSERT_TRUE(ti::click(row(spell)->add_button()));
    // The page goes first, so nothing on screen still works on the run while it is replaced.
    page->queue_free();
    step();
    SaveGameManager::instance()->save_game();
    // Clearing the current run ensures that what is read below comes from the load. The fixture's
    // run pointer keeps the old object alive for the comparison.
    game->game_main_data = nullptr;
    ASSERT_TRUE(SaveGameManager::instance()->load_game());
    auto loaded = game->game_main_data;
    ASSERT_TRUE(loaded && loaded != run);
    auto heroes = loaded->play_map_point.get(ToolManager::BARRACKS_COORD);
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_EQ(heroes[0]->my_force, (fb::OrderedMap<std::string, int>{{unit, 1}}));
    EXPECT_EQ(heroes[0]->my_spell, (fb::OrderedMap<std::string, int>{{spell, 1}}));
    // One of 2 units is left at home. The spell was used up, and its key with a count of 0 must
    // survive the round trip as well.
    EXPECT_EQ(loaded->has_bing_dic, (fb::OrderedMap<std::string, int>{{unit, 1}}));
    EXPECT_EQ(loaded->my_spell_dic, (fb::OrderedMap<std::string, int>{{spell, 0}}));
}

}  // namespace
