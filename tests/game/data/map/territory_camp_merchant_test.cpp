/*
 * Clicks the territory, the wild camps and the merchant with a hero and checks the effect on the
 * run and the events sent over the bus. The territory moves living heroes from its place in
 * play_map_point to the barracks. A camp or merchant whose stock is empty rolls one on a visit and
 * keeps it from then on; a camp's roll may also unlock a card for the run. The fixture's bus
 * recorder shows which events went out and with what arguments.
 */
#include <gtest/gtest.h>

#include <set>

#include "data/battle/force.h"
#include "data/map/cell.h"
#include "data/map/territory_map.h"
#include "data/map/traveling_merchant_map.h"
#include "data/map/wild_force_map.h"
#include "data/map/wild_library_map.h"
#include "data/run_fixture.h"

namespace {

using Territory = RunFixture;

TEST_F(Territory, SendsTheLivingHeroesHomeAndKeepsTheDead) {
    auto cell = std::make_shared<Cell>();
    cell->coordinate = TerritoryMap::TERRITORY_COORD;
    auto territory = std::make_shared<TerritoryMap>();
    cell->data = territory;
    run->map_resource_point.set(cell->coordinate, cell);
    auto alive = make_hero("alive"), dead = make_hero("dead", false);
    // The cell and the run's table hold the same two heroes. The click must take the living one
    // out of both, or the two lists would disagree on who stands here.
    run->play_map_point.set(cell->coordinate, {alive, dead});
    cell->hero_arr = {alive, dead};

    territory->chick(alive);

    EXPECT_EQ(run->play_map_point.at(GameMainData::BARRACKS_COORD),
              std::vector<std::shared_ptr<Hero>>{alive});
    EXPECT_EQ(run->play_map_point.at(cell->coordinate), std::vector<std::shared_ptr<Hero>>{dead});
    EXPECT_EQ(cell->hero_arr, std::vector<std::shared_ptr<Hero>>{dead});
    EXPECT_EQ(bus->count(EventManager::OPEN_MAIN_LAND), 1);

    // Only the dead one is left: nothing happens any more.
    territory->chick(dead);
    EXPECT_EQ(bus->count(EventManager::OPEN_MAIN_LAND), 1);
    EXPECT_EQ(run->play_map_point.at(GameMainData::BARRACKS_COORD).size(), 1u);
}

TEST_F(Territory, AnEmptiedTerritoryLeavesTheHeroTable) {
    auto territory = std::make_shared<TerritoryMap>();
    auto a = make_hero("a"), b = make_hero("b");
    // b is already in the barracks, so the result {b, a} shows that arrivals are appended and do
    // not replace the list.
    run->play_map_point.set(GameMainData::BARRACKS_COORD, {b});
    run->play_map_point.set(TerritoryMap::TERRITORY_COORD, {a});
    territory->chick(a);
    // With no dead hero to keep, the key itself goes; an empty list is not left behind.
    EXPECT_FALSE(run->play_map_point.contains(TerritoryMap::TERRITORY_COORD));
    EXPECT_EQ(run->play_map_point.at(GameMainData::BARRACKS_COORD),
              (std::vector<std::shared_ptr<Hero>>{b, a}));
    EXPECT_EQ(territory->get_desc(), "领地");
}

class WildCamp : public RunFixture {
  protected:
    void give_spells(int count, bool unlocked) {
        for (int i = 0; i < count; ++i) {
            std::string id = "SP10" + std::to_string(10 + i);
            // The spell itself is null, because the roll needs just the ids; index 0 gives SP1010.
            run->spell1_all_dic.set(id, nullptr);
            if (unlocked) run->unlock_spell1_dic.set(id, 1);
        }
    }
};

TEST_F(WildCamp, StockRollsByLevel) {
    struct Case {
        int level, picks, per_pick;
    };
    // The rows fit picks = (level - 1) / 3 + 1 and per_pick = 5 * ((level - 1) % 3 + 1). Level 5
    // gives 4 / 3 + 1 = 2 picks of 5 * (1 + 1) = 10 each.
    const Case cases[] = {{1, 1, 5},  {2, 1, 10}, {3, 1, 15}, {4, 2, 5}, {5, 2, 10},
                          {6, 2, 15}, {7, 3, 5},  {8, 3, 10}, {9, 3, 15}};
    give_spells(6, true);
    for (auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto library = std::make_shared<WildLibraryMap>(c.level);
        library->chick(make_hero("a"));
        ASSERT_EQ(library->un_lock_id.size(), static_cast<std::size_t>(c.picks));
        // A set drops duplicates, so equal sizes mean that no spell was picked twice.
        EXPECT_EQ(std::set<std::string>(library->un_lock_id.begin(), library->un_lock_id.end()).size(),
                  library->un_lock_id.size());
        EXPECT_EQ(library->num, std::vector<int>(c.picks, c.per_pick));
        EXPECT_EQ(library->get_total_stock(), c.picks * c.per_pick);
    }
}

TEST_F(WildCamp, ALockedCardTakenIntoStockIsUnlockedForTheRun) {
    // No unlocked spell exists, so the pick has to come from the locked ones whatever the odds.
    give_spells(3, false);
    auto library = std::make_shared<WildLibraryMap>(1);
    library->chick(make_hero("a"));
    ASSERT_EQ(library->un_lock_id.size(), 1u);
    EXPECT_EQ(run->unlock_spell1_dic.get(library->un_lock_id[0]), 1);
    EXPECT_EQ(run->unlock_spell1_dic.size(), 1u);
}

TEST_F(WildCamp, AboutOnePickInFiveBringsALockedCard) {
    give_spells(4, true);
    run->spell1_all_dic.set("SP1099", nullptr);  // the one locked spell
    int locked = 0;
    const int camps = 3000;
    for (int i = 0; i < camps; ++i) {
        // A camp that picks SP1099 unlocks it for the run, so it is locked again before each
        // trial; otherwise the later camps would find no locked spell.
        run->unlock_spell1_dic.erase("SP1099");
        auto library = std::make_shared<WildLibraryMap>(1);
        library->chick(make_hero("a"));
        locked += library->un_lock_id[0] == "SP1099";
    }
    EXPECT_NEAR(locked / double(camps), 0.20, 0.03);
}

TEST_F(WildCamp, EmptyPoolsLeaveTheStockEmptyUntilTheNextVisit) {
    auto library = std::make_shared<WildLibraryMap>(2);
    auto hero = make_hero("a");
    // With no spells in the run there is nothing to roll, yet the visit is still announced, with
    // the camp as first argument and the hero as second.
    library->chick(hero);
    EXPECT_TRUE(library->un_lock_id.empty());
    ASSERT_EQ(bus->count(EventManager::WILD_FORCE_MAP), 1);
    EXPECT_EQ(bus->calls.back().args[0].as<MapEntity>(), library);
    EXPECT_EQ(bus->calls.back().args[1].as<Hero>(), hero);

    give_spells(2, true);
    library->chick(hero);
    EXPECT_EQ(library->num, std::vector<int>{10});

    // Rolled once: an emptied stock is kept.
    library->num[0] = 0;
    library->chick(hero);
    EXPECT_EQ(library->num, std::vector<int>{0});
    EXPECT_EQ(bus->count(EventManager::WILD_FORCE_MAP), 3);
}

TEST_F(WildCamp, WildBarracksRollsUnitCards) {
    struct Case {
        const char* name;
        bool unlocked;
    };
    for (auto c : {Case{"all unlocked", true}, Case{"none unlocked", false}}) {
        SCOPED_TRACE(c.name);
        run->bing_all_dic.clear();
        for (int i = 0; i < 4; ++i) {
            auto f = std::make_shared<Force>();
            // Unit cards carry the unlocked flag themselves, while for spells it is kept in
            // unlock_spell1_dic.
            f->un_lock = c.unlocked;
            run->bing_all_dic.set("B10" + std::to_string(10 + i), f);
        }
        auto barracks = std::make_shared<WildForceMap>(1);
        barracks->chick(make_hero("a"));
        ASSERT_EQ(barracks->un_lock_id.size(), 1u);
        EXPECT_EQ(barracks->num, std::vector<int>{5});
        int unlocked = 0;
        for (auto& [id, f] : run->bing_all_dic) unlocked += f->un_lock;
        // With the four cards open the count stays 4; with none open the single pick opens 1.
        EXPECT_EQ(unlocked, c.unlocked ? 4 : 1);
        EXPECT_TRUE(run->bing_all_dic.at(barracks->un_lock_id[0])->un_lock);
    }
}

TEST_F(WildCamp, NamesAndTexts) {
    WildForceMap barracks(4);
    WildLibraryMap library(5);
    EXPECT_EQ(barracks.address_name, "野外兵营");
    EXPECT_EQ(library.address_name, "野生图书馆");
    EXPECT_EQ(barracks.address_color, fb::Color(0, 0, 1, 1));
    EXPECT_EQ(barracks.get_desc(), "发现一些兵种，并可花费资源补充部队，有20%几率发现5只不可解锁的兵种");
    EXPECT_EQ(library.get_desc(), "发现2种法术（每种10个），英雄可将其带走，每种有20%几率为尚未解锁的法术");
}

using Merchant = RunFixture;

TEST_F(Merchant, PricesByLevelBadgesAndResource) {
    struct Case {
        int level, badges;
        const char* resource;
        int price;
    };
    // The prices fit 15 + 10 * level per badge in food, wood or stone, a fifth of that in iron ore
    // and a fifteenth in gold. Level 5 with 3 badges is 3 * 65 = 195, so 39 in ore and 13 in gold.
    // Level 1 gold, 25 / 15, comes out as 2, and level 0 costs the same as level 1.
    const Case cases[] = {{5, 1, "食物", 65}, {5, 1, "木头", 65}, {5, 1, "石头", 65}, {5, 3, "铁矿", 39},
                          {5, 3, "金矿", 13}, {1, 1, "食物", 25}, {1, 1, "铁矿", 5},  {1, 1, "金矿", 2},
                          {0, 1, "食物", 25}, {9, 5, "金矿", 35}, {9, 1, "铁矿", 21}};
    for (auto& c : cases)
        EXPECT_EQ(TravelingMerchantMap::price_for(c.badges, c.resource, c.level), c.price)
            << c.level << " " << c.badges << " " << c.resource;
}

TEST_F(Merchant, RollsFiveGoodsOfOneResourceEach) {
    TravelingMerchantMap merchant;
    merchant.address_level = 7;
    merchant.refresh_products();
    ASSERT_EQ(merchant.products.size(), 5u);
    for (auto& good : merchant.products) {
        EXPECT_GE(good->badge_count, 1);
        EXPECT_LE(good->badge_count, 5);
        EXPECT_FALSE(good->bought);
        ASSERT_EQ(good->cost.size(), 1u);
        // The cost holds a single entry, so begin() is the whole price and can be recomputed from
        // the badge count.
        auto& [resource, amount] = *good->cost.begin();
        EXPECT_EQ(amount, TravelingMerchantMap::price_for(good->badge_count, resource, 7));
    }
}

TEST_F(Merchant, FirstVisitRollsTheGoodsLaterVisitsKeepThem) {
    auto merchant = std::make_shared<TravelingMerchantMap>();
    merchant->chick(make_hero("a"));
    ASSERT_EQ(merchant->products.size(), 5u);
    // Copies the pointers, not the goods, so the comparison after the second visit holds just when
    // the very same objects were kept.
    auto first = merchant->products;
    first[0]->bought = true;
    merchant->chick(make_hero("a"));
    EXPECT_EQ(merchant->products, first);
    EXPECT_EQ(bus->count(EventManager::TRAVELING_MERCHANT_MAP), 2);
    // Unlike the camps' event, this one carries no hero.
    EXPECT_EQ(bus->calls.back().args.size(), 1u);
    EXPECT_EQ(bus->calls.back().args[0].as<MapEntity>(), merchant);
    EXPECT_EQ(merchant->get_desc(),
              "地图等级3后出现。消耗资源购买胜利徽章（每次5件商品），花费1个胜利徽章可刷新商品");
}

}  // namespace
