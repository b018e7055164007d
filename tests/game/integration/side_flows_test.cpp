/*
 * Plays five runs from the title screen, one per test, and follows what a side activity changes
 * through the page on show, the run object behind it and the save. Pages are fetched with live
 * after the press that opens them, and the tests share the fixture's run, game, hero and toasts. A
 * restart loads the run anew, so ids and archived text are carried across it, and hero or cell
 * data is looked up again before use. The problems list must be empty at the end of a test.
 */
#include <algorithm>
#include <string>

#include "data/battle/spell.h"
#include "data/building/magic_tower_building.h"
#include "data/map/traveling_merchant_map.h"
#include "data/map/traveling_merchant_product.h"
#include "data/map/wild_force_map.h"
#include "data/map/wild_library_map.h"
#include "data/shop/shop_data.h"
#include "global/item/hero_select_item.h"
#include "page/hero/have_battle_entity_item.h"
#include "page/info/jitan/jitan_info_page.h"
#include "page/info/wild_map_page.h"
#include "page/shop/shop.h"
#include "page/shop/shop_data_ui.h"
#include "page/shop/traveling_merchant_item.h"
#include "page/shop/traveling_merchant_page.h"
#include "run_fixture.h"

namespace {

// The side roads of a run, on the real pages by injected input only: the shops, the
// wild camps, the altar, the magic tower and a lost lord war tried again.
class SideFlows : public SeenGuidesRun {
  protected:
    // The guides were marked shown by hand, not in the progress save: again after a restart.
    void restart() {
        // The wrap is needed around helpers that assert: a failed ASSERT returns just from the
        // function it stands in, so without it the caller would go on with a run that never
        // started. The flags come after the restart because they belong to the game that is live
        // then.
        ASSERT_NO_FATAL_FAILURE(restart_the_game());
        game->beginner_guide_shown = true;
        game->fight_guide_shown = true;
    }

