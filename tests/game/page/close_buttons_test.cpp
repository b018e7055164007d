#include <gtest/gtest.h>

#include "main_page_fixture.h"
#include "page/compendium/compendium_page.h"
#include "page/hero/hero_fight_setting.h"
#include "page/hero/hero_info.h"
#include "page/info/jitan/jitan_info_page.h"
#include "page/info/magic/magic_tower.h"

namespace {

// The full-screen pages whose backdrop is a thin margin also close by the
// "×" in their panel's corner.
TEST_F(MainPageTest, CornerCrossClosesTheFullScreenPages) {
    open();
    for (const char* layout : {HeroFightSetting::LAYOUT, HeroInfo::LAYOUT, JitanInfoPage::LAYOUT,
                               MagicTower::LAYOUT, CompendiumPage::LAYOUT}) {
        auto p = game->open_on_top(layout);
        ASSERT_TRUE(p) << layout;
        step(2);
        ASSERT_TRUE(fb::test_input::click(p->get_node("Panel/Close"))) << layout;
        step(2);
        EXPECT_TRUE(!p->is_inside_tree() || p->is_queued_for_deletion()) << layout;
    }
    EXPECT_TRUE(page->is_inside_tree());
}

}  // namespace
