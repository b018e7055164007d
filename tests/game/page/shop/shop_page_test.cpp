/*
 * Checks the shop page from opening to saving: the offer it lists, its captions, the rules for
 * buying, the detail panel and the ways to close it. Most tests replace the run's offer with goods
 * of their own, set the number of badges, open the page and press a card or its buy button. A
 * purchase touches several records at once, namely the badges, the good's buy_num, the run's count
 * per item number and the effect itself, so tests of refused purchases check that these stay as
 * they were.
 */
#include <gtest/gtest.h>

#include "data/battle/force.h"
#include "data/game_main_data/shop.h"
#include "data/shop/shop_data.h"
#include "engine/core/format.h"
#include "engine/input/test_input.h"
#include "page/shop/shop.h"
#include "page/shop/shop_data_ui.h"
#include "side_page_fixture.h"

namespace ti = fb::test_input;

namespace {

// Builds goods with known prices and effects, so that a test need not depend on what the run's
// shop happens to offer.
class ShopPageTest : public SidePageFixture {
  protected:
    // Type 1 goods are described by buff_name and buff_num, while type 2 goods show their own name
    // in the detail panel. The rarity is fixed at 2; tests of colour change it afterwards.
    std::shared_ptr<ShopData> good(int item_no, const std::string& buff_name, double buff_num, int price,
                                   int type = 1) {
        auto g = std::make_shared<ShopData>();
        g->item_no = item_no;
        g->data_name = "货物" + std::to_string(item_no);
        g->data_desc = "说明" + std::to_string(item_no);
        g->rarity = 2;
        g->type = type;
        g->buff_name = buff_name;
        g->buff_num = buff_num;
        g->price = price;
        return g;
    }
    // The run's shop offering exactly these goods.
    void offer(std::vector<std::shared_ptr<ShopData>> goods) {
        run->system_shop->now_shop_data_list = std::move(goods);
    }
    std::shared_ptr<ShopPage> open_shop() { return open<ShopPage>(ShopPage::LAYOUT); }
    std::shared_ptr<ShopDataUi> card(const std::shared_ptr<ShopPage>& page, std::size_t i) {
        auto cards = page->cards();
        // An index past the end gives null instead of reading outside the list.
        return i < cards.size() ? cards[i] : nullptr;
    }
};

TEST_F(ShopPageTest, OpensOnTheRunsOfferWithBadgesAndCountdown) {
    ASSERT_TRUE(run->system_shop);
    run->win_badge_num = 12;
    // Turn 3 leaves 7 - 3 = 4 turns until the refresh, the number expected in the caption below.
    run->set_bount(3);
    auto page = open_shop();
    EXPECT_EQ(page->shop, run->system_shop);
    const auto& goods = run->system_shop->now_shop_data_list;
    ASSERT_FALSE(goods.empty());
    ASSERT_EQ(page->cards().size(), goods.size());
    for (std::size_t i = 0; i < goods.size(); ++i) {
        auto c = card(page, i);
        // The card holds the very object from the offer, not a copy, so a purchase made through
        // the card shows in the run's shop.
        EXPECT_EQ(c->shop_data, goods[i]);
        EXPECT_EQ(c->name_label()->text(), goods[i]->data_name);
        EXPECT_EQ(c->desc_label()->text(), goods[i]->data_desc);
        EXPECT_EQ(c->buy_button()->text(), fb::fmt("购买：%s", goods[i]->price));
    }
    EXPECT_EQ(page->badge_label()->text(), "拥有徽章：12");
    EXPECT_EQ(page->refresh_label()->text(), "剩余刷新回合：4回合");
    EXPECT_FALSE(page->detail_panel()->is_visible());
}

TEST_F(ShopPageTest, AMissingShopIsMadeOnOpening) {
    run->system_shop = nullptr;
    auto page = open_shop();
    ASSERT_TRUE(run->system_shop);
    EXPECT_EQ(page->shop, run->system_shop);
    EXPECT_EQ(page->cards().size(), run->system_shop->now_shop_data_list.size());
    EXPECT_FALSE(page->cards().empty());
}

TEST_F(ShopPageTest, CountdownToTheNextRefresh) {
    // The countdown repeats every seven turns and reaches 0 on multiples of seven: 7 and 14 give
    // 0, 8 starts again at 6, and 20 gives 21 - 20 = 1.
    const std::pair<int, int> cases[] = {{1, 6}, {6, 1}, {7, 0}, {8, 6}, {14, 0}, {20, 1}};
    for (auto [bount, left] : cases) EXPECT_EQ(ShopPage::refresh_countdown(bount), left) << bount;
    run->set_bount(7);
    EXPECT_EQ(open_shop()->refresh_label()->text(), "剩余刷新回合：0回合");
}

TEST_F(ShopPageTest, PriceCaptionsAndRarityColours) {
    auto big = good(1, "治疗药水", 1, 15000);
    big->rarity = 5;
    auto even = good(2, "治疗药水", 1, 10000);
    even->rarity = 9;  // no colour of its own: the layout's stays
    auto small = good(3, "治疗药水", 1, 7);
    small->rarity = 1;
    offer({big, even, small});
    auto page = open_shop();
    // Prices are shortened only above 10000: 15000 becomes 1.50 of the larger unit, while exactly
    // 10000 is still written out.
    EXPECT_EQ(card(page, 0)->buy_button()->text(), "购买：1.50万");
    EXPECT_EQ(card(page, 1)->buy_button()->text(), "购买：10000");
    EXPECT_EQ(card(page, 2)->buy_button()->text(), "购买：7");
    EXPECT_EQ(card(page, 0)->name_label()->get_theme_color("font_color"), fb::Color::html("#FE9900"));
    EXPECT_EQ(card(page, 1)->name_label()->get_theme_color("font_color"), fb::Color::html("#ffffff"));
    EXPECT_EQ(card(page, 2)->name_label()->get_theme_color("font_color"), fb::Color::html("#99e550"));
}

TEST_F(ShopPageTest, BuyingWithExactlyThePriceChargesMarksAndApplies) {
    auto potion = good(1, "治疗药水", 2, 5);
    offer({potion});
    // Badges equal to the price are the smallest number that can buy, and they leave 0. The potion
    // stock goes from 1 to 1 + 2 = 3.
    run->win_badge_num = 5;
    run->treatment_potion_num = 1;
    auto page = open_shop();
    auto c = card(page, 0);
    int reports = 0;
    c->buy_shop.connect([&] { ++reports; });
    ASSERT_TRUE(ti::click(c->buy_button()));
    EXPECT_EQ(run->win_badge_num, 0);
    EXPECT_EQ(page->badge_label()->text(), "拥有徽章：0");
    EXPECT_EQ(potion->buy_num, 1);
    EXPECT_EQ(run->treatment_potion_num, 3);
    // The count is kept under the good's item number, here 1, apart from the buy_num of the good
    // itself.
    EXPECT_EQ(run->buy_system_shop_data_num_dic.get(1, 0), 1);
    EXPECT_EQ(c->buy_button()->text(), "已售完");
    EXPECT_TRUE(c->buy_button()->is_disabled());
    EXPECT_EQ(toasts, std::vector<std::string>{"购买成功"});
    EXPECT_EQ(reports, 1);

    // the button is disabled; a buy that still comes is refused, and a
    // richer run is refused the same
    run->win_badge_num = 50;
    // Calls the handler directly, because a disabled button would not pass a click on. Fifty
    // badges rule out a lack of money as the reason for the refusal.
    c->buy();
    EXPECT_EQ(last_toast(), "商品已售完");
    EXPECT_EQ(run->win_badge_num, 50);
    EXPECT_EQ(run->treatment_potion_num, 3);
    EXPECT_EQ(run->buy_system_shop_data_num_dic.get(1, 0), 1);
    // buy_shop is emitted for the refused attempt too, so a listener cannot take it as proof of a
    // sale.
    EXPECT_EQ(reports, 2);
}

TEST_F(ShopPageTest, TooFewBadgesChangeNothing) {
    auto potion = good(1, "魔法药水", 2, 5);
    offer({potion});
    run->win_badge_num = 4;
    auto page = open_shop();
    ASSERT_TRUE(ti::click(card(page, 0)->buy_button()));
    EXPECT_EQ(toasts, std::vector<std::string>{"胜利徽章不足"});
    EXPECT_EQ(run->win_badge_num, 4);
    EXPECT_EQ(run->magic_potion_num, 0);
    EXPECT_EQ(potion->buy_num, 0);
    // The run must not even gain an entry with 0 for the item, which reading with a default would
    // hide.
    EXPECT_FALSE(run->buy_system_shop_data_num_dic.contains(1));
    EXPECT_FALSE(card(page, 0)->buy_button()->is_disabled());
    EXPECT_EQ(page->badge_label()->text(), "拥有徽章：4");
}

TEST_F(ShopPageTest, BlueprintsWithNothingLockedAreRefusedFree) {
    // Units carry their own unlock flag, whereas unlocked spells are listed in a separate
    // dictionary of the run, so each kind is prepared in its own way.
    for (auto& [id, unit] : run->bing_all_dic) unit->un_lock = true;
    for (auto& [id, spell] : run->spell1_all_dic) run->unlock_spell1_dic.set(id, 1);
    auto units = good(3, "随机兵种图纸", 1, 8, 2);
    auto spells = good(4, "随机法术图纸", 1, 8, 2);
    offer({units, spells});
    run->win_badge_num = 20;
    auto page = open_shop();
    ASSERT_TRUE(ti::click(card(page, 0)->buy_button()));
    // (the toast is over the second card's button now)
    card(page, 1)->buy();
    EXPECT_EQ(toasts, (std::vector<std::string>{"已全部解锁兵种", "已全部解锁法术"}));
    EXPECT_EQ(run->win_badge_num, 20);
    EXPECT_EQ(units->buy_num + spells->buy_num, 0);
    EXPECT_TRUE(run->buy_system_shop_data_num_dic.empty());
}

TEST_F(ShopPageTest, ABlueprintUnlocksAUnitAfterTheSuccessNote) {
    std::string locked;
    // Leaves exactly one unit locked, the first locked one met, and unlocks the others. The random
    // blueprint then has a single possible result that the test can name.
    for (auto& [id, unit] : run->bing_all_dic) {
        if (!locked.empty() || unit->un_lock) {
            unit->un_lock = true;
            continue;
        }
        locked = id;
    }
    ASSERT_FALSE(locked.empty());
    offer({good(3, "随机兵种图纸", 1, 8, 2)});
    run->win_badge_num = 8;
    auto page = open_shop();
    ASSERT_TRUE(ti::click(card(page, 0)->buy_button()));
    EXPECT_TRUE(run->bing_all_dic.get(locked)->un_lock);
    ASSERT_EQ(toasts.size(), 2u);
    // The order matters here: the purchase is confirmed before the unlocked unit is announced.
    EXPECT_EQ(toasts[0], "购买成功");
    EXPECT_EQ(toasts[1], fb::fmt("解锁兵种：%s", run->bing_all_dic.get(locked)->name));
}

TEST_F(ShopPageTest, EveryPurchaseRaisesThePriceOfLaterOffers) {
    auto shop = run->system_shop;
    auto base = good(50, "魔法药水", 1, 10);
    base->price_up_ratio = 1.5;
    // With one fixed good and an empty list of other goods, each refresh offers just this item and
    // its price can be followed.
    shop->fixed_shop_data_list = {base};
    shop->shop_data_list.clear();
    ToolManager::instance()->refresh_system_shop();
    run->win_badge_num = 100;
    // The expected prices fit the base plus 1.5 for each earlier purchase, with the fraction
    // dropped: 10, then 11.5 as 11, then 13.
    for (int expected : {10, 11, 13}) {
        auto page = open_shop();
        ASSERT_EQ(page->cards().size(), 1u);
        EXPECT_EQ(card(page, 0)->shop_data->price, expected);
        ASSERT_TRUE(ti::click(card(page, 0)->buy_button()));
        page->close();
        step();
        // The next offer is made only after the purchase has been counted, so the refresh can work
        // the higher price into the new good.
        ToolManager::instance()->refresh_system_shop();
    }
    EXPECT_EQ(run->win_badge_num, 100 - 10 - 11 - 13);
    EXPECT_EQ(run->buy_system_shop_data_num_dic.get(50, 0), 3);
}

TEST_F(ShopPageTest, OtherShopsSellNothing) {
    auto potion = good(1, "治疗药水", 2, 1);
    offer({potion});
    // Any potion bought here would be affordable, so the shop's number is all that stops the sale.
    // The signal still goes out, but no toast explains the refusal.
    run->system_shop->no = 1;
    run->win_badge_num = 9;
    auto page = open_shop();
    int reports = 0;
    card(page, 0)->buy_shop.connect([&] { ++reports; });
    card(page, 0)->buy();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(run->win_badge_num, 9);
    EXPECT_EQ(potion->buy_num, 0);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(ShopPageTest, DetailPanelShowsTheEffectAndHidesOnAPress) {
    // whole amounts print without decimals, fractional ones keep their digits
    EXPECT_EQ(ShopPage::detail_text(*good(1, "治疗药水", 2, 1)), "治疗药水+2");
    EXPECT_EQ(ShopPage::detail_text(*good(1, "英雄生命", 2.5, 1)), "英雄生命+2.5");
    EXPECT_EQ(ShopPage::detail_text(*good(1, "英雄魔力", 0.25, 1)), "英雄魔力+0.25");
    // An amount of 0 leaves out the plus sign and the number altogether.
    EXPECT_EQ(ShopPage::detail_text(*good(1, "英雄生命", 0, 1)), "英雄生命");
    EXPECT_EQ(ShopPage::detail_text(*good(9, "随机资源", 5, 1, 2)), "货物9");

    offer({good(1, "英雄生命", 50, 1), good(2, "随机宝物", 1, 1, 2)});
    auto page = open_shop();
    ASSERT_TRUE(ti::click(card(page, 0)));
    EXPECT_TRUE(page->detail_panel()->is_visible());
    EXPECT_EQ(page->detail_label()->text(), "英雄生命+50");
    // a press on the panel hides it and leaves the page open
    ASSERT_TRUE(ti::click(page->detail_panel()));
    EXPECT_FALSE(page->detail_panel()->is_visible());
    step();
    EXPECT_TRUE(page->is_alive());
    ASSERT_TRUE(ti::click(card(page, 1)));
    EXPECT_EQ(page->detail_label()->text(), "货物2");
}

TEST_F(ShopPageTest, APressOnEitherBackgroundCloses) {
    auto page = open_shop();
    ti::click_at(*tree, {20, 20});
    step();
    EXPECT_FALSE(page->is_alive());

    page = open_shop();
    // the panel's own background, beside the captions
    auto panel = page->get_node_as<fb::Control>("Panel");
    // Ten pixels in from the corner keeps the press off the captions, which would otherwise
    // receive it.
    ti::click_at(*tree, panel->get_global_rect().position + fb::Vector2{10, 10});
    step();
    EXPECT_FALSE(page->is_alive());
}

TEST_F(ShopPageTest, APurchaseSurvivesASave) {
    // Keeps hold of the goods from before the save, so that the reloaded shop can be compared with
    // them.
    auto goods = run->system_shop->now_shop_data_list;
    ASSERT_FALSE(goods.empty());
    // Three badges more than the price, so the number left after the purchase is 3 and can be told
    // apart from an unset value.
    run->win_badge_num = goods[0]->price + 3;
    auto page = open_shop();
    ASSERT_TRUE(ti::click(card(page, 0)->buy_button()));
    ASSERT_EQ(goods[0]->buy_num, 1);
    page->close();
    step();

    auto loaded = save_and_reload();
    ASSERT_TRUE(loaded && loaded->system_shop);
    EXPECT_EQ(loaded->win_badge_num, 3);
    EXPECT_EQ(loaded->buy_system_shop_data_num_dic.get(goods[0]->item_no, 0), 1);
    ASSERT_EQ(loaded->system_shop->now_shop_data_list.size(), goods.size());
    page = open_shop();
    auto c = card(page, 0);
    // Goods are matched by item number, and the sold-out state must come from what was saved.
    EXPECT_EQ(c->shop_data->item_no, goods[0]->item_no);
    EXPECT_EQ(c->buy_button()->text(), "已售完");
    EXPECT_TRUE(c->buy_button()->is_disabled());
    EXPECT_EQ(page->badge_label()->text(), "拥有徽章：3");
}

}  // namespace