    // The run save read back is the run, after a turn passed by the button.
    void next_turn_and_check_the_save() {
        auto main = live<MainPage>();
        ASSERT_TRUE(main);
        // The turn is read before the press, so the check is on a step of exactly one: from turn 4
        // the button must lead to 5, neither staying at 4 nor skipping to 6.
        const int turn = run->get_bount();
        ASSERT_TRUE(press(main->button("Next"), 3));
        ASSERT_EQ(run->get_bount(), turn + 1);
        ASSERT_NO_FATAL_FAILURE(expect_saved());
    }
    std::string label(const std::shared_ptr<fb::Node>& from, const std::string& path) const {
        auto l = from ? from->get_node_as<fb::Label>(path) : nullptr;
        return l ? l->text() : std::string("<none>");
    }
    // The hero army page: the hero it selects leaves alone; others stay in the barracks.
    void send_out_the_selected_hero() {
        ASSERT_TRUE(press(live<MainLand>(), "HeroArmy"));
        auto army = live<HeroFightSetting>();
        ASSERT_TRUE(army && army->select_hero);
        // The hero is taken from the page before the departure button is pressed, and kept in the
        // fixture's hero, which later steps compare with. A test that leaves this way has no other
        // place where hero is set.
        hero = army->select_hero;
        ASSERT_TRUE(press(army->departure_button()));
        ASSERT_TRUE(live<MainPage>());
        // The whole list is compared, so a second hero at the point would fail as well as a
        // missing one. The elements are shared pointers and compare by address: it must be the
        // very hero the page had selected.
        EXPECT_EQ(run->play_map_point.get(ToolManager::TERRITORY_COORD, {}),
                  std::vector<std::shared_ptr<Hero>>{hero});
    }
};

TEST_F(SideFlows, TheSystemShopSellsForBadgesOnceAndTheWildCampsLendTheirCards) {
    ASSERT_NO_FATAL_FAILURE(new_run_from_the_title());
    ASSERT_NO_FATAL_FAILURE(depart());

    // ---- the system shop, from the toolbar ----
    ASSERT_TRUE(press(live<MainPage>()->button("Shop")));
    auto shop = live<ShopPage>();
    ASSERT_TRUE(shop) << "the toolbar opens the shop";
    auto cards = shop->cards();
    ASSERT_FALSE(cards.empty());
    // The cheapest good that can be had now (the card blueprints need a card still locked).
    std::shared_ptr<ShopDataUi> card;
    // A linear search for the lowest price among goods that cost something and were not bought
    // yet. The strict comparison keeps the first of equals: with prices 8, 3 and 3 the 8 is taken
    // first, the first 3 replaces it, and the second 3 does not.
    for (const auto& c : cards)
        if (c->shop_data && c->shop_data->price > 0 && c->shop_data->buy_num == 0 &&
            (!card || c->shop_data->price < card->shop_data->price))
            card = c;
    ASSERT_TRUE(card);
    // The card reads this same data, so a purchase shows up here as a higher buy_num. Its item_no
    // is also the key under which the run counts purchases, and it finds the good again after the
    // restart.
    const auto good = card->shop_data;
    const std::string no_badges = shop->badge_label()->text();

    // A new run has no badges: refused, nothing changes.
    ASSERT_EQ(run->win_badge_num, 0);
    // The toasts are emptied first because the whole list is compared below: a message left from
    // an earlier step would make it longer than the one refusal that is expected.
    toasts.clear();
    ASSERT_TRUE(press(card->buy_button()));
    EXPECT_EQ(toasts, std::vector<std::string>{"胜利徽章不足"});
    EXPECT_EQ(good->buy_num, 0);
    EXPECT_EQ(run->buy_system_shop_data_num_dic.get(good->item_no, 0), 0);

    // Badges come from battles; the run is handed some so the shop can be paid.
    run->win_badge_num = good->price + 5;
    // The five spare badges tell one payment from two. With a price of 3 the run holds 8, one
    // purchase leaves 5, and a double one would leave 2.
    toasts.clear();
    ASSERT_TRUE(press(card->buy_button()));
    EXPECT_EQ(toasts.front(), "购买成功");
    EXPECT_EQ(run->win_badge_num, 5) << "paid once";
    EXPECT_EQ(good->buy_num, 1);
    EXPECT_EQ(run->buy_system_shop_data_num_dic.get(good->item_no, 0), 1);
    EXPECT_NE(shop->badge_label()->text(), no_badges) << "the caption follows the badges";
    EXPECT_EQ(card->buy_button()->text(), ShopDataUi::SOLD_OUT_TEXT);
    EXPECT_TRUE(card->buy_button()->is_disabled());
    // The same good again: sold out, not paid twice.
    toasts.clear();
    // The result of this press is not asserted, since the button is disabled by now. What counts
    // is that badges, buy_num and the run's own counter keep the values from the first purchase.
    press(card->buy_button());
    EXPECT_EQ(run->win_badge_num, 5);
    EXPECT_EQ(good->buy_num, 1);
    EXPECT_EQ(run->buy_system_shop_data_num_dic.get(good->item_no, 0), 1);
    // The shop has to be closed before the turn is passed, as the helper presses a button on the
    // main page beneath it.
    press_backdrop();
    EXPECT_FALSE(live<ShopPage>());
    ASSERT_NO_FATAL_FAILURE(next_turn_and_check_the_save());

    // ---- a wild barracks: two units taken along, one put back ----
    const auto camp_at = nearest<WildForceMap>();
    // The search answers with the barracks coordinate when the map holds no such cell, so that
    // value means "none found" here. It must be ruled out before walking, or the hero would be
    // sent to the barracks.
    ASSERT_NE(camp_at, ToolManager::BARRACKS_COORD) << "the first map has a wild barracks";
    ASSERT_NO_FATAL_FAILURE(walk(camp_at));
    auto camp = std::dynamic_pointer_cast<WildForceMap>(cell(camp_at)->data);
    ASSERT_TRUE(camp);
    ASSERT_NO_FATAL_FAILURE(click_cell(camp_at));
    auto page = live<WildMapPage>();
    ASSERT_TRUE(page) << "a click on the camp the hero stands on opens it";
    EXPECT_EQ(page->select_hero, hero);
    ASSERT_FALSE(camp->un_lock_id.empty()) << "the first visit rolls the stock";
    // un_lock_id and num run in parallel: the unit at one index has its stock at the same index.
    // Both are read at the front, and only after the visit, as the lists may be empty until then.
    const std::string id = camp->un_lock_id.front();
    const int stock = camp->num.front();
    // Two units are about to be taken, so a smaller stock would make the steps below meaningless.
    // The hero may already carry some of this unit, which is why the later checks count from
    // carried and not from zero.
    ASSERT_GE(stock, 2);
    const int carried = hero->my_force.get(id, 0);
    auto row = page->battle_entity_item.get(id);
    ASSERT_TRUE(row);
    ASSERT_TRUE(press(row->add_button()));
    // The row is looked up again by id instead of reusing the pointer, so the second press reaches
    // the row that is on the page now, even if the first one rebuilt the list.
    ASSERT_TRUE(press(page->battle_entity_item.get(id)->add_button()));
    // Units move between camp and hero and their sum stays the same. With 3 carried and 5 in
    // stock, two presses give 5 and 3; after one unit is put back it is 4 and 4.
    EXPECT_EQ(hero->my_force.get(id, 0), carried + 2);
    EXPECT_EQ(camp->num.front(), stock - 2);
    std::shared_ptr<HaveBattleEntityItem> item;
    // The army list is searched by the unit's id. Entries without a force are passed over, because
    // the checks on i->ff and its force come before the id is read.
    for (auto& i : page->army_items())
        if (i->ff && i->ff->force && i->ff->force->id == id) item = i;
    ASSERT_TRUE(item) << "the taken unit is in the hero's army";
    ASSERT_TRUE(press(item->sub_button()));
    EXPECT_EQ(hero->my_force.get(id, 0), carried + 1);
    EXPECT_EQ(camp->num.front(), stock - 1) << "the unit went back to the camp";
    ASSERT_TRUE(press(page->close_button()));
    EXPECT_FALSE(live<WildMapPage>());
    ASSERT_NO_FATAL_FAILURE(next_turn_and_check_the_save());

    // ---- a wild library: a spell taken along and put back ----
    const auto library_at = nearest<WildLibraryMap>();
    ASSERT_NE(library_at, ToolManager::BARRACKS_COORD) << "the first map has a wild library";
    ASSERT_NO_FATAL_FAILURE(walk(library_at));
    auto library = std::dynamic_pointer_cast<WildLibraryMap>(cell(library_at)->data);
    ASSERT_TRUE(library);
    ASSERT_NO_FATAL_FAILURE(click_cell(library_at));
    page = live<WildMapPage>();
    ASSERT_TRUE(page);
    ASSERT_FALSE(library->un_lock_id.empty());
    const std::string spell_id = library->un_lock_id.front();
    const int spells = library->num.front();
    ASSERT_TRUE(run->spell1_all_dic.get(spell_id)) << "a library stocks spells";
    ASSERT_TRUE(page->battle_entity_item.get(spell_id));
    ASSERT_TRUE(press(page->battle_entity_item.get(spell_id)->add_button()));
    // A library card lands in my_spell and not in my_force, though the page and its rows are the
    // same as in the barracks. The count is exactly 1, so the hero must have come without this
    // spell.
    EXPECT_EQ(hero->my_spell.get(spell_id, 0), 1);
    EXPECT_FALSE(hero->my_force.contains(spell_id));
    EXPECT_EQ(library->num.front(), spells - 1);
    // Without this reset the variable would still hold the barracks unit, and the assertion after
    // the loop would pass even if the spell were not listed at all.
    item = nullptr;
    for (auto& i : page->army_items())
        if (i->ff && i->ff->force && i->ff->force->id == spell_id) item = i;
    ASSERT_TRUE(item) << "the taken spell is in the hero's army";
    ASSERT_TRUE(press(item->sub_button()));
    // The entry itself must be gone, not left behind with a count of 0. The unit in the barracks
    // was checked by number instead, as the hero could still carry others of it.
    EXPECT_FALSE(hero->my_spell.contains(spell_id)) << "the last one back";
    EXPECT_EQ(library->num.front(), spells);
    ASSERT_TRUE(press(page->close_button()));
    EXPECT_FALSE(live<WildMapPage>());

    // Saved, closed and started again: the camp and the army are as they were left.
    const std::string hero_id = hero->id;
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(continue_from_the_title());
    // The hero from before the restart belongs to the run that was closed. The id, copied
    // beforehand, leads to the loaded hero; reading the old pointer would show the old numbers and
    // prove nothing about the save.
    hero = hero_by_id(hero_id);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->my_force.get(id, 0), carried + 1);
    auto camp_again = std::dynamic_pointer_cast<WildForceMap>(cell(camp_at)->data);
    ASSERT_TRUE(camp_again);
    // Both fronts are checked together: the loaded lists must keep their order, or the stock would
    // be attached to a different unit.
    EXPECT_EQ(camp_again->un_lock_id.front(), id);
    EXPECT_EQ(camp_again->num.front(), stock - 1);
    EXPECT_EQ(run->win_badge_num, 5);
    EXPECT_EQ(run->buy_system_shop_data_num_dic.get(good->item_no, 0), 1);
    // The offer of the turn is kept: the bought good still reads sold out.
    ASSERT_TRUE(press(live<MainPage>()->button("Shop")));
    shop = live<ShopPage>();
    ASSERT_TRUE(shop);
    std::shared_ptr<ShopDataUi> sold;
    // The cards are new objects after the restart, so the good is recognised by item_no and not by
    // pointer or position in the offer.
    for (const auto& c : shop->cards())
        if (c->shop_data && c->shop_data->item_no == good->item_no) sold = c;
    ASSERT_TRUE(sold) << "the same offer after the restart";
    EXPECT_EQ(sold->shop_data->buy_num, 1);
    EXPECT_EQ(sold->buy_button()->text(), ShopDataUi::SOLD_OUT_TEXT);
    EXPECT_TRUE(sold->buy_button()->is_disabled());
    press_backdrop();
    EXPECT_EQ(problems, std::vector<std::string>{});
}

