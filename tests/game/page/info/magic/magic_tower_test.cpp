/*
 * Exercises the magic tower page, where magic is turned into spell cards and spell levels. The
 * fixture builds a small tower with three spells, and the tests add heroes and stored magic before
 * opening the page, since both decide who pays. Prices are taken from the selected living hero
 * first and from the tower's store for the rest, and a price that the two cannot cover takes
 * nothing. Further tests cover the order of rows, holding the make button, the level caps, a tower
 * upgrade, shared or unknown spell ids, and a save and load.
 */
#include <gtest/gtest.h>

#include "data/battle/spell.h"
#include "data/building/building_collection.h"
#include "data/game_main_data/role.h"
#include "global/item/hero_select_item.h"
#include "global/saveGame/save_game_manager.h"
#include "global/tool_manager/tool_manager.h"
#include "page/hero/hold_repeat.h"
#include "page/info/home_page_fixture.h"
#include "page/info/magic/magic_item.h"
#include "page/info/magic/magic_tower.h"

namespace ti = fb::test_input;

namespace {

// A tower offering S1 at level 1 and S3 at level 2; S2 is unlocked in the
// run without the tower.
class MagicTowerTest : public HomePageTest {
  protected:
    // un_lock_id is indexed by tower level, so S3 stays locked while the tower is at level 1. S2
    // enters the run's dictionary before S1, which shows that the page puts the tower's spells
    // ahead of the others and does not repeat S1.
    void SetUp() override {
        HomePageTest::SetUp();
        tower = run->building_collection->magicTwoerBuilding;
        tower->un_lock_id[1] = {"S1"};
        tower->un_lock_id[2] = {"S3"};
        add_spell("S1", 3);
        add_spell("S2", 1);
        add_spell("S3", 5);
        run->unlock_spell1_dic.set("S2", 1);
        run->unlock_spell1_dic.set("S1", 1);
    }
    void TearDown() override {
        page.reset();
        HomePageTest::TearDown();
    }
    // The spell is stored in the run by shared pointer, so a test that changes the returned or
    // fetched object changes what the page reads.
    std::shared_ptr<Spell> add_spell(const std::string& id, int costs) {
        auto s = std::make_shared<Spell>();
        s->id = id;
        s->name = "法" + id;
        s->costs = costs;
        s->spell_img = "resource/spell/none.png";
        run->spell1_all_dic.set(id, s);
        return s;
    }
    // The maximum of 200 lies above every amount of magic the tests hand out. A dead hero can be
    // given any level and magic, which lets a test show that it is ignored.
    std::shared_ptr<Hero> add_hero(const std::string& id, int mp, int level = 1, bool alive = true) {
        auto h = make_hero(id, alive);
        h->level = level;
        h->max_mp = 200;
        h->set_mp(mp);
        // auto makes a copy of the list, so the longer list has to be written back with set() or
        // the hero would never reach the run.
        auto list = run->play_map_point.get(ToolManager::BARRACKS_COORD);
        list.push_back(h);
        run->play_map_point.set(ToolManager::BARRACKS_COORD, list);
        return h;
    }
    // The tower is set as a property before the page joins the tree, and one frame passes before
    // anything is read. Heroes and stored magic must be in place by then for the opening checks.
    void open() {
        page = MagicTower::make();
        page->set_property("magic", fb::Variant(tower));
        tree->root()->add_child(page);
        step();
    }
    // An index past the end gives null, and row_locked() then reports false. A false from it
    // therefore also covers a row that does not exist.
    std::shared_ptr<MagicItem> row(std::size_t i) const {
        auto rows = page->spell_rows();
        return i < rows.size() ? rows[i] : nullptr;
    }
    bool row_locked(std::size_t i) const {
        auto lock = row(i) ? row(i)->get_node_as<fb::CanvasItem>("Frame/Lock") : nullptr;
        return lock && lock->is_visible();
    }
    std::string detail(const std::string& name) const { return text(page, "Panel/Detail/" + name); }
    std::shared_ptr<fb::Control> make_button() const {
        return page->get_node_as<fb::Control>("Panel/Detail/Make");
    }
    // An id that was never made counts as 0 cards.
    int spell(const std::string& id) const { return run->my_spell_dic.get(id, 0); }

