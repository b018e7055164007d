#include <gtest/gtest.h>

#include "../../home/front_fixture.h"
#include "data/game_main_data/role_talent_data.h"
#include "data/talent/Talent.h"
#include "engine/app/app.h"
#include "page/hero/role_battle_show_item.h"
#include "page/hero/role_select_page.h"
#include "screenshot_pixels.h"

namespace {

class RolePageScreenshot : public FrontFixture {};

// The role page with two talent slots open, drawn by the software renderer:
// the portrait, the army rows with their counts, and each talent slot framed
// in its rarity colour.
TEST_F(RolePageScreenshot, PortraitArmyAndTalentFramesAreDrawn) {
    SDL_Init(0);
    auto items = ItemManager::instance();
    auto set = items->get_shared_talent_data();
    // one talent of rarity 0 and one of the highest rarity the table has
    int low = 0, high = 0, high_rarity = -1;
    for (auto& [id, t] : items->talent_all_dic) {
        if (t->rarity == 0 && !low) low = id;
        if (t->rarity > high_rarity) high = id, high_rarity = t->rarity;
    }
    ASSERT_TRUE(low && high_rarity > 0);
    set->unlocked_slots = 2;
    set->talent_ids = {low, high};
    set->locked = {false, true};
    game->talent_points = 42;
    auto page = open<RoleSelectPage>(RoleSelectPage::LAYOUT);
    step(2);
    fb::SoftwareCanvas canvas;
    ASSERT_TRUE(canvas.ok());
    canvas.render(fb::Viewport::of(*tree));
    ASSERT_TRUE(screenshot::save(canvas, "role_select_page.png"));

    // the portrait is a picture, not the frame's dark fill
    auto portrait = page->portrait()->get_global_rect();
    auto c = canvas.pixel(static_cast<int>(portrait.center().x), static_cast<int>(portrait.center().y));
    EXPECT_GT(c.r + c.g + c.b, 0.5f);
    // every army row shows its gold count
    ASSERT_GT(page->army_grid()->child_count(), 0u);
    for (auto& row : page->army_grid()->children()) {
        auto item = std::static_pointer_cast<RoleBattleShowItem>(row);
        EXPECT_GT(
            screenshot::count_near(canvas, item->num_label()->get_global_rect(), fb::Color::html("#ffd36a")),
            20);
    }
    // the slot frames take the colour of their talent's rarity
    const auto& slots = page->slot_views();
    for (int i = 0; i < 2; ++i) {
        const int rarity = items->talent_all_dic.get(set->talent_ids[static_cast<std::size_t>(i)])->rarity;
        auto r = slots[static_cast<std::size_t>(i)].panel->get_global_rect();
        fb::Rect2 top_edge{r.position, {r.size.x, 3}};
        EXPECT_GT(screenshot::count_near(canvas, top_edge, RoleSelectPage::rarity_color(rarity), 0.05f),
                  static_cast<int>(r.size.x))
            << i;
    }
    // the greyed slots are dimmer than the open one
    auto grey = slots[3].panel->get_global_rect();
    EXPECT_EQ(screenshot::count_near(canvas, {grey.position, {grey.size.x, 3}},
                                     RoleSelectPage::rarity_color(0), 0.02f),
              0);
}

}  // namespace
