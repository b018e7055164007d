/*
 * Drives the merchant's shop page by clicks and direct calls on a new run, and checks what each
 * action does to the run, the goods and the labels. The fixture puts a merchant with five fixed
 * goods on the run's map and empties the five resources they cost, so a test grants exactly what
 * it means to spend. Cards and merchant share the same product objects, so a sale shows on the
 * product as well as on the button. Because the merchant is part of the run, sold goods outlast
 * both a reopened page and a reload.
 */
#include <gtest/gtest.h>

#include "data/map/cell.h"
#include "data/map/traveling_merchant_map.h"
#include "data/map/traveling_merchant_product.h"
#include "engine/input/test_input.h"
#include "page/shop/traveling_merchant_item.h"
#include "page/shop/traveling_merchant_page.h"
#include "side_page_fixture.h"

namespace ti = fb::test_input;

namespace {

class MerchantPageTest : public SidePageFixture {
  protected:
    void SetUp() override {
        SidePageFixture::SetUp();
        merchant = std::make_shared<TravelingMerchantMap>();
        merchant->update_level(5);
        // the merchant stands on the map, so the run's save holds it
        auto cell = std::make_shared<Cell>();
        // The cell, the merchant and the map key must agree on this place: the save test looks the
        // merchant up again at 6, 6.
        cell->coordinate = {6, 6};
        cell->data = merchant;
        merchant->coordinate = cell->coordinate;
        run->map_resource_point.set(cell->coordinate, cell);
        // This replaces whatever goods the merchant holds by now, so badges and prices are fixed.
        // The tests rely on the order too: card 0 costs 65 wood for 3 badges, card 4 costs 340
        // stone for 4.
        merchant->products = {good(3, "木头", 65), good(1, "铁矿", 13), good(2, "金矿", 9),
                              good(5, "食物", 425), good(4, "石头", 340)};
        run->set_wood(0);
        run->set_food(0);
        run->set_stone(0);
        run->set_iron_ore(0);
        run->set_jin(0);
    }
    // The key is the resource name that the card prints in its cost text.
    static std::shared_ptr<TravelingMerchantProduct> good(int badges, const std::string& key, int amount) {
        auto p = std::make_shared<TravelingMerchantProduct>();
        p->badge_count = badges;
        p->cost.set(key, amount);
        return p;
    }
    // One frame runs before the page gets its merchant and another after it, so tests read the
    // page only once it has had a frame with its goods. A null merchant may be passed.
    std::shared_ptr<TravelingMerchantPage> open_merchant(std::shared_ptr<TravelingMerchantMap> m) {
        auto page = open<TravelingMerchantPage>(TravelingMerchantPage::LAYOUT);
        // as the main screen does: the page is on top before it knows its merchant
        page->set_property("map_entity", fb::Variant(m));
        step();
        return page;
    }
    // Asks the page for its cards on each call, so after a refresh it returns the new card and not
    // a replaced one. An index past the end gives null.
    std::shared_ptr<TravelingMerchantItem> item(const std::shared_ptr<TravelingMerchantPage>& page,
                                                std::size_t i) {
        auto all = page->items();
        return i < all.size() ? all[i] : nullptr;
    }

