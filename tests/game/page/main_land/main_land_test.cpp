#include <gtest/gtest.h>

#include "data/building/building_collection.h"
#include "engine/render/texture.h"
#include "global/ItemManager/ItemManager.h"
#include "global/tool_manager/tool_manager.h"
#include "page/hero/hero_fight_setting.h"
#include "page/info/binying_info_page.h"
#include "page/info/home_page_fixture.h"
#include "page/info/resource_building_info_page.h"
#include "page/main_land/main_land.h"
#include "page/main_land/main_land_building.h"

namespace ti = fb::test_input;

namespace {

class MainLandTest : public HomePageTest {
  protected:
    std::shared_ptr<MainLand> open() {
        Game::instance()->setScene(MainLand::LAYOUT);
        step();
        return find<MainLand>();
    }
    BuildingCollection& buildings() { return *run->building_collection; }
    static std::string picture_path(const std::shared_ptr<MainLandBuilding>& node) {
        auto pic = node ? node->get_node_as<fb::TextureRect>("Picture") : nullptr;
        return pic && pic->texture ? pic->texture->path() : std::string{};
    }
    static std::string bar(const std::shared_ptr<MainLand>& screen, int type) {
        return text(screen, MainLand::RESOURCE_FIELDS[static_cast<std::size_t>(type)]);
    }
};

TEST_F(MainLandTest, NewRunShowsBuildingsAndStartingResources) {
    auto items = ItemManager::instance();
    ASSERT_FALSE(items->role_all_dic.empty());
    ToolManager::instance()->load_new_game(items->role_all_dic.begin()->second);
    run = Game::instance()->game_main_data;
    ASSERT_TRUE(run);
    auto screen = open();
    ASSERT_TRUE(screen);

    auto farm = screen->building_node("Nongtian");
    ASSERT_TRUE(farm);
    EXPECT_EQ(text(farm, "Caption"), "农田LV0");
    EXPECT_EQ(picture_path(farm), buildings().foodBuilding->level_textures.front());
    EXPECT_EQ(text(screen->building_node("Stone"), "Caption"), "采石场LV1");
    EXPECT_EQ(text(screen->building_node("Wood"), "Caption"), "伐木场LV1");
    EXPECT_EQ(text(screen->building_node("Bingying"), "Caption"), "兵营LV1");
    EXPECT_EQ(text(screen->building_node("Magic"), "Caption"),
              "魔法塔LV" + std::to_string(buildings().magicTwoerBuilding->level()));

    EXPECT_EQ(bar(screen, MainLand::WOOD), std::to_string(run->get_wood()));
    EXPECT_EQ(bar(screen, MainLand::STONE), std::to_string(run->get_stone()));
    EXPECT_EQ(bar(screen, MainLand::FOOD), std::to_string(run->get_food()));
    EXPECT_EQ(bar(screen, MainLand::JIN), std::to_string(run->get_jin()));
    // every field follows its own notification
    run->set_iron_ingot(77);
    run->set_jin(5);
    EXPECT_EQ(bar(screen, MainLand::IRON_INGOT), "77");
    EXPECT_EQ(bar(screen, MainLand::JIN), "5");
    EXPECT_EQ(bar(screen, MainLand::IRON_ORE), std::to_string(run->get_iron_ore()));
}

TEST_F(MainLandTest, CaptionFontSizeKeepsItsLookAtAnyScale) {
    struct Case {
        float scale;
        int size;
    };
    for (auto c :
         {Case{1.0f, 34}, Case{0.5f, 68}, Case{2.0f, 17}, Case{-2.0f, 17}, Case{3.0f, 11}, Case{0.0f, 3400}})
        EXPECT_EQ(MainLandBuilding::caption_font_size(c.scale), c.size) << c.scale;
}

TEST_F(MainLandTest, FarmUpgradedOnItsPageRedrawsPageNodeAndBar) {
    give(500, 500);
    auto screen = open();
    ASSERT_TRUE(screen);
    auto farm = screen->building_node("Nongtian");
    ASSERT_TRUE(ti::click(farm));
    step();
    auto page = find<ResourceBuildingInfoPage>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->bu, buildings().foodBuilding);
    EXPECT_EQ(text(page, "Panel/Title"), "农田LV0");
    EXPECT_EQ(text(page, "Panel/Desc"), buildings().foodBuilding->get_desc());
    const auto& price = buildings().foodBuilding->up_level_cost[0];
    std::string cost = "(";
    for (const auto& [word, amount] : price) cost += word + ":" + std::to_string(amount) + "  ";
    EXPECT_EQ(text(page, "Panel/Cost"), cost + ")");
    const auto before_next = text(page, "Panel/NextDesc");
    const auto before_picture = picture_path(farm);

