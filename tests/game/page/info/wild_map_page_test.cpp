#include <gtest/gtest.h>

#include <algorithm>

#include "../shop/side_page_fixture.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/fight_scene/force_fight.h"
#include "data/game_main_data/hero.h"
#include "data/map/cell.h"
#include "data/map/wild_force_map.h"
#include "data/map/wild_library_map.h"
#include "engine/input/test_input.h"
#include "global/item/hero_select_item.h"
#include "page/hero/battle_entity_item.h"
#include "page/hero/have_battle_entity_item.h"
#include "page/info/wild_map_page.h"

namespace ti = fb::test_input;

namespace {

const fb::Vector2i CAMP_AT{4, 7};

class WildMapPageTest : public SidePageFixture {
  protected:
    void SetUp() override {
        SidePageFixture::SetUp();
        for (const auto& [id, card] : run->bing_all_dic)
            if (card->costs >= 0 && card->costs <= 10) units.push_back(id);
        for (const auto& [id, card] : run->spell1_all_dic)
            if (card->costs >= 0 && card->costs <= 10) spells.push_back(id);
        ASSERT_GE(units.size(), 12u);
        ASSERT_GE(spells.size(), 3u);
        hero = std::make_shared<Hero>();
        hero->id = "100001";
        hero->name = "测试英雄";
        hero->max_hp = 100;
        hero->set_hp(100);
        run->play_map_point[CAMP_AT].push_back(hero);
    }
    void TearDown() override {
        page.reset();
        SidePageFixture::TearDown();
    }

    // A camp of that kind standing on the map with the given stock.
    template <class Camp>
    std::shared_ptr<Camp> place(std::vector<std::string> ids, std::vector<int> counts) {
        auto camp = std::make_shared<Camp>(1);
        camp->un_lock_id = std::move(ids);
        camp->num = std::move(counts);
        camp->coordinate = CAMP_AT;
        auto cell = std::make_shared<Cell>();
        cell->coordinate = CAMP_AT;
        cell->data = camp;
        cell->set_found(true);
        run->map_resource_point.set(CAMP_AT, cell);
        return camp;
    }
    // Opened as the main screen opens it: on top first, then told its camp and hero.
    void open_page(const std::shared_ptr<MapEntity>& camp, const std::shared_ptr<Hero>& who) {
        page = open<WildMapPage>(WildMapPage::LAYOUT);
        ASSERT_TRUE(page);
        page->set_property("map_entity", fb::Variant(camp));
        page->set_property("select_hero", fb::Variant(who));
        page->departure.connect([this] { ++departures; });
        step();
    }
    std::shared_ptr<BattleEntityItem> row(const std::string& id) {
        auto r = page->battle_entity_item.get(id);
        return r;
    }
    std::shared_ptr<HaveBattleEntityItem> carried(const std::string& id) {
        for (auto& item : page->army_items())
            if (item->ff && item->ff->force && item->ff->force->id == id) return item;
        return nullptr;
    }
    std::vector<std::string> row_ids() {
        std::vector<std::string> ids;
        for (auto& r : page->stock_rows()) ids.push_back(r->spell->id);
        return ids;
    }
    int cost(const std::string& id) { return run->bing_all_dic.get(id)->costs; }

    std::vector<std::string> units, spells;
    std::shared_ptr<Hero> hero;
    std::shared_ptr<WildMapPage> page;
    int departures = 0;
};

TEST_F(WildMapPageTest, OpensOnTheCampsStockGroupedByCostAndTheHerosArmy) {
    // the camp's own order mixes costs
    std::vector<std::string> ids(units.begin(), units.begin() + 6);
    std::reverse(ids.begin(), ids.end());
    auto camp = place<WildForceMap>(ids, {5, 4, 3, 2, 1, 0});
    hero->my_force.set(units[7], 2);
    hero->my_spell.set(spells[0], 1);
    open_page(camp, hero);

    EXPECT_EQ(page->list_button()->text(), "兵种列表");
    EXPECT_EQ(page->title_label()->text(), "野外兵营");
    EXPECT_EQ(page->stock_label()->text(), "库存：15");
    auto shown = row_ids();
    ASSERT_EQ(shown.size(), 6u);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_LE(cost(shown[i - 1]), cost(shown[i]));
        // equal costs keep the camp's order
        if (cost(shown[i - 1]) == cost(shown[i])) {
            auto a = std::find(ids.begin(), ids.end(), shown[i - 1]);
            auto b = std::find(ids.begin(), ids.end(), shown[i]);
            EXPECT_LT(a, b);
        }
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ASSERT_TRUE(row(ids[i]));
        EXPECT_EQ(row(ids[i])->num, 5 - static_cast<int>(i));
        EXPECT_EQ(row(ids[i])->spell, run->bing_all_dic.get(ids[i]));
    }
    ASSERT_TRUE(page->hero_item());
    EXPECT_EQ(page->hero_item()->object, hero);
    EXPECT_EQ(page->army_caption()->text(), "英雄携带的部队（3/30）");
    auto army = page->army_items();
    ASSERT_EQ(army.size(), 2u);
    EXPECT_EQ(army[0]->ff->force->id, units[7]);
    EXPECT_EQ(army[0]->ff->get_num(), 2);
    EXPECT_EQ(army[1]->ff->force->id, spells[0]);
    EXPECT_EQ(army[0]->map_entity, camp);
    EXPECT_EQ(page->ff_dic.size(), 2u);
}

