/*
 * Checks the system shop of a run: which goods a refresh offers, how their prices rise and what
 * lasts from one refresh to the next. The tests fill the ItemManager catalogue, call
 * refresh_system_shop and read the offer from the run in the Game singleton. The first refresh
 * fixes the goods of the run, so they have to be in the catalogue before it. Purchases are played
 * by writing buy_system_shop_data_num_dic, which the next refresh consults.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/shop.h"
#include "data/shop/shop_data.h"
#include "game_fixture.h"
#include "global/ItemManager/ItemManager.h"
#include "global/game/game.h"
#include "global/tool_manager/tool_manager.h"

namespace {

// The ratio is the amount added to the price per purchase, and a max_price of 0 means that there
// is no cap.
std::shared_ptr<ShopData> good(int item_no, int price = 10, double ratio = 1.0, int max_price = 0) {
    auto g = std::make_shared<ShopData>();
    g->item_no = item_no;
    g->data_name = "货物" + std::to_string(item_no);
    g->price = price;
    g->price_up_ratio = ratio;
    g->max_price = max_price;
    g->buff_name = "治疗药水";
    g->buff_num = 1;
    return g;
}

class SystemShop : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        tm = ToolManager::instance();
        im = ItemManager::instance();
        // With the catalogue emptied, only the goods a test adds can turn up, which the exact
        // offers and counts rely on.
        im->shop_data_all_dic.clear();
        run = std::make_shared<GameMainData>();
        Game::instance()->game_main_data = run;
    }
    void add(const std::shared_ptr<ShopData>& g) { im->shop_data_all_dic.set(g->item_no, g); }
    std::vector<int> offer() const {
        std::vector<int> out;
        for (auto& g : run->system_shop->now_shop_data_list) out.push_back(g->item_no);
        return out;
    }
    // Gives -1 for a good that is not on offer, which no expected price matches.
    int offered_price(int item_no) const {
        for (auto& g : run->system_shop->now_shop_data_list)
            if (g->item_no == item_no) return g->price;
        return -1;
    }

    std::shared_ptr<ToolManager> tm;
    std::shared_ptr<ItemManager> im;
    std::shared_ptr<GameMainData> run;
};

}  // namespace

// The price is the table price plus ratio x purchases, cut to a whole number and then capped: 10 +
// 1.5 x 3 = 14.5 gives 14, or 12 under a cap of 12. As doubles, 4.6 x 25 comes out just below 115
// and 2.3 x 100 just below 230, so a bare cast would give 124 and 239 instead of 125 and 240. The
// 1e300 row must stop at the largest int, because converting a double beyond that range is
// undefined.
TEST(ShopPrice, GrowsWithPurchasesAndNeverLosesAUnitToRounding) {
    struct Case {
        int price;
        double ratio;
        int max_price;
        int bought;
        int expected;
    };
    for (auto c : std::vector<Case>{
             {10, 1.5, 0, 3, 14},
             {10, 1.5, 12, 3, 12},
             {10, 1.5, 0, 0, 10},
             {10, 99.0, 0, 0, 10},  // never bought: the table price
             {10, 99.0, 5, 0, 5},   // the cap holds for every price
             {10, 4.6, 0, 25, 125},
             {10, 2.3, 0, 100, 240},
             {0, 0.1, 0, 3, 0},
             {0, 0.7, 0, 10, 7},
             {3, 0.5, 10, 1, 3},
             {3, 0.5, 10, 40, 10},
             {5, 0.0, 0, 7, 5},
             {1, 1e300, 0, 2, 2147483647},
         }) {
        auto g = good(1, c.price, c.ratio, c.max_price);
        EXPECT_EQ(ToolManager::shop_price(*g, c.bought), c.expected)
            << c.price << " + " << c.ratio << " x " << c.bought;
    }
}

TEST_F(SystemShop, FixedGoodsFirstThenFourRandomOnes) {
    // Of the 14 goods, number 2 is fixed and number 13 belongs to shop 2. That leaves 1, 3 to 12
    // and 14, twelve candidates for four random places; goods with shop_no 1 belong here as well
    // as those with the default.
    add(good(1));
    auto fixed = good(2);
    fixed->fixed_flag = true;
    add(fixed);
    for (int i = 3; i <= 12; ++i) add(good(i));
    auto other_shop = good(13);
    other_shop->shop_no = 2;
    add(other_shop);
    auto shop_one = good(14);
    shop_one->shop_no = 1;
    add(shop_one);

    // Order counts in this set, so the same goods in another order are a different draw.
    std::set<std::vector<int>> draws;
    for (int round = 0; round < 20; ++round) {
        tm->refresh_system_shop();
        auto items = offer();
        ASSERT_EQ(items.size(), 5u);
        EXPECT_EQ(items[0], 2);
        std::set<int> random(items.begin() + 1, items.end());
        EXPECT_EQ(random.size(), 4u);
        EXPECT_FALSE(random.contains(2));
        EXPECT_FALSE(random.contains(13));
        draws.insert(items);
    }
    EXPECT_GT(draws.size(), 1u);  // a new draw at every refresh
    // After twenty refreshes the lists still have these sizes, so a refresh does not add the goods
    // again.
    EXPECT_EQ(run->system_shop->shop_data_list.size(), 12u);
    EXPECT_EQ(run->system_shop->fixed_shop_data_list.size(), 1u);
    EXPECT_EQ(run->system_shop->no, 0);
}

TEST_F(SystemShop, FewCandidatesAreAllOffered) {
    for (int i = 1; i <= 3; ++i) add(good(i));
    tm->refresh_system_shop();
    // Three candidates cannot fill four places, so each comes exactly once. Sorting removes the
    // order, which is not fixed.
    auto items = offer();
    std::sort(items.begin(), items.end());
    EXPECT_EQ(items, (std::vector<int>{1, 2, 3}));
}

TEST_F(SystemShop, OnlyOneGoodsLeaveOncePlainGoodsComeBackDearer) {
    auto once = good(1);
    once->only_one = true;
    auto fixed_once = good(2);
    fixed_once->only_one = true;
    fixed_once->fixed_flag = true;
    add(once);
    add(fixed_once);
    add(good(3, 10, 1.5));
    tm->refresh_system_shop();
    EXPECT_EQ(offer().size(), 3u);

    // Goods marked only_one leave after one purchase, even the fixed one, while good 3 stays and
    // costs 10 + 1.5 x 3, cut to 14.
    run->buy_system_shop_data_num_dic.set(1, 1);
    run->buy_system_shop_data_num_dic.set(2, 1);
    run->buy_system_shop_data_num_dic.set(3, 3);
    tm->refresh_system_shop();
    EXPECT_EQ(offer(), (std::vector<int>{3}));
    EXPECT_EQ(offered_price(3), 14);
    // Starting from the last offered price instead of the table price would give 18 here.
    tm->refresh_system_shop();
    EXPECT_EQ(offered_price(3), 14);  // prices follow purchases, not refreshes
}

TEST_F(SystemShop, OffersAreCopiesAndTheShopIsMadeOnce) {
    auto g = good(1);
    add(g);
    tm->refresh_system_shop();
    // Kept for comparison: the second refresh must work on this same shop object.
    auto shop = run->system_shop;
    auto offered = shop->now_shop_data_list.at(0);
    EXPECT_NE(offered, g);
    offered->buy_num = 1;  // the shop page marks a sold copy
    EXPECT_EQ(g->buy_num, 0);

    im->shop_data_all_dic.clear();  // goods of the run are those it began with
    tm->refresh_system_shop();
    EXPECT_EQ(run->system_shop, shop);
    ASSERT_EQ(offer(), (std::vector<int>{1}));
    // The refresh made a new copy, so the mark on the sold one did not come along.
    EXPECT_EQ(shop->now_shop_data_list.at(0)->buy_num, 0);

    Game::instance()->game_main_data = nullptr;
    tm->refresh_system_shop();  // no run: nothing to do
}