    std::shared_ptr<MagicTowerBuilding> tower;
    std::shared_ptr<MagicTower> page;
};

// The dead hero has the highest level and the most magic, so it would head the list if the page
// did not filter it out. h2 is added before h1, so the expected order has to come from the level.
TEST_F(MagicTowerTest, OpensWithTheTowerTheHeroesAndTheSpellsInTowerOrder) {
    add_hero("h2", 5, 1);
    auto best = add_hero("h1", 30, 3);
    add_hero("dead", 99, 9, false);
    tower->store_magic = 100;
    run->my_spell_dic.set("S1", 2);
    open();
    EXPECT_EQ(text(page, "Panel/Title"), "魔法塔LV1:每回合存储魔力+20");
    // rfind with position 0 can match at the very start alone, which makes this a prefix test. The
    // text after the prefix is left open.
    EXPECT_EQ(text(page, "Panel/NextUnlock").rfind("下一级解锁：每回合存储魔力+40", 0), 0u);
    EXPECT_EQ(text(page, "Panel/Cost"), "(石头:50  木头:50  )");
    EXPECT_EQ(text(page, "Panel/UpButton"), "升级");
    // living heroes, highest level first; the first is selected
    ASSERT_EQ(page->hero_items().size(), 2u);
    EXPECT_EQ(page->select_hero, best);
    EXPECT_TRUE(page->hero_items()[0]->border_shown());
    EXPECT_FALSE(page->hero_items()[1]->border_shown());
    // The first number is the selected hero's magic, the second the tower's store.
    EXPECT_EQ(text(page, "Panel/MagicLine"), "法术详情(剩余魔力：30+100)");

    // S1 and S3 come from the tower's levels 1 and 2, and S2 follows because it is unlocked in the
    // run alone.
    EXPECT_EQ(page->spell_ids(), (std::vector<std::string>{"S1", "S3", "S2"}));
    EXPECT_EQ(text(row(0), "Frame/Cost"), "3");
    EXPECT_EQ(text(row(0), "Frame/Name"), "法S1LV1");
    EXPECT_EQ(text(row(0), "Frame/Count"), "拥有(2)");
    EXPECT_EQ(text(row(1), "Frame/Count"), "拥有(0)");
    EXPECT_FALSE(row_locked(0));
    EXPECT_TRUE(row_locked(1));
    EXPECT_FALSE(row_locked(2));

    ASSERT_TRUE(page->select_spell);
    EXPECT_EQ(page->select_spell->id, "S1");
    EXPECT_EQ(detail("Name"), "法S1（已拥有2）");
    EXPECT_EQ(detail("Cost"), "费用：3");
    EXPECT_EQ(detail("Make"), "制造(12魔力)");
    // The level-up price covers the missing experience: 10 points at 12 magic each give 120.
    EXPECT_EQ(detail("LevelUp"), "升级(120魔力)");
    EXPECT_EQ(detail("Level"), "LV1");
    EXPECT_EQ(detail("ExpText"), "0/10");

    // another hero pays first once chosen
    ASSERT_TRUE(ti::click(page->hero_items()[1]));
    EXPECT_EQ(page->select_hero->id, "h2");
    EXPECT_FALSE(page->hero_items()[0]->border_shown());
    EXPECT_EQ(text(page, "Panel/MagicLine"), "法术详情(剩余魔力：5+100)");

    // a locked spell: both buttons disabled, a make attempt fails silently
    ASSERT_TRUE(ti::click(row(1)));
    EXPECT_EQ(page->select_spell->id, "S3");
    EXPECT_TRUE(disabled(page, "Panel/Detail/Make"));
    EXPECT_TRUE(disabled(page, "Panel/Detail/LevelUp"));
    EXPECT_FALSE(page->_try_create_spell());
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(spell("S3"), 0);
}

// With 30 on the hero and 100 in the store, a price of 12 leaves 18 on the hero. A price of 50
// takes 30 from the hero and 20 from the store. 130 empties both exactly, and 131 is one too many,
// so it is refused and both stay untouched.
TEST_F(MagicTowerTest, HeroPaysFirstThenTheTowerStore) {
    struct Case {
        int price, hero_after, store_after;
        bool paid;
    };
    for (const Case& c :
         {Case{12, 18, 100, true}, Case{50, 0, 80, true}, Case{130, 0, 0, true}, Case{131, 30, 100, false}}) {
        // Empties the map so that the hero of the previous case cannot be selected and pay in this
        // one.
        run->play_map_point = {};
        auto hero = add_hero("h1", 30);
        tower->store_magic = 100;
        toasts.clear();
        open();
        EXPECT_EQ(page->_consume_magic(c.price), c.paid) << c.price;
        EXPECT_EQ(hero->get_mp(), c.hero_after) << c.price;
        EXPECT_EQ(tower->store_magic, c.store_after) << c.price;
        EXPECT_EQ(toasts.empty(), c.paid) << c.price;
        if (!c.paid) {
            EXPECT_EQ(toasts.back(), "魔力不足");
        }
        // Frees the page before the next case opens its own, so two pages never share the tree.
        page->queue_free();
        step();
    }
}

// The dead hero's 50 magic must not be used. The store pays 12 of its 13, and the line shows a
// single number because there is no hero's share to add.
TEST_F(MagicTowerTest, WithoutALivingHeroTheStoreAlonePays) {
    add_hero("dead", 50, 1, false);
    tower->store_magic = 13;
    open();
    EXPECT_FALSE(page->select_hero);
    EXPECT_TRUE(page->hero_items().empty());
    EXPECT_EQ(text(page, "Panel/MagicLine"), "法术详情(剩余魔力：13)");
    ASSERT_TRUE(ti::click(make_button()));
    EXPECT_EQ(spell("S1"), 1);
    EXPECT_EQ(tower->store_magic, 1);
    EXPECT_EQ(text(page, "Panel/MagicLine"), "法术详情(剩余魔力：1)");
    EXPECT_EQ(detail("Name"), "法S1（已拥有1）");
    EXPECT_EQ(text(row(0), "Frame/Count"), "拥有(1)");
}

TEST_F(MagicTowerTest, HoldingMakeRepeatsUntilTheMagicRunsOut) {
    tower->store_magic = 36;  // three cards of 12
    open();
    auto button = make_button();
    const auto at = ti::center_of(*button);
    // Press and release are sent separately, so the button counts as held during the frames in
    // between.
    ti::press_at(*tree, at);
    EXPECT_EQ(spell("S1"), 1);  // at once
    int frames = 0;
    // The limit of 60 frames ends the loop if the repeat never comes, and the check below then
    // fails instead of the test hanging.
    while (spell("S1") < 2 && frames < 60) {
        step();
        ++frames;
    }
    // The first repeat is due after 0.35 seconds, which is 21 frames at 60 a second. The tolerance
    // of one and a half frames accepts 20 to 22.
    EXPECT_NEAR(frames / 60.0, 0.35, 1.5 / 60);
    frames = 0;
    while (spell("S1") < 3 && frames < 60) {
        step();
        ++frames;
    }
    // Later repeats come faster: 0.06 seconds is 3.6 frames, so 3 to 5 are accepted.
    EXPECT_NEAR(frames / 60.0, 0.06, 1.5 / 60);
    // The button stays down long after the store is empty. A single toast at the end shows that
    // the first failed attempt stops the repeating.
    step(30);
    ti::release_at(*tree, at);
    EXPECT_EQ(spell("S1"), 3);
    EXPECT_EQ(toast_count("魔力不足"), 1);
    EXPECT_FALSE(page->make_hold()->holding());
    EXPECT_EQ(tower->store_magic, 0);
}

// Pressing level-up buys the missing experience, and the level rises if the cap allows it. The
// huge store makes sure that no step fails for lack of magic.
TEST_F(MagicTowerTest, LevelUpChargesTheMissingExperienceAndStopsAtTheCaps) {
    tower->store_magic = 100000;
    auto s1 = run->spell1_all_dic.get("S1");
    open();
    ASSERT_TRUE(ti::click(page->get_node("Panel/Detail/LevelUp")));
    EXPECT_EQ(s1->level, 2);
    EXPECT_EQ(s1->now_exp, 0);
    EXPECT_EQ(tower->store_magic, 100000 - 120);
    EXPECT_EQ(detail("Level"), "LV2");
    EXPECT_EQ(text(row(0), "Frame/Name"), "法S1LV2");
    EXPECT_EQ(page->select_spell, s1);

    // at the run's cap (3) the experience is charged and the level stays
    s1->level = 3;
    s1->now_exp = 10;
    s1->max_exp = 90;
    // The test changed the spell directly, so the page must be told to read it again before its
    // labels and price are right.
    page->update_spell_info();
    ASSERT_TRUE(ti::click(page->get_node("Panel/Detail/LevelUp")));
    EXPECT_EQ(s1->level, 3);
    EXPECT_EQ(s1->now_exp, 90);
    // The experience went from 10 to 90, so 80 points were charged at 12 each, 960 in all, on top
    // of the first 120.
    EXPECT_EQ(tower->store_magic, 100000 - 120 - 12 * 80);
    EXPECT_EQ(detail("LevelUp"), "升级(0魔力)");
    const int before = tower->store_magic;
    ASSERT_TRUE(ti::click(page->get_node("Panel/Detail/LevelUp")));
    EXPECT_EQ(s1->level, 3);
    EXPECT_EQ(tower->store_magic, before);
    // once the cap rises the free level-up goes through
    run->buff->force_level_cap = 6;
    // The bar is already full, so nothing is missing and the price is 0. The level rises from 3 to
    // 4 and the experience starts again at 0.
    ASSERT_TRUE(ti::click(page->get_node("Panel/Detail/LevelUp")));
    EXPECT_EQ(s1->level, 4);
    EXPECT_EQ(s1->now_exp, 0);

    // at the top level: "已满级" and nothing paid
    s1->level = 10;
    s1->now_exp = 0;
    s1->max_exp = 1230;
    page->update_spell_info();
    EXPECT_EQ(detail("NextDesc"), "已满级");
    const int store = tower->store_magic;
    // The missing 1230 points would cost 14760, which the store could easily pay, so the refusal
    // comes from the top level and not from the price.
    ASSERT_TRUE(ti::click(page->get_node("Panel/Detail/LevelUp")));
    EXPECT_EQ(toasts.back(), "已满级");
    EXPECT_EQ(tower->store_magic, store);
    EXPECT_EQ(s1->level, 10);
}

// The upgrade refreshes the page while the locked S3 is selected. The same row must stay selected,
// and it turns from locked to usable because level 2 of the tower offers it.
TEST_F(MagicTowerTest, TowerUpgradeUnlocksItsSpellsAndKeepsTheSelectedRow) {
    give(10000, 10000);
    open();
    ASSERT_TRUE(ti::click(row(1)));
    EXPECT_EQ(page->select_spell->id, "S3");
    ASSERT_TRUE(ti::click(page->get_node("Panel/UpButton")));
    EXPECT_EQ(tower->level(), 2);
    EXPECT_EQ(toasts.back(), "升级成功");
    EXPECT_EQ(text(page, "Panel/Title"), "魔法塔LV2:每回合存储魔力+40");
    EXPECT_TRUE(run->unlock_spell1_dic.contains("S3"));
    EXPECT_FALSE(row_locked(1));
    EXPECT_EQ(page->select_spell->id, "S3");
    EXPECT_EQ(page->selectindex, 1);
    EXPECT_FALSE(disabled(page, "Panel/Detail/Make"));

    // Sets the level without going through an upgrade, so the page has to be refreshed by hand to
    // show the final state.
    tower->set_level(10);
    page->update_magic_tower();
    EXPECT_EQ(text(page, "Panel/NextUnlock"), "下一级解锁：无");
    EXPECT_EQ(text(page, "Panel/UpButton"), "已满级");
    EXPECT_TRUE(disabled(page, "Panel/UpButton"));
    EXPECT_FALSE(page->get_node_as<fb::CanvasItem>("Panel/Cost")->is_visible());
}

TEST_F(MagicTowerTest, EmptySpellListSelectsNothingAndTheButtonsDoNothing) {
    // Eleven empty lists keep the indexes 0 to 10 valid, so a lookup by tower level finds an empty
    // list and does not run off the end.
    tower->un_lock_id.assign(11, {});
    run->unlock_spell1_dic = {};
    tower->store_magic = 100;
    open();
    EXPECT_TRUE(page->spell_rows().empty());
    EXPECT_FALSE(page->select_spell);
    EXPECT_FALSE(page->_try_create_spell());
    page->up_spell_level();
    EXPECT_TRUE(toasts.empty());
    EXPECT_EQ(tower->store_magic, 100);
}

TEST_F(MagicTowerTest, ASummonedRolesSharedSpellsShowOnceAndAnIdWithoutACardIsLeftOut) {
    // The summoned role's tower lists repeat S1 and S3 and name S9, which no card has.
    auto role = std::make_shared<Role>();
    role->id = "900005";
    role->name = "召唤者";
    role->hp = 100;
    role->magic_can_unlock_spell.set(1, {"S1", "S9"});
    role->magic_can_unlock_spell.set(2, {"S3"});
    role->magic_can_unlock_spell.set(4, {"S2"});
    ASSERT_TRUE(ToolManager::instance()->load_hero_from_role(role));
    // Loading the role appends its lists to the tower's, and the repeated S1 stays in the raw
    // data. The page drops repeats when it collects the ids.
    ASSERT_EQ(tower->un_lock_id[1], (std::vector<std::string>{"S1", "S1", "S9"}));
    open();
    // S9 is still among the collected ids but gets no row, so positions in this list and row
    // numbers differ from S9 on.
    EXPECT_EQ(page->spell_ids(), (std::vector<std::string>{"S1", "S9", "S3", "S2"}));
    ASSERT_EQ(page->spell_rows().size(), 3u) << "one row per spell, none for S9";
    for (std::size_t i = 0; i < 3; ++i) {
        // Indexes run on without a gap after the left-out id. If they followed the id list, S3
        // would carry 2 and a click would select the wrong row.
        EXPECT_EQ(row(i)->index, static_cast<int>(i));
        EXPECT_EQ(row(i)->spell->id, (std::vector<std::string>{"S1", "S3", "S2"})[i]);
    }
    // the rows after the left-out id select their own spell
    ASSERT_TRUE(ti::click(row(2)));
    EXPECT_EQ(page->select_spell->id, "S2");
    EXPECT_EQ(page->selectindex, 2);
}

TEST_F(MagicTowerTest, MadeCardsAndPaidMagicLoadBackFromTheSave) {
    auto hero = add_hero("h1", 5);
    tower->store_magic = 40;
    open();
    // A card costs 12: the hero gives its 5 and the store the other 7, which leaves 0 and 33 for
    // the checks after loading.
    ASSERT_TRUE(ti::click(make_button()));
    ti::click_at(*tree, fb::Vector2{10, 10});
    step();
    EXPECT_FALSE(page->is_alive());
    SaveGameManager::instance()->save_game();
    // The run is cleared so that the values below can come from the save alone.
    Game::instance()->game_main_data = nullptr;
    ASSERT_TRUE(SaveGameManager::instance()->load_game());
    auto loaded = Game::instance()->game_main_data;
    ASSERT_TRUE(loaded && loaded != run);
    EXPECT_EQ(loaded->my_spell_dic.get("S1", 0), 1);
    EXPECT_EQ(loaded->building_collection->magicTwoerBuilding->store_magic, 33);
    auto heroes = loaded->play_map_point.get(ToolManager::BARRACKS_COORD);
    ASSERT_EQ(heroes.size(), 1u);
    EXPECT_EQ(heroes[0]->get_mp(), 0);
}

}  // namespace