    std::shared_ptr<TravelingMerchantMap> merchant;
};

TEST_F(MerchantPageTest, ShowsTheBadgesAndOneCardPerGood) {
    run->win_badge_num = 7;
    auto page = open_merchant(merchant);
    EXPECT_EQ(page->badge_label()->text(), "拥有徽章：7");
    ASSERT_EQ(page->items().size(), 5u);
    const char* names[] = {"胜利徽章 x3", "胜利徽章 x1", "胜利徽章 x2", "胜利徽章 x5", "胜利徽章 x4"};
    const char* costs[] = {"消耗：木头65", "消耗：铁矿13", "消耗：金矿9", "消耗：食物425", "消耗：石头340"};
    for (std::size_t i = 0; i < 5; ++i) {
        auto it = item(page, i);
        // Compares pointers: the card must hold the merchant's own product, not an equal copy, or
        // a sale would not be recorded on the merchant.
        EXPECT_EQ(it->product, merchant->products[i]);
        EXPECT_EQ(it->map_entity, merchant);
        EXPECT_EQ(it->name_label()->text(), names[i]);
        EXPECT_EQ(it->desc_label()->text(), costs[i]);
        EXPECT_EQ(it->buy_button()->text(), "购买");
        EXPECT_FALSE(it->buy_button()->is_disabled());
    }
    // several entries are joined, large amounts shortened
    auto two = good(1, "木头", 12000);
    two->cost.set("石头", 5);
    // 万 stands for ten thousand, so 12000 becomes 1.20万, while 5 is printed as it is.
    EXPECT_EQ(TravelingMerchantItem::cost_text(*two), "消耗：木头1.20万, 石头5");
}

TEST_F(MerchantPageTest, BuyingNeedsTheWholeCost) {
    auto page = open_merchant(merchant);
    auto wood = item(page, 0);
    // The signal also fires for a refused purchase, so a listener can't take it as proof of a
    // sale: the count is 1 after the refusal and 2 after the sale.
    int reports = 0;
    wood->purchased.connect([&] { ++reports; });

    // One short of the price of 65: the refusal must leave the wood, the badges and the product as
    // they were.
    run->set_wood(64);
    ASSERT_TRUE(ti::click(wood->buy_button()));
    EXPECT_EQ(toasts, std::vector<std::string>{"资源不足"});
    EXPECT_EQ(run->get_wood(), 64);
    EXPECT_EQ(run->win_badge_num, 0);
    EXPECT_FALSE(merchant->products[0]->bought);
    EXPECT_EQ(reports, 1);

    // Exactly the price is enough, and 65 - 65 leaves 0.
    run->set_wood(65);
    wood->buy();
    EXPECT_EQ(run->get_wood(), 0);
    EXPECT_EQ(run->win_badge_num, 3);
    EXPECT_EQ(page->badge_label()->text(), "拥有徽章：3");
    EXPECT_TRUE(merchant->products[0]->bought);
    EXPECT_EQ(wood->buy_button()->text(), "已售完");
    EXPECT_TRUE(wood->buy_button()->is_disabled());
    EXPECT_EQ(last_toast(), "购买成功，获得3个胜利徽章");
    EXPECT_EQ(reports, 2);

    // a bought good does nothing more, not even a report
    run->set_wood(500);
    wood->buy();
    EXPECT_EQ(run->get_wood(), 500);
    EXPECT_EQ(run->win_badge_num, 3);
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(toasts.size(), 2u);

    // reopened, the good is still sold out
    page->close();
    step();
    page = open_merchant(merchant);
    EXPECT_EQ(item(page, 0)->buy_button()->text(), "已售完");
    EXPECT_TRUE(item(page, 0)->buy_button()->is_disabled());
    EXPECT_FALSE(item(page, 1)->buy_button()->is_disabled());
}

TEST_F(MerchantPageTest, RefreshCostsOneBadge) {
    auto page = open_merchant(merchant);
    // Copies the list of pointers, which also keeps the old products alive. A new product
    // therefore can't reuse an old address and pass for the same one in the comparison below.
    auto old_goods = merchant->products;
    page->refresh_goods();
    EXPECT_EQ(toasts, std::vector<std::string>{"胜利徽章不足，刷新需要1个胜利徽章"});
    EXPECT_EQ(merchant->products, old_goods);

    // badges bought here pay for the refresh at once
    run->set_iron_ore(13);
    item(page, 1)->buy();
    ASSERT_EQ(run->win_badge_num, 1);
    ASSERT_TRUE(ti::click(page->refresh_button()));
    EXPECT_EQ(run->win_badge_num, 0);
    EXPECT_EQ(page->badge_label()->text(), "拥有徽章：0");
    EXPECT_EQ(last_toast(), "商品已刷新");
    ASSERT_EQ(merchant->products.size(), 5u);
    ASSERT_EQ(page->items().size(), 5u);
    // The good sold just before is gone with the old list: all five products are new, unsold and
    // tied to the rebuilt cards.
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_FALSE(merchant->products[i]->bought);
        EXPECT_NE(merchant->products[i], old_goods[i]);
        EXPECT_EQ(item(page, i)->product, merchant->products[i]);
        EXPECT_FALSE(item(page, i)->buy_button()->is_disabled());
    }
}

TEST_F(MerchantPageTest, WithoutAMerchantNothingIsShownOrCharged) {
    // Four badges would pay for a refresh, so the unchanged count comes from the missing merchant
    // and not from a lack of badges.
    run->win_badge_num = 4;
    auto page = open_merchant(nullptr);
    EXPECT_TRUE(page->items().empty());
    EXPECT_EQ(page->badge_label()->text(), "拥有徽章：4");
    page->refresh_goods();
    EXPECT_EQ(run->win_badge_num, 4);
    EXPECT_TRUE(toasts.empty());
}

TEST_F(MerchantPageTest, APressOnEitherBackgroundCloses) {
    auto page = open_merchant(merchant);
    ti::click_at(*tree, {20, 20});
    step();
    EXPECT_FALSE(page->is_alive());

    page = open_merchant(merchant);
    // A press just inside the panel's corner closes the page as well. The point is taken from the
    // panel's global rectangle, so it follows the panel if the layout moves it.
    auto panel = page->get_node_as<fb::Control>("Panel");
    ti::click_at(*tree, panel->get_global_rect().position + fb::Vector2{10, 10});
    step();
    EXPECT_FALSE(page->is_alive());
}

TEST_F(MerchantPageTest, APurchaseSurvivesASave) {
    // Card 4 costs 340 stone and gives 4 badges, which leaves 400 - 340 = 60 for the checks after
    // the reload.
    run->set_stone(400);
    auto page = open_merchant(merchant);
    ASSERT_TRUE(ti::click(item(page, 4)->buy_button()));
    page->close();
    step();

    auto loaded = save_and_reload();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->win_badge_num, 4);
    EXPECT_EQ(loaded->get_stone(), 60);
    auto cell = loaded->map_resource_point.get(fb::Vector2i{6, 6});
    ASSERT_TRUE(cell);
    // After the reload the fixture's merchant still belongs to the old run, so the checks must use
    // the one found on the loaded map. The cast also proves that its type was restored.
    auto saved = std::dynamic_pointer_cast<TravelingMerchantMap>(cell->data);
    ASSERT_TRUE(saved);
    ASSERT_EQ(saved->products.size(), 5u);
    EXPECT_TRUE(saved->products[4]->bought);
    EXPECT_FALSE(saved->products[0]->bought);
    EXPECT_EQ(saved->products[0]->cost.get("木头", 0), 65);
    page = open_merchant(saved);
    EXPECT_EQ(item(page, 4)->buy_button()->text(), "已售完");
    EXPECT_EQ(page->badge_label()->text(), "拥有徽章：4");
}

}  // namespace
