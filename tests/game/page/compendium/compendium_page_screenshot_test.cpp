#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/battle/force.h"
#include "global/ItemManager/ItemManager.h"
#include "page/compendium/compendium_list_item.h"
#include "page/compendium/compendium_page.h"
#include "page/info/home_page_fixture.h"
#include "screenshot_pixels.h"

namespace {

const fb::Color ITEM_BACK = fb::Color::html("#3a3128");
const fb::Color VIEW_BACK = fb::Color::html("#1e2332");
const fb::Color HEADER = fb::Color::html(CompendiumPage::HEADER_COLOR);

class CompendiumScreenshot : public HomePageTest {
  protected:
    void SetUp() override {
        HomePageTest::SetUp();
        SDL_Init(0);
    }
};

fb::Color dim(fb::Color c) {
    const float k = CompendiumListItem::LOCKED_DIM;
    return {c.r * k, c.g * k, c.b * k, c.a};
}

}  // namespace

// During a run the first unit is unlocked and the second is not: the second
// row is drawn dimmed, the first at full colour; the cost headers are drawn
// in their light blue and the first unit's view fills the detail area.
TEST_F(CompendiumScreenshot, LockedRowsAreDimmedAndTheDetailShowsTheFirstUnit) {
    auto items_mgr = ItemManager::instance();
    auto page =
        std::dynamic_pointer_cast<CompendiumPage>(Game::instance()->open_on_top(CompendiumPage::LAYOUT));
    ASSERT_TRUE(page);
    std::shared_ptr<CompendiumListItem> rows[2];
    int n = 0;
    for (const auto& c : page->list()->children())
        if (auto item = std::dynamic_pointer_cast<CompendiumListItem>(c); item && n < 2) rows[n++] = item;
    ASSERT_EQ(n, 2);
    auto unlocked =
        fb::Archive::deep_copy(items_mgr->battle_entity_all_dic.get(rows[0]->entity->id, nullptr));
    unlocked->un_lock = true;
    run->bing_all_dic.set(rows[0]->entity->id, unlocked);
    page->update_force_list();  // rebuilt with the run's unlocks
    step(2);

    fb::SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    canvas.render(fb::Viewport::of(*tree));
    ASSERT_TRUE(screenshot::save(canvas, "compendium_page.png"));

    n = 0;
    for (const auto& c : page->list()->children())
        if (auto item = std::dynamic_pointer_cast<CompendiumListItem>(c); item && n < 2) rows[n++] = item;
    ASSERT_EQ(n, 2);
    ASSERT_TRUE(rows[0]->is_unlocked);
    ASSERT_FALSE(rows[1]->is_unlocked);
    // a strip at the right end of each row, inside its border and clear of its texts
    auto strip = [](const CompendiumListItem& row) {
        const auto r = row.get_global_rect();
        return fb::Rect2{r.end().x - 16, r.position.y + 12, 8, r.size.y - 24};
    };
    const fb::Rect2 a = strip(*rows[0]), b = strip(*rows[1]);
    const int area = static_cast<int>(a.size.x * a.size.y);
    EXPECT_GT(screenshot::count_near(canvas, a, ITEM_BACK, 0.02f), area * 9 / 10);
    EXPECT_GT(screenshot::count_near(canvas, b, dim(ITEM_BACK), 0.02f), area * 9 / 10);
    EXPECT_EQ(screenshot::count_near(canvas, b, ITEM_BACK, 0.02f), 0);

    auto header =
        page->list()->get_node_as<fb::Control>("CostHeader" + std::to_string(rows[0]->entity->costs));
    ASSERT_TRUE(header);
    EXPECT_GT(screenshot::count_near(canvas, header->get_global_rect(), HEADER, 0.08f), 20);

    // the unit view's backing covers most of the detail area's width
    auto view = page->detail_view();
    ASSERT_TRUE(view);
    const auto d = page->detail()->get_global_rect();
    const fb::Rect2 row{d.position.x, d.position.y + 380, d.size.x, 1};
    EXPECT_GT(screenshot::count_near(canvas, row, VIEW_BACK, 0.02f), d.size.x * 0.8);
}
