/*
 * Renders the shop page into a software canvas and judges the picture by counting pixels close to
 * expected colours inside the rectangles of its controls. The goods are built by hand so that each
 * card's rarity is known, and after a card is clicked the page is rendered again to see the detail
 * panel's frame appear.
 */
#include <gtest/gtest.h>

#include "data/game_main_data/shop.h"
#include "data/shop/shop_data.h"
#include "engine/input/test_input.h"
#include "page/shop/shop.h"
#include "page/shop/shop_data_ui.h"
#include "screenshot_pixels.h"
#include "side_page_fixture.h"

namespace ti = fb::test_input;

namespace {

using ShopScreenshotTest = SidePageFixture;

// The shop with three goods of three rarities, one of them sold out.
TEST_F(ShopScreenshotTest, GoodsAreDrawnInTheirRarityColours) {
    SDL_Init(0);
    std::vector<std::shared_ptr<ShopData>> goods;
    // The rarity also serves as item number and sets the price, giving 2, 6 and 10.
    for (int rarity : {1, 3, 5}) {
        auto g = std::make_shared<ShopData>();
        g->item_no = rarity;
        g->data_name = "商品名称";
        g->data_desc = "一段较长的商品说明文字";
        g->rarity = rarity;
        g->price = rarity * 2;
        g->buff_name = "治疗药水";
        g->buff_num = 1;
        goods.push_back(g);
    }
    // One purchase is enough to sell a good out, which is why the third card's button is expected
    // to be disabled.
    goods[2]->buy_num = 1;
    run->system_shop->now_shop_data_list = goods;
    run->win_badge_num = 42;
    auto page = open<ShopPage>(ShopPage::LAYOUT);
    step(2);
    fb::SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    canvas.render(fb::Viewport::of(*tree));
    ASSERT_TRUE(screenshot::save(canvas, "shop_page.png"));

    EXPECT_GT(
        screenshot::count_near(canvas, page->badge_label()->get_global_rect(), fb::Color::html("#ffd36a")),
        150);
    auto cards = page->cards();
    ASSERT_EQ(cards.size(), 3u);
    const fb::Color back = fb::Color::html("#352c40");
    for (std::size_t i = 0; i < cards.size(); ++i) {
        auto r = cards[i]->get_global_rect();
        EXPECT_EQ(r.size, fb::Vector2(420, 300)) << i;
        // A card covers 420 × 300 = 126000 pixels, so about a third must be plain background; text
        // and button take up part of the rest.
        EXPECT_GT(screenshot::count_near(canvas, r, back, 0.03f), 40000) << i;
        fb::Color c;
        // rarity_color writes into its second argument and returns whether the rarity has a
        // colour, so the result is checked before c is used.
        ASSERT_TRUE(ShopDataUi::rarity_color(goods[i]->rarity, c));
        EXPECT_GT(screenshot::count_near(canvas, cards[i]->name_label()->get_global_rect(), c, 0.08f), 150)
            << i;
        // the other rarities' colours are not in this name
        for (int other : {1, 3, 5}) {
            if (other == goods[i]->rarity) continue;
            fb::Color o;
            ShopDataUi::rarity_color(other, o);
            // The limit is 20 and not 0, leaving room for a few blended pixels at the edges of
            // letters.
            EXPECT_LT(screenshot::count_near(canvas, cards[i]->name_label()->get_global_rect(), o, 0.08f), 20)
                << i << " " << other;
        }
    }
    // the three cards stand in one row, left to right
    EXPECT_FLOAT_EQ(cards[0]->get_global_rect().position.y, cards[2]->get_global_rect().position.y);
    EXPECT_LT(cards[0]->get_global_rect().position.x, cards[1]->get_global_rect().position.x);
    EXPECT_TRUE(cards[2]->buy_button()->is_disabled());
    // the detail panel's yellow frame is not drawn until a card is pressed
    const fb::Color frame = fb::Color::html("#fbf236");
    auto detail = page->detail_panel()->get_global_rect();
    // Counts pixels that already resemble the frame, so the later check measures only what the
    // click added.
    int before = screenshot::count_near(canvas, detail, frame, 0.05f);
    ASSERT_TRUE(ti::click(cards[0]));
    step();
    // The canvas keeps the earlier picture until it is rendered again.
    canvas.render(fb::Viewport::of(*tree));
    EXPECT_GT(screenshot::count_near(canvas, detail, frame, 0.05f), before + 1500);
}

}  // namespace
