/*
 * Tests the information popup, which picks a view by the class of the object given to it: unit,
 * spell, treasure, place or plain text, and none for a hero or null. open() adds the popup by its
 * layout path and then sets the object, and the tests read the view's widgets by name. Meanwhile
 * the fixture gathers error log lines, and TearDown fails a test if one of them mentions the
 * layouts of these pages.
 */
#include <gtest/gtest.h>

#include "data/InfoShow.h"
#include "data/Treasure/treasure.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/map/map_entity.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "global/ItemManager/ItemManager.h"
#include "page/info/force_info_item.h"
#include "page/info/home_page_fixture.h"
#include "page/info/info_item.h"
#include "page/info/info_page.h"
#include "page/info/map_info_item.h"
#include "page/info/spell_info_item.h"
#include "page/info/treasure_info_item.h"

namespace ti = fb::test_input;

namespace {

class InfoPageTest : public HomePageTest {
  protected:
    void SetUp() override {
        HomePageTest::SetUp();
        // The listener captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed. It is added after the base SetUp and keeps error lines alone.
        log_id = fb::log::add_listener([this](fb::log::Level level, const std::string& line) {
            if (level == fb::log::Level::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        fb::log::remove_listener(log_id);
        // every view's layout loads cleanly as its own class
        for (const auto& line : errors) EXPECT_EQ(line.find("page/info/"), std::string::npos) << line;
        HomePageTest::TearDown();
    }
    // Opened the way the battle and the list widgets do: by layout path,
    // the object handed over after the popup is added.
    std::shared_ptr<InfoPage> open(const std::shared_ptr<fb::Object>& object) {
        auto node = Game::instance()->open_on_top(InfoPage::LAYOUT);
        // A popup that could not be opened comes back as null. Otherwise step() runs a frame with
        // the object set before the view is read.
        if (node) node->set_property("object", fb::Variant(object));
        step();
        return std::dynamic_pointer_cast<InfoPage>(node);
    }
    // False when the view has no Picture node as well as when the node has no texture.
    static bool has_picture(const std::shared_ptr<fb::Node>& view) {
        auto pic = view->get_node_as<fb::TextureRect>("Picture");
        return pic && pic->texture;
    }

    int log_id = -1;
    std::vector<std::string> errors;
};

// Attack and life have their own fields in the view, so the text is cut after the second "，". With
// fewer clauses nothing is left, and an empty third clause stays: "攻击3，生命5，，尾" gives "，尾".
TEST_F(InfoPageTest, UnitDescriptionDropsItsFirstTwoClauses) {
    struct Case {
        const char* desc;
        const char* shown;
    };
    for (auto c :
         {Case{"攻击3，生命5，冲锋，死亡时召唤", "冲锋，死亡时召唤"}, Case{"攻击3，生命5，嘲讽", "嘲讽"},
          Case{"攻击3，生命5", ""}, Case{"攻击3", ""}, Case{"", ""}, Case{"攻击3，生命5，，尾", "，尾"}})
        EXPECT_EQ(ForceInfoItem::trimmed_desc(c.desc), c.shown) << c.desc;
}

TEST_F(InfoPageTest, UnitViewShowsTheBaseValuesOfItsLevelFromACopy) {
    auto items = ItemManager::instance();
    std::shared_ptr<Force> unit;
    for (const auto& [id, u] : items->battle_entity_all_dic) {
        if (u && u->has_tables()) {
            // A copy, since the test goes on to change the unit and the catalogue is shared.
            unit = fb::Archive::deep_copy(u);
            break;
        }
    }
    ASSERT_TRUE(unit);
    unit->init_attribute();
    // Read right after init_attribute() and before the fields are altered, so these are the values
    // the view must show.
    const int base_hp = unit->get_hp();
    const int base_ack = unit->get_ack();
    unit->set_hp(1);  // wounded in a battle
    unit->set_ack(base_ack + 7);
    unit->entry = {};
    // The names are shown with a space after each; the numbers are not shown.
    unit->entry.set("冲锋", 1);
    unit->entry.set("嘲讽", 2);

    auto popup = open(unit);
    ASSERT_TRUE(popup);
    auto view = std::dynamic_pointer_cast<ForceInfoItem>(popup->view());
    ASSERT_TRUE(view);
    EXPECT_EQ(text(view, "Name"), unit->name);
    EXPECT_EQ(text(view, "Level"), "LV" + std::to_string(unit->level));
    EXPECT_EQ(text(view, "Hp"), std::to_string(base_hp));
    EXPECT_EQ(text(view, "Ack"), std::to_string(base_ack));
    EXPECT_EQ(text(view, "Cost"), std::to_string(unit->costs));
    EXPECT_EQ(text(view, "Entries"), "冲锋 嘲讽 ");
    EXPECT_EQ(text(view, "Desc"), ForceInfoItem::trimmed_desc(unit->get_desc()));
    EXPECT_EQ(has_picture(view), fb::textures::exists(unit->back_img));
    // the unit passed in is left as it was
    EXPECT_EQ(unit->get_hp(), 1);
    EXPECT_EQ(unit->get_ack(), base_ack + 7);

    unit->entry = {};
    // The first popup is still open. open() returns the new one directly, so the older one does
    // not get in the way.
    auto plain = open(unit);
    EXPECT_EQ(text(plain->view(), "Entries"), "");
}

TEST_F(InfoPageTest, SpellAndTreasureViewsWithAndWithoutPictures) {
    auto items = ItemManager::instance();
    ASSERT_FALSE(items->spell1_all_dic.empty());
    ASSERT_FALSE(items->treasure_all_dic.empty());
    auto spell = fb::Archive::deep_copy(items->spell1_all_dic.begin()->second);
    auto treasure = fb::Archive::deep_copy(items->treasure_all_dic.begin()->second);
    // Set to 2 so that the shown level cannot be a fixed LV1.
    treasure->level = 2;

    auto spell_view = open(spell)->view();
    ASSERT_TRUE(std::dynamic_pointer_cast<SpellInfoItem>(spell_view));
    EXPECT_EQ(text(spell_view, "Name"), spell->name);
    EXPECT_EQ(text(spell_view, "Level"), "LV" + std::to_string(spell->level));
    EXPECT_EQ(text(spell_view, "Desc"), spell->get_desc());
    EXPECT_EQ(text(spell_view, "Cost"), std::to_string(spell->costs));
    EXPECT_TRUE(has_picture(spell_view));

    auto treasure_view = open(treasure)->view();
    ASSERT_TRUE(std::dynamic_pointer_cast<TreasureInfoItem>(treasure_view));
    EXPECT_EQ(text(treasure_view, "Name"), treasure->name);
    EXPECT_EQ(text(treasure_view, "Level"), "LV2");
    EXPECT_EQ(text(treasure_view, "Desc"), treasure->get_desc());
    EXPECT_TRUE(has_picture(treasure_view));

    // The paths name no existing image. The view must then leave the picture empty and still fill
    // in its texts.
    spell->spell_img = "resource/spell/没有这张图.jpg";
    treasure->treasure_img = "resource/baowu/没有这张图.png";
    auto bare_spell = open(spell)->view();
    EXPECT_FALSE(has_picture(bare_spell));
    EXPECT_EQ(text(bare_spell, "Desc"), spell->get_desc());
    auto bare_treasure = open(treasure)->view();
    EXPECT_FALSE(has_picture(bare_treasure));
    EXPECT_EQ(text(bare_treasure, "Name"), treasure->name);
}

TEST_F(InfoPageTest, PlaceAndTextViews) {
    auto place = std::make_shared<MapEntity>();
    place->address_name = "荒野";
    place->address_desc = "一片荒地";
    auto view = open(place)->view();
    ASSERT_TRUE(std::dynamic_pointer_cast<MapInfoItem>(view));
    EXPECT_EQ(text(view, "Name"), "荒野");
    EXPECT_EQ(text(view, "Desc"), "一片荒地");

    auto info = std::make_shared<InfoShow>("规则", "每回合结算");
    auto text_view = open(info)->view();
    ASSERT_TRUE(std::dynamic_pointer_cast<InfoItem>(text_view));
    EXPECT_EQ(text(text_view, "Name"), "规则");
    EXPECT_EQ(text(text_view, "Desc"), "每回合结算");
}

TEST_F(InfoPageTest, AnythingElseGivesABackdropThatCloses) {
    // A hero has no view of its own and a null pointer has no class at all; both still give a
    // popup. The explicit pointer type lets the two stand in one list.
    for (auto object : {std::shared_ptr<fb::Object>(make_hero("h")), std::shared_ptr<fb::Object>()}) {
        auto popup = open(object);
        ASSERT_TRUE(popup);
        EXPECT_FALSE(popup->view());
        ti::click_at(*tree, {960, 540});  // the middle: no view there, only the backdrop
        step();
        EXPECT_FALSE(find<InfoPage>());
    }
    // a press on a view does not close the popup
    auto popup = open(std::make_shared<InfoShow>("a", "b"));
    // The click lands on the view, and the step gives an unwanted closing time to take effect
    // before the search.
    ASSERT_TRUE(ti::click(popup->view()));
    step();
    EXPECT_TRUE(find<InfoPage>());
}

}  // namespace