TEST_F(WildMapPageTest, OpeningMovesCardsOfTheOtherKindHome) {
    run->my_spell_dic.set(spells[0], 2);
    auto barracks = place<WildForceMap>({units[0], spells[0], "没有这张卡", units[1]}, {3, 4, 9, 2});
    open_page(barracks, hero);
    EXPECT_EQ(barracks->un_lock_id, (std::vector<std::string>{units[0], units[1]}));
    EXPECT_EQ(barracks->num, (std::vector<int>{3, 2}));
    EXPECT_EQ(run->my_spell_dic.get(spells[0], 0), 6);
    EXPECT_EQ(page->stock_label()->text(), "库存：5");
    EXPECT_EQ(page->stock_rows().size(), 2u);
    page->close();
    step();

    run->has_bing_dic.erase(units[2]);
    auto library = place<WildLibraryMap>({spells[1], units[2], spells[2]}, {5, 7});
    open_page(library, hero);
    EXPECT_EQ(page->list_button()->text(), "法术列表");
    EXPECT_EQ(page->title_label()->text(), "野生图书馆");
    // a list of counts cut short counts 0 for the rest
    EXPECT_EQ(library->un_lock_id, (std::vector<std::string>{spells[1], spells[2]}));
    EXPECT_EQ(library->num, (std::vector<int>{5, 0}));
    EXPECT_EQ(run->has_bing_dic.get(units[2], -1), 7);
    EXPECT_EQ(page->stock_label()->text(), "库存：5");
    EXPECT_EQ(page->stock_rows().size(), 2u);
    EXPECT_TRUE(row(spells[1]) && row(spells[2]));
    EXPECT_EQ(row(spells[2])->num, 0);
}

TEST_F(WildMapPageTest, TakingCardsDownToTheLast) {
    auto camp = place<WildForceMap>({units[0], units[1]}, {2, 6});
    open_page(camp, hero);
    ASSERT_TRUE(ti::click(row(units[0])->add_button()));
    EXPECT_EQ(hero->my_force.get(units[0], 0), 1);
    EXPECT_EQ(camp->num, (std::vector<int>{1, 6}));
    EXPECT_EQ(row(units[0])->num, 1);
    EXPECT_EQ(page->stock_label()->text(), "库存：7");
    ASSERT_TRUE(carried(units[0]));
    EXPECT_EQ(carried(units[0])->ff->get_num(), 1);
    EXPECT_EQ(page->army_caption()->text(), "英雄携带的部队（1/30）");

    // the last one: the row stays at 0 and the camp keeps the id
    auto card = carried(units[0]);
    EXPECT_TRUE(row(units[0])->_try_add());
    EXPECT_EQ(carried(units[0]), card);
    EXPECT_EQ(card->ff->get_num(), 2);
    EXPECT_EQ(card->num_label()->text(), "X2");
    EXPECT_EQ(camp->num, (std::vector<int>{0, 6}));
    EXPECT_EQ(row(units[0])->num, 0);
    EXPECT_EQ(camp->un_lock_id.size(), 2u);
    EXPECT_EQ(page->stock_label()->text(), "库存：6");
    EXPECT_EQ(page->army_caption()->text(), "英雄携带的部队（2/30）");
    EXPECT_TRUE(toasts.empty());

    // a row at 0 refuses by itself; the page is asked and refuses too
    EXPECT_FALSE(row(units[0])->_try_add());
    EXPECT_EQ(last_toast(), "部队数量不足，无法添加");
    page->add_batt(run->bing_all_dic.get(units[0]));
    EXPECT_EQ(last_toast(), "兵种数量不足");
    EXPECT_EQ(hero->my_force.get(units[0], 0), 2);
}