TEST_F(SideFlows, TheAltarSummonsASecondHeroAndRevivesTheFallenOne) {
    ASSERT_NO_FATAL_FAILURE(new_run_from_the_title());
    // Summoning and resurrection items come from treasures and rewards that a short
    // run does not reach: the run is handed one of each.
    run->hero_summon_num = 1;
    run->hero_resurrection_num = 1;
    const std::string first_id = run->hero_id;
    // The limit is noted before the altar is used. The summon has to raise it, and there would be
    // nothing to compare with once the second hero exists.
    const int max_ep = run->get_max_ep();

    ASSERT_TRUE(press(building("Jitan")));
    auto altar = live<JitanInfoPage>();
    ASSERT_TRUE(altar);
    EXPECT_EQ(label(altar, "Panel/SummonCount"), "1");
    EXPECT_EQ(label(altar, "Panel/ResurrectionCount"), "1");
    ASSERT_TRUE(press(altar, "Panel/Summon"));
    auto barracks = run->play_map_point.get(GameMainData::BARRACKS_COORD, {});
    // This must be a fatal assertion: back() on an empty list is undefined. The new hero is
    // expected at the end of the list, and the id check that follows proves that it is not the
    // first one.
    ASSERT_EQ(barracks.size(), 2u) << "the summoned hero waits in the barracks";
    auto second = barracks.back();
    EXPECT_NE(second->id, first_id);
    EXPECT_TRUE(second->is_alive());
    EXPECT_EQ(toasts.back(), "成功召唤英雄：" + second->name);
    EXPECT_EQ(run->hero_summon_num, 0) << "one item spent";
    EXPECT_GT(run->get_max_ep(), max_ep) << "a new hero raises the energy";
    EXPECT_EQ(label(altar, "Panel/SummonCount"), "0");
    // No item left: refused, no third hero.
    ASSERT_TRUE(press(altar, "Panel/Summon"));
    // The list is not cleared in this test, so the latest message is read from the back. The
    // earlier success message is still in front of it.
    EXPECT_EQ(toasts.back(), "道具不足！");
    EXPECT_EQ(run->play_map_point.get(GameMainData::BARRACKS_COORD, {}).size(), 2u);
    press_backdrop();
    EXPECT_FALSE(live<JitanInfoPage>());

    // One hero goes out and falls to a beast with nothing laid; the other one keeps the
    // run alive.
    ASSERT_NO_FATAL_FAILURE(send_out_the_selected_hero());
    // A second pointer is kept because hero is later pointed at the summoned hero. The end of the
    // test expects fallen in the barracks and second outside, so the page must have selected the
    // first hero by itself.
    auto fallen = hero;
    const auto beast_at = nearest<BaseBeastMap>();
    ASSERT_NE(beast_at, ToolManager::BARRACKS_COORD);
    ASSERT_NO_FATAL_FAILURE(walk(beast_at, true));
    ASSERT_NO_FATAL_FAILURE(energy_for(ModuleContainer::REVEAL_EP));
    ASSERT_NO_FATAL_FAILURE(click_cell(beast_at));
    ASSERT_TRUE(press(live<MapEnemyBox>(), "Panel/Buttons/Fight", 3));
    ASSERT_NO_FATAL_FAILURE(fight_to_the_result(false));
    ASSERT_FALSE(live<FightResultBox>()->is_victory);
    ASSERT_NO_FATAL_FAILURE(accept_result());
    EXPECT_FALSE(fallen->is_alive());
    EXPECT_FALSE(live<EndPage>()) << "a hero is left: the run goes on";
    // The rule is checked from two sides: no end page was opened, and the game-over check itself
    // says no while the summoned hero still lives in the barracks.
    EXPECT_FALSE(ToolManager::instance()->check_game_over());

    // Home by the toolbar; the altar revives the fallen hero for the last item.
    auto main = live<MainPage>();
    ASSERT_TRUE(main);
    ASSERT_TRUE(press(main->button("Territory")));
    ASSERT_TRUE(press(building("Jitan")));
    // The altar was closed before the walk, so the page is fetched again. The old pointer would
    // lead to a page that is no longer shown.
    altar = live<JitanInfoPage>();
    ASSERT_TRUE(altar);
    std::shared_ptr<fb::Control> row;
    // Rows carry the hero's id as their node name, which is how the fallen one is found without
    // relying on the order of the list.
    for (const auto& r : altar->rows())
        if (r->name() == fallen->id) row = r;
    ASSERT_TRUE(row) << "the fallen hero's role is listed";
    ASSERT_TRUE(press(row));
    // Pressing the row must set the page's selection before the revive button is used, since the
    // button works on the selected hero. Comparing ids proves that the item is not spent on the
    // other one.
    ASSERT_TRUE(altar->selectBing);
    ASSERT_EQ(altar->selectBing->id, fallen->id);
    auto revive = altar->get_node_as<fb::Control>("Panel/Detail/Revive");
    ASSERT_TRUE(revive && revive->is_visible_in_tree()) << "a fallen hero can be revived";
    ASSERT_TRUE(press(revive));
    EXPECT_TRUE(fallen->is_alive());
    // Revival is a full reset: status is 0 again and both hp and mp stand at their maximum. Being
    // alive alone would also hold for a hero with a single point of hp.
    EXPECT_EQ(fallen->status, 0);
    EXPECT_EQ(fallen->get_hp(), fallen->max_hp);
    EXPECT_EQ(fallen->get_mp(), fallen->max_mp);
    EXPECT_EQ(run->hero_resurrection_num, 0) << "one item spent";
    EXPECT_EQ(label(altar, "Panel/ResurrectionCount"), "0");
    EXPECT_FALSE(revive->is_visible_in_tree()) << "alive again: nothing to revive";
    press_backdrop();

    // The summoned hero is chosen on the hero army page by its portrait and leaves
    // with its role's army; the revived one waits in the barracks.
    ASSERT_TRUE(press(live<MainLand>(), "HeroArmy"));
    auto army = live<HeroFightSetting>();
    ASSERT_TRUE(army);
    ASSERT_EQ(army->hero_items().size(), 2u) << "both heroes wait in the barracks";
    std::shared_ptr<HeroSelectItem> portrait;
    // The portrait is matched by the hero object it stands for, not by name or position, so the
    // press that follows is sure to pick the summoned hero.
    for (const auto& item : army->hero_items())
        if (item->object == second) portrait = item;
    ASSERT_TRUE(portrait);
    ASSERT_TRUE(press(portrait));
    ASSERT_EQ(army->select_hero, second);
    EXPECT_TRUE(portrait->border_shown());
    EXPECT_FALSE(second->my_force.empty()) << "a summoned hero brings its role's army";
    ASSERT_TRUE(press(army->departure_button()));
    ASSERT_TRUE(live<MainPage>());
    hero = second;
    // The two points are checked as a pair: the summoned hero has moved to the territory and is no
    // longer in the barracks, where the revived one stands alone.
    EXPECT_EQ(run->play_map_point.get(ToolManager::TERRITORY_COORD, {}),
              std::vector<std::shared_ptr<Hero>>{second});
    EXPECT_EQ(run->play_map_point.get(GameMainData::BARRACKS_COORD, {}),
              std::vector<std::shared_ptr<Hero>>{fallen});

    // Both heroes are in the run save, alive.
    ASSERT_NO_FATAL_FAILURE(next_turn_and_check_the_save());
    std::string error;
    // The file is read directly, apart from the running game, so the counts below come from what
    // was written. If reading fails, error holds the reason and is printed with the assertion.
    auto saved = SaveGameManager::read_saved_game(&error);
    ASSERT_TRUE(saved) << error;
    auto record = SaveGameManager::find_run_record(*saved);
    ASSERT_TRUE(record);
    int alive = 0;
    // The heroes stand at different points, so the sum runs over the whole map: one alive in the
    // barracks and one outside give 2. Looking at a single point would miss one of them.
    for (const auto& [at, heroes] : record->play_map_point)
        for (const auto& h : heroes) alive += h->is_alive() ? 1 : 0;
    EXPECT_EQ(alive, 2);
    EXPECT_EQ(record->hero_summon_num, 0);
    EXPECT_EQ(record->hero_resurrection_num, 0);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

TEST_F(SideFlows, TheMagicTowerMakesASpellCardThatTheHeroCastsInBattle) {
    ASSERT_NO_FATAL_FAILURE(new_run_from_the_title());
    ASSERT_TRUE(press(building("Magic")));
    auto tower = live<MagicTower>();
    ASSERT_TRUE(tower);
    ASSERT_TRUE(tower->select_hero) << "the hero in the barracks pays first";
    ASSERT_TRUE(tower->select_spell) << "the tower offers a spell from the start";
    const auto spell = tower->select_spell;
    const int price = spell->get_buy_consumption();
    // Mana and store are read before the press, as both may drop with it. Together they must cover
    // the price, or the tower could not make the card and the checks below would fail for the
    // wrong reason.
    const int mp = tower->select_hero->get_mp();
    const int store = tower->magic->store_magic;
    ASSERT_GE(mp + store, price) << "a new run can pay for its first spell";
    const int owned = run->my_spell_dic.get(spell->id, 0);
    ASSERT_TRUE(press(tower, "Panel/Detail/Make"));
    step(30);  // let go at once: a single card, not a held repeat
    EXPECT_EQ(run->my_spell_dic.get(spell->id, 0), owned + 1);
    // The hero pays as much as he can and the store covers the rest. With a price of 30, mana 20
    // and store 50, the hero ends at 0 and the store at 40. With mana 45 the hero ends at 15 and
    // the store is untouched.
    const int from_hero = std::min(mp, price);
    EXPECT_EQ(tower->select_hero->get_mp(), mp - from_hero) << "paid from the hero's mana first";
    EXPECT_EQ(tower->magic->store_magic, store - (price - from_hero));
    press_backdrop();
    EXPECT_FALSE(live<MagicTower>());

    // The hero army page: the spell tab lists the made card; it goes with the hero.
    ASSERT_TRUE(press(live<MainLand>(), "HeroArmy"));
    auto army = live<HeroFightSetting>();
    ASSERT_TRUE(army);
    // This test leaves through the page by hand instead of through a helper, so hero has to be set
    // here for the walk and the battle checks that follow.
    hero = army->select_hero;
    ASSERT_TRUE(press(army->spell_tab()));
    ASSERT_TRUE(army->showing_spells());
    auto row = army->battle_entity_item.get(spell->id);
    ASSERT_TRUE(row) << "the made spell is in the home stock";
    ASSERT_TRUE(press(row->add_button()));
    // The card is moved, not copied: the hero goes from 0 to 1 while the home stock falls from
    // owned + 1 back to owned.
    EXPECT_EQ(hero->my_spell.get(spell->id, 0), 1);
    EXPECT_EQ(run->my_spell_dic.get(spell->id, 0), owned);
    ASSERT_TRUE(press(army->departure_button()));
    ASSERT_TRUE(live<MainPage>());

    // A level-1 beast; on the first turn the spell is laid on the hero's own unit.
    const auto beast_at = nearest<BaseBeastMap>([](const BaseBeastMap& b) { return b.address_level == 1; });
    ASSERT_NE(beast_at, ToolManager::BARRACKS_COORD);
    ASSERT_NO_FATAL_FAILURE(walk(beast_at, true));
    ASSERT_NO_FATAL_FAILURE(energy_for(ModuleContainer::REVEAL_EP));
    ASSERT_NO_FATAL_FAILURE(click_cell(beast_at));
    ASSERT_TRUE(press(live<MapEnemyBox>(), "Panel/Buttons/Fight", 3));
    auto page = live<FightPage>();
    ASSERT_TRUE(page);
    auto fight = page->fight();
    ASSERT_TRUE(fight);
    std::shared_ptr<FightCell> spell_card, unit_card;
    // The hand is searched once for both cards. A unit fits if its cost and the spell's together
    // stay within the energy: with 3 energy and a spell of 1, a unit of 3 is passed over and a
    // unit of 2 is taken. The first fitting unit is kept.
    for (const auto& card : page->hand_cards()) {
        if (!card->force_fight || !card->force_fight->force) continue;
        if (card->force_fight->force->id == spell->id)
            spell_card = card;
        else if (card->force_fight->unit() &&
                 card->force_fight->force->costs + spell->costs <= fight->get_my_energy() && !unit_card)
            unit_card = card;
    }
    ASSERT_TRUE(spell_card) << "the carried spell is in the hand";
    ASSERT_TRUE(unit_card) << "a unit and the spell fit the first turn's energy";
    ti::drag(unit_card, page->cell(1, 5));
    step(2);
    // The unit must be on the slot before the spell is dragged there, because the spell is laid on
    // a unit and not on an empty cell.
    ASSERT_TRUE(page->cell(1, 5)->force_fight);
    // Energy is read after the unit was laid, so the next difference is the price of the spell
    // alone.
    const int energy = fight->get_my_energy();
    ti::drag(spell_card, page->cell(1, 5));
    step(2);
    EXPECT_EQ(fight->get_my_energy(), energy - spell->costs) << "the spell is paid on laying";
    EXPECT_EQ(spell_card->force_fight->get_num(), 0);
    EXPECT_EQ(page->cell(1, 5)->chips().size(), 1u) << "the spell waits on the unit's slot";
    // The battle is played in two calls, so that the number of casts can be read from the fight
    // scene between them, before the result is accepted.
    ASSERT_NO_FATAL_FAILURE(fight_to_the_result(true, 1));
    EXPECT_EQ(run->play_fight_scene->my_use_spell_id_and_num.get(spell->id, 0), 1) << "cast once";
    ASSERT_NO_FATAL_FAILURE(fight_to_the_result(true));
    ASSERT_TRUE(live<FightResultBox>()->is_victory);
    ASSERT_NO_FATAL_FAILURE(accept_result());
    EXPECT_EQ(hero->my_spell.get(spell->id, 0), 0) << "a cast spell is used up";
    ASSERT_NO_FATAL_FAILURE(expect_saved());
    EXPECT_EQ(problems, std::vector<std::string>{});
}

TEST_F(SideFlows, ALostLordWarIsTriedAgainForAnAdTicketAndThenWon) {
    ASSERT_NO_FATAL_FAILURE(new_run_from_the_title());
    ASSERT_NO_FATAL_FAILURE(depart());
    // A player with no ad tickets left: the retry offers the video.
    game->set_view_video_num(0);
    // The loop passes turns until the war page appears, testing for it before each press. The
    // guard ends it after 20 turns, so a war that never comes fails at the assertion below instead
    // of hanging the test.
    for (int guard = 0; guard < 20 && !live<EnemyHeroFightPage>(); ++guard) {
        auto main = live<MainPage>();
        ASSERT_TRUE(main);
        ASSERT_TRUE(press(main->button("Next"), 3));
    }
    auto war = live<EnemyHeroFightPage>();
    ASSERT_TRUE(war) << "the calendar brings the lord war";
    const auto lord = run->enemy_hero;
    ASSERT_TRUE(lord);
    // The lord is kept as archived text besides the pointer. The pointer alone would still match
    // if the lost battle had changed the lord's army, and after a restart it could not be compared
    // at all.
    const auto lord_saved = fb::Archive::save(lord);
    const int hp = hero->get_hp();
    const auto army_before = fb::Archive::save(hero);
    ASSERT_TRUE(press(war->fight_button(), 3));
    ASSERT_TRUE(run->play_fight_scene && run->play_fight_scene->is_enemy_hero);
    // The turn of the war is noted here and compared with lord_war_completed_bount at the very
    // end: neither the retry nor the restart may move the war to another turn.
    const int turn = run->get_bount();

    // Nothing laid: the lord's army wins.
    ASSERT_NO_FATAL_FAILURE(fight_to_the_result(false));
    auto box = live<FightResultBox>();
    ASSERT_FALSE(box->is_victory);
    auto retry = box->get_node_as<fb::Button>("Panel/Buttons/Retry");
    ASSERT_TRUE(retry && retry->is_visible_in_tree());
    EXPECT_EQ(retry->text(), FightResultBox::LORD_WAR_RETRY_TEXT);

    // No ticket and the video declined: the dialog stays, nothing is paid.
    ASSERT_TRUE(press(retry, 3));
    auto offer = live<AndNotBox>();
    ASSERT_TRUE(offer) << "no ticket: a video is offered";
    ASSERT_TRUE(press(offer, "Panel/Buttons/No", 3));
    // Declining must not reach the ad service at all: no request was made and the tickets are
    // still at 0. The retry button stays usable, so the same dialog can be tried again.
    EXPECT_TRUE(ads->requests.empty());
    EXPECT_EQ(game->view_video_num(), 0);
    ASSERT_TRUE(live<FightResultBox>()) << "a refused payment leaves the dialog open";
    EXPECT_FALSE(retry->is_disabled());

    // Again, and the video watched to its end: three tickets, one spent on the retry.
    ASSERT_TRUE(press(retry, 3));
    offer = live<AndNotBox>();
    ASSERT_TRUE(offer);
    ASSERT_TRUE(press(offer, "Panel/Buttons/Yes", 3));
    ASSERT_EQ(ads->requests.size(), 1u);
    EXPECT_TRUE(retry->is_disabled()) << "one answer while the video plays";
    ads->report("200");
    // The two reports are sent in order with 1560 steps between them, and nothing is checked until
    // a few steps after the second. The reward and the retry follow from it without another press.
    step(26 * 60);
    ads->report("202");
    step(3);
    // The count starts at 0, gains the reward and loses one for the retry, so a reward of three
    // leaves 2.
    EXPECT_EQ(game->view_video_num(), Game::AD_REWARD_TICKET_COUNT - 1);
    EXPECT_FALSE(live<FightResultBox>());
    EXPECT_FALSE(live<FightPage>());
    war = live<EnemyHeroFightPage>();
    ASSERT_TRUE(war) << "the retry reopens the war's preparation";
    EXPECT_EQ(run->enemy_hero, lord);
    EXPECT_EQ(fb::Archive::save(run->enemy_hero), lord_saved) << "the same lord";
    EXPECT_TRUE(hero->is_alive());
    EXPECT_EQ(hero->get_hp(), hp) << "the hero as it went in";
    EXPECT_EQ(fb::Archive::save(hero), army_before);
    // A lost war that is tried again does not count as completed, so the field still reads 0. It
    // takes the turn's number once the war is won.
    EXPECT_EQ(run->lord_war_completed_bount, 0);
    // No background task may be left running from the video or the retry, or it could still act on
    // pages that are already closed.
    EXPECT_EQ(fb::detached_task_count(), 0u);

    // Closed and started again before the second try: the tickets and the lord are kept,
    // and the war is due again at once.
    const std::string hero_id = hero->id;
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(continue_from_the_title());
    hero = hero_by_id(hero_id);
    ASSERT_TRUE(hero);
    EXPECT_EQ(game->view_video_num(), Game::AD_REWARD_TICKET_COUNT - 1) << "the tickets are kept";
    EXPECT_EQ(fb::Archive::save(run->enemy_hero), lord_saved);
    EXPECT_EQ(fb::Archive::save(hero), army_before);
    // No battle is carried over the restart: the run comes back in front of the war, with the lord
    // and the hero equal to their archived text.
    EXPECT_FALSE(run->play_fight_scene);
    war = live<EnemyHeroFightPage>();
    ASSERT_TRUE(war) << "the war reopens with the run";
    EXPECT_EQ(war->select_hero, hero);

    // The second try is won; a stronger army is handed over by hand to keep it short.
    ASSERT_NO_FATAL_FAILURE(muster_a_grown_army());
    ASSERT_TRUE(press(war->fight_button(), 3));
    ASSERT_NO_FATAL_FAILURE(fight_to_the_result(true));
    ASSERT_TRUE(live<FightResultBox>()->is_victory);
    ASSERT_NO_FATAL_FAILURE(accept_result());
    EXPECT_EQ(run->lord_war_completed_bount, turn);
    EXPECT_EQ(game->view_video_num(), Game::AD_REWARD_TICKET_COUNT - 1) << "the ticket was paid once";
    // The second try costs nothing: there is still the single video request from the first retry,
    // and the ticket count did not move either.
    EXPECT_EQ(ads->requests.size(), 1u);
    EXPECT_FALSE(live<MainPage>()->button("Next")->is_disabled());
    ASSERT_NO_FATAL_FAILURE(expect_saved());
    EXPECT_EQ(problems, std::vector<std::string>{});
}

TEST_F(SideFlows, TheTravelingMerchantOfTheThirdMapSellsBadgesForResources) {
    ASSERT_NO_FATAL_FAILURE(new_run_from_the_title());
    ASSERT_NO_FATAL_FAILURE(depart());
    // Two bosses are beaten to get from map 1 to map 3. Each round first proves that the current
    // map has no merchant, then checks the new level, goes home and departs again, so the next
    // search runs on the new map.
    for (int level = 1; level <= 2; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(nearest<TravelingMerchantMap>(), ToolManager::BARRACKS_COORD)
            << "no merchant before level 3";
        // The way down is behind the boss.
        ASSERT_NO_FATAL_FAILURE(beat_a_weakened_boss_and_take_the_exit());
        ASSERT_EQ(run->map_level, level + 1);
        ASSERT_TRUE(press(live<MainPage>()->button("Territory")));
        ASSERT_NO_FATAL_FAILURE(depart());
    }

    const auto merchant_at = nearest<TravelingMerchantMap>();
    ASSERT_NE(merchant_at, ToolManager::BARRACKS_COORD) << "the third map has a merchant";
    ASSERT_NO_FATAL_FAILURE(walk(merchant_at));
    auto merchant = std::dynamic_pointer_cast<TravelingMerchantMap>(cell(merchant_at)->data);
    ASSERT_TRUE(merchant);
    ASSERT_NO_FATAL_FAILURE(click_cell(merchant_at));
    auto page = live<TravelingMerchantPage>();
    ASSERT_TRUE(page) << "a click on the merchant the hero stands on opens it";
    EXPECT_EQ(page->map_entity, merchant);
    auto items = page->items();
    // The constant is cast because size() is unsigned, and comparing it with a signed number would
    // draw a compiler warning.
    ASSERT_EQ(items.size(), static_cast<std::size_t>(TravelingMerchantMap::PRODUCT_COUNT));
    auto item = items.front();
    const auto good = item->product;
    ASSERT_TRUE(good && !good->bought);
    // The price has to be in one single resource, since just the first entry of cost is read
    // below. The pair is copied there, so the name and the price stay valid after the goods are
    // rolled again.
    ASSERT_EQ(good->cost.size(), 1u);
    const auto [resource, price] = *good->cost.begin();
    // A structured binding can't be captured directly before C++20, so the name is copied into the
    // lambda. A name that matches none of the four falls through to jin. The amount is read from
    // the run anew on every call.
    auto amount = [&, resource = resource] {
        if (resource == "食物") return run->get_food();
        if (resource == "木头") return run->get_wood();
        if (resource == "石头") return run->get_stone();
        if (resource == "铁矿") return run->get_iron_ore();
        return run->get_jin();
    };
    auto set_amount = [&, resource = resource](int v) {
        if (resource == "食物") return run->set_food(v);
        if (resource == "木头") return run->set_wood(v);
        if (resource == "石头") return run->set_stone(v);
        if (resource == "铁矿") return run->set_iron_ore(v);
        return run->set_jin(v);
    };

    // Short of the resource: refused, nothing changes.
    set_amount(price - 1);
    // One below the price is the tightest case for a refusal: with a price of 10 the run holds 9,
    // and a check that let 9 through would show up here.
    const int badges = run->win_badge_num;
    toasts.clear();
    ASSERT_TRUE(press(item->buy_button()));
    EXPECT_EQ(toasts, std::vector<std::string>{"资源不足"});
    EXPECT_EQ(amount(), price - 1);
    EXPECT_EQ(run->win_badge_num, badges);
    EXPECT_FALSE(good->bought);

    // Gathering that much is a long walk: the run is handed what the good costs.
    set_amount(price + 3);
    ASSERT_TRUE(press(item->buy_button()));
    // The spare 3 shows a single payment: with a price of 10 the run holds 13 and keeps 3. The
    // second press on the same good must then leave both the resource and the badges alone.
    EXPECT_EQ(amount(), 3) << "paid once";
    EXPECT_EQ(run->win_badge_num, badges + good->badge_count);
    EXPECT_TRUE(good->bought);
    ASSERT_TRUE(press(item->buy_button()));
    EXPECT_EQ(amount(), 3) << "a bought good is not sold twice";
    EXPECT_EQ(run->win_badge_num, badges + good->badge_count);

    // A refresh costs one badge and rolls five new goods.
    const int before_refresh = run->win_badge_num;
    // The badges just bought help pay for the refresh. Without enough of them the press would be
    // refused, and the checks on the new goods would say nothing about rolling.
    ASSERT_GE(before_refresh, TravelingMerchantPage::REFRESH_PRICE);
    ASSERT_TRUE(press(page->refresh_button()));
    EXPECT_EQ(run->win_badge_num, before_refresh - TravelingMerchantPage::REFRESH_PRICE);
    ASSERT_EQ(merchant->products.size(), static_cast<std::size_t>(TravelingMerchantMap::PRODUCT_COUNT));
    for (const auto& p : merchant->products) EXPECT_FALSE(p->bought);
    // The page must be rebuilt along with the merchant's list: as many items as there are
    // products, none of them marked as bought.
    EXPECT_EQ(page->items().size(), merchant->products.size());
    press_backdrop();
    EXPECT_FALSE(live<TravelingMerchantPage>());
    EXPECT_TRUE(std::dynamic_pointer_cast<TravelingMerchantMap>(cell(merchant_at)->data))
        << "the merchant stays on the map";

    // Saved and read back: the merchant's new goods are the same.
    const auto goods = fb::Archive::save(merchant);
    // The goods were archived before this turn is passed, so the comparison at the end covers both
    // steps: neither a new turn nor the save and load may change the merchant's offer.
    ASSERT_NO_FATAL_FAILURE(next_turn_and_check_the_save());
    const std::string hero_id = hero->id;
    ASSERT_NO_FATAL_FAILURE(restart());
    ASSERT_NO_FATAL_FAILURE(continue_from_the_title());
    // The map was loaded anew, so the merchant is read from his cell again. The old pointer would
    // be compared with its own archive and match in any case.
    auto again = std::dynamic_pointer_cast<TravelingMerchantMap>(cell(merchant_at)->data);
    ASSERT_TRUE(again);
    EXPECT_EQ(fb::Archive::save(again), goods);
    EXPECT_EQ(problems, std::vector<std::string>{});
}

}  // namespace