    ASSERT_TRUE(ti::click(page->get_node("Panel/UpButton")));
    EXPECT_EQ(toasts.back(), "升级成功");
    EXPECT_EQ(text(page, "Panel/Title"), "农田LV1");
    EXPECT_EQ(text(farm, "Caption"), "农田LV1");
    EXPECT_NE(text(page, "Panel/NextDesc"), before_next);
    EXPECT_EQ(text(page, "Panel/Desc"), buildings().foodBuilding->get_desc());
    EXPECT_EQ(picture_path(farm), buildings().foodBuilding->get_level_texture());
    EXPECT_NE(picture_path(farm), before_picture);
    EXPECT_EQ(bar(screen, MainLand::WOOD), std::to_string(run->get_wood()));
    EXPECT_EQ(bar(screen, MainLand::STONE), std::to_string(run->get_stone()));
    EXPECT_LT(run->get_wood(), 500);
}

TEST_F(MainLandTest, UpgradeToTheTopDisablesTheButtonAndARefusalChangesNothing) {
    auto screen = open();
    auto farm = buildings().foodBuilding;
    farm->set_level(farm->max_level - 1);
    ASSERT_TRUE(ti::click(screen->building_node("Nongtian")));
    step();
    auto page = find<ResourceBuildingInfoPage>();
    ASSERT_TRUE(page);
    auto up = page->get_node("Panel/UpButton");
    const auto caption = text(page, "Panel/UpButton");

    // short of the price: the building's toast, the page as it was
    ASSERT_TRUE(ti::click(up));
    EXPECT_EQ(toasts.back(), "材料不足");
    EXPECT_EQ(farm->level(), farm->max_level - 1);
    EXPECT_EQ(text(page, "Panel/UpButton"), caption);
    EXPECT_FALSE(disabled(page, "Panel/UpButton"));

    give(100000, 100000, 100000, 100000, 100000, 0);
    ASSERT_TRUE(ti::click(up));
    EXPECT_EQ(toasts.back(), "升级成功");
    EXPECT_EQ(text(page, "Panel/Title"), "农田LV" + std::to_string(farm->max_level));
    EXPECT_EQ(text(page, "Panel/UpButton"), "已满级");
    EXPECT_TRUE(disabled(page, "Panel/UpButton"));
    EXPECT_EQ(text(page, "Panel/Cost"), "(无)");
    EXPECT_EQ(text(page, "Panel/NextDesc"), "已达到最高等级");
    // a disabled button takes no press
    const auto n = toasts.size();
    ti::click(up);
    EXPECT_EQ(toasts.size(), n);

    // the backdrop closes the page; the screen stays
    ti::click_at(*tree, {10, 1070});
    step();
    EXPECT_FALSE(find<ResourceBuildingInfoPage>());
    EXPECT_TRUE(find<MainLand>());
}

TEST_F(MainLandTest, LeavingAndComingBackOpensOnePagePerPress) {
    auto events = EventManager::instance();
    const auto before = events->entries(EventManager::RESOURCE_BUILDING_INFO).size();
    open();
    EXPECT_EQ(events->entries(EventManager::RESOURCE_BUILDING_INFO).size(), before + 1);
    Game::instance()->setScene(MainLand::LAYOUT);  // leave and come back
    step();
    for (auto e : {EventManager::RESOURCE_BUILDING_INFO, EventManager::BINGYING_BUILDING_INFO,
                   EventManager::MAGIC_BUILDING_INFO, EventManager::JITAN_BUILDING_INFO,
                   EventManager::RESEARCH_BUILDING_INFO})
        EXPECT_EQ(events->entries(e).size(), before + 1) << e;
    auto screen = find<MainLand>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(ti::click(screen->building_node("Gold")));
    step();
    EXPECT_EQ(count<ResourceBuildingInfoPage>(), 1);
    EXPECT_EQ(find<ResourceBuildingInfoPage>()->bu, buildings().goldBuilding);
    ti::click_at(*tree, {10, 1070});  // the backdrop
    step();
    ASSERT_TRUE(ti::click(screen->building_node("Bingying")));
    step();
    EXPECT_EQ(count<BinyingInfoPage>(), 1);
    EXPECT_EQ(find<BinyingInfoPage>()->bu, buildings().bingyingBuilding);
}