TEST_F(WildMapPageTest, TakingIsRefusedWithinTheLimits) {
    auto camp = place<WildForceMap>({units[0], units[1]}, {5, 5});
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::string id;
        const char* toast;
    };
    const std::vector<Case> cases = {
        {"no hero", [&] { page->select_hero = nullptr; }, units[0], "请先选择英雄"},
        {"at the limit", [&] { hero->my_force.set(units[2], 30); }, units[0], "英雄携带部队数量已到达上限"},
        {"unlisted unit", [] {}, units[3], "无此兵种"},
        {"unlisted spell", [] {}, spells[0], "无此法术"},
        {"ten kinds",
         [&] {
             for (int i = 2; i < 12; ++i) hero->my_force.set(units[static_cast<std::size_t>(i)], 1);
         },
         units[0], "一个英雄最多携带10种不同的部队和法术"},
    };
    for (const auto& c : cases) {
        hero->my_force.clear();
        hero->my_spell.clear();
        open_page(camp, hero);
        c.arrange();
        toasts.clear();
        std::shared_ptr<BattleEntity> card = run->bing_all_dic.get(c.id);
        if (!card) card = run->spell1_all_dic.get(c.id);
        page->add_batt(card);
        EXPECT_EQ(toasts, std::vector<std::string>{c.toast}) << c.what;
        EXPECT_EQ(camp->num, (std::vector<int>{5, 5})) << c.what;
        EXPECT_FALSE(hero->my_force.contains(units[0])) << c.what;
        page->close();
        step();
    }

    // ten kinds: more of a kind carried is still allowed
    hero->my_force.clear();
    for (int i = 1; i < 11; ++i) hero->my_force.set(units[static_cast<std::size_t>(i)], 1);
    open_page(camp, hero);
    toasts.clear();
    page->add_batt(run->bing_all_dic.get(units[1]));
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(hero->my_force.get(units[1], 0), 2);
    EXPECT_EQ(camp->num, (std::vector<int>{5, 4}));
    EXPECT_EQ(carried(units[1])->ff->get_num(), 2);
}

TEST_F(WildMapPageTest, ReturningACardTheCampNeverListedGivesItARow) {
    auto camp = place<WildForceMap>({units[0]}, {3});
    hero->my_force.set(units[5], 2);
    open_page(camp, hero);
    ASSERT_FALSE(row(units[5]));
    ASSERT_TRUE(ti::click(carried(units[5])->sub_button()));
    EXPECT_EQ(camp->un_lock_id, (std::vector<std::string>{units[0], units[5]}));
    EXPECT_EQ(camp->num, (std::vector<int>{3, 1}));
    ASSERT_TRUE(row(units[5]));
    EXPECT_EQ(row(units[5])->num, 1);
    EXPECT_EQ(page->stock_label()->text(), "库存：4");
    EXPECT_EQ(hero->my_force.get(units[5], 0), 1);
    EXPECT_EQ(page->army_caption()->text(), "英雄携带的部队（1/30）");

    // the last one back: the carried card goes, the row counts it
    EXPECT_TRUE(carried(units[5])->_try_sub());
    step();
    EXPECT_FALSE(hero->my_force.contains(units[5]));
    EXPECT_FALSE(carried(units[5]));
    EXPECT_TRUE(page->army_items().empty());
    EXPECT_EQ(row(units[5])->num, 2);
    EXPECT_EQ(page->stock_label()->text(), "库存：5");
    EXPECT_EQ(page->army_caption()->text(), "英雄携带的部队（0/30）");
}