TEST_F(MainLandTest, EveryBuildingPressSendsItsEventAndMissingPagesAreHarmless) {
    auto screen = open();
    ASSERT_TRUE(screen);
    struct Case {
        const char* node;
        int event;
    };
    for (auto c :
         {Case{"Stone", EventManager::RESOURCE_BUILDING_INFO},
          Case{"Shitang", EventManager::RESOURCE_BUILDING_INFO},
          Case{"Magic", EventManager::MAGIC_BUILDING_INFO}, Case{"Jitan", EventManager::JITAN_BUILDING_INFO},
          Case{"Research", EventManager::RESEARCH_BUILDING_INFO}}) {
        const int sent = bus->count(c.event);
        ASSERT_TRUE(ti::click(screen->building_node(c.node))) << c.node;
        EXPECT_EQ(bus->count(c.event), sent + 1) << c.node;
        step();
        // close whatever opened, so the next building is reachable
        for (auto& child : tree->root()->children())
            if (child != screen && !Game::is_persistent_root_name(child->name()) && child != bus)
                child->queue_free();
        step();
    }
    EXPECT_TRUE(find<MainLand>());
}

TEST_F(MainLandTest, AltarAndResearchKeepTheirLayoutAtEveryLevel) {
    auto screen = open();
    auto altar = screen->building_node("Jitan");
    auto research = screen->building_node("Research");
    ASSERT_TRUE(altar && research);
    const auto altar_caption = text(altar, "Caption");
    const auto altar_picture = picture_path(altar);
    const auto research_caption = text(research, "Caption");
    EXPECT_FALSE(altar_caption.empty());
    for (int level : {0, 3, 7}) {
        buildings().jitanBuilding->set_level(level);
        buildings().researchInstituteBuilding->set_level(level);
        EXPECT_EQ(text(altar, "Caption"), altar_caption);
        EXPECT_EQ(picture_path(altar), altar_picture);
        EXPECT_EQ(text(research, "Caption"), research_caption);
    }
    // the others follow the level at once
    buildings().bingyingBuilding->set_level(5);
    EXPECT_EQ(text(screen->building_node("Bingying"), "Caption"), "兵营LV5");
    EXPECT_EQ(picture_path(screen->building_node("Bingying")),
              buildings().bingyingBuilding->get_level_texture());
}

TEST_F(MainLandTest, CaptionCoversThePictureAndLetsPressesThrough) {
    auto screen = open();
    auto node = screen->building_node("Wood");
    auto caption = node->get_node_as<fb::Label>("Caption");
    auto picture = node->get_node_as<fb::TextureRect>("Picture");
    ASSERT_TRUE(caption && picture);
    EXPECT_EQ(caption->rect(), picture->rect());
    EXPECT_EQ(caption->mouse_filter(), fb::MouseFilter::Ignore);
    EXPECT_EQ(caption->font_size(), 34);
    // without a picture the caption takes a 100 x 100 box in the middle
    buildings().woodBuilding->level_textures.clear();
    buildings().woodBuilding->set_level(2);
    EXPECT_EQ(caption->size(), fb::Vector2(100, 100));
    EXPECT_EQ(caption->position(), (node->size() - fb::Vector2(100, 100)) * 0.5f);
}

TEST_F(MainLandTest, TheArmyPageOpensOnTopAndItsDepartureFreesTheScreen) {
    auto screen = open();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(ti::click(screen->get_node("HeroArmy")));
    step();
    auto army = find<HeroFightSetting>();
    ASSERT_TRUE(army);
    EXPECT_TRUE(find<MainLand>());
    army->departure.emit();
    step();
    EXPECT_FALSE(find<MainLand>());
    // its five registrations went with it: only the recorder's stay
    for (auto e : {EventManager::RESOURCE_BUILDING_INFO, EventManager::RESEARCH_BUILDING_INFO})
        EXPECT_EQ(EventManager::instance()->entries(e).size(), 1u);
}

}  // namespace