TEST_F(WildMapPageTest, AtALibraryCarriedUnitsUseTheHomeStock) {
    auto library = place<WildLibraryMap>({spells[0]}, {4});
    run->has_bing_dic.set(units[0], 1);
    hero->my_force.set(units[0], 1);
    open_page(library, hero);
    auto unit_card = carried(units[0]);
    ASSERT_TRUE(unit_card);
    EXPECT_TRUE(unit_card->_try_add());
    EXPECT_EQ(run->has_bing_dic.get(units[0], -1), 0);
    EXPECT_EQ(hero->my_force.get(units[0], 0), 2);
    EXPECT_EQ(library->un_lock_id, std::vector<std::string>{spells[0]});
    EXPECT_EQ(library->num, std::vector<int>{4});
    EXPECT_EQ(row_ids(), std::vector<std::string>{spells[0]});
    EXPECT_EQ(page->stock_label()->text(), "库存：4");

    EXPECT_FALSE(unit_card->_try_add());
    EXPECT_EQ(last_toast(), "兵种数量不足");
    EXPECT_TRUE(unit_card->_try_sub());
    EXPECT_TRUE(unit_card->_try_sub());
    step();
    EXPECT_EQ(run->has_bing_dic.get(units[0], -1), 2);
    EXPECT_FALSE(hero->my_force.contains(units[0]));
    EXPECT_EQ(library->num, std::vector<int>{4});
    EXPECT_EQ(row_ids(), std::vector<std::string>{spells[0]});
    EXPECT_TRUE(page->army_items().empty());

    // a spell taken at the library comes from the camp
    ASSERT_TRUE(row(spells[0])->_try_add());
    EXPECT_EQ(library->num, std::vector<int>{3});
    EXPECT_EQ(hero->my_spell.get(spells[0], 0), 1);
    ASSERT_TRUE(carried(spells[0]));
}

TEST_F(WildMapPageTest, TheHeroEntryCannotBeChanged) {
    auto camp = place<WildForceMap>({units[0]}, {3});
    auto other = std::make_shared<Hero>();
    other->id = "100002";
    run->play_map_point[CAMP_AT].push_back(other);
    open_page(camp, hero);
    ASSERT_TRUE(page->hero_item());
    EXPECT_EQ(page->hero_item()->mouse_filter(), fb::MouseFilter::Ignore);
    ti::click(page->hero_item());
    step();
    EXPECT_EQ(page->select_hero, hero);
    EXPECT_TRUE(page->is_alive());
}

TEST_F(WildMapPageTest, ClosingEitherWaySendsDepartureOnce) {
    auto camp = place<WildForceMap>({units[0]}, {3});
    open_page(camp, hero);
    ASSERT_TRUE(ti::click(page->close_button()));
    step();
    EXPECT_FALSE(page->is_alive());
    EXPECT_EQ(departures, 1);

    departures = 0;
    open_page(camp, hero);
    ti::click_at(*tree, {10, 10});
    step(2);
    EXPECT_FALSE(page->is_alive());
    EXPECT_EQ(departures, 1);

    // a press on the panel keeps the page
    departures = 0;
    open_page(camp, hero);
    auto panel = page->get_node_as<fb::Control>("Panel");
    ti::click_at(*tree, panel->get_global_rect().position + fb::Vector2{700, 980 - 10});
    step();
    EXPECT_TRUE(page->is_alive());
    EXPECT_EQ(departures, 0);
}

TEST_F(WildMapPageTest, TakenCardsSurviveASave) {
    auto camp = place<WildForceMap>({units[0], spells[0]}, {4, 2});
    open_page(camp, hero);
    ASSERT_TRUE(row(units[0])->_try_add());
    ASSERT_TRUE(row(units[0])->_try_add());
    page->close();
    step();

    auto loaded = save_and_reload();
    ASSERT_TRUE(loaded);
    auto cell = loaded->map_resource_point.get(CAMP_AT);
    ASSERT_TRUE(cell);
    auto saved = std::dynamic_pointer_cast<WildForceMap>(cell->data);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->un_lock_id, std::vector<std::string>{units[0]});
    EXPECT_EQ(saved->num, std::vector<int>{2});
    EXPECT_EQ(loaded->my_spell_dic.get(spells[0], 0), 2);
    auto heroes = loaded->play_map_point.get(CAMP_AT);
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_EQ(heroes[0]->my_force.get(units[0], 0), 2);

    open_page(saved, heroes[0]);
    EXPECT_EQ(page->stock_label()->text(), "库存：2");
    EXPECT_EQ(row(units[0])->num, 2);
    ASSERT_TRUE(carried(units[0]));
    EXPECT_EQ(carried(units[0])->ff->get_num(), 2);
}

}  // namespace
