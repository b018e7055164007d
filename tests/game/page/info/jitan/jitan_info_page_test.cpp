/*
 * Puts the altar page into a node tree, presses its controls and checks both what it shows and
 * what it changes in the run. The fixture swaps the role catalogue for three copies of one role
 * and gives role A a hero, but leaves opening the page to each test, so that the run can be
 * prepared first. Lookup helpers turn a missing node into a plain value instead of a null access.
 * The tests select, summon and revive, then compare labels, toasts and run counters, and one of
 * them also saves and loads to see that a summon persists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "data/building/building_collection.h"
#include "data/game_main_data/role.h"
#include "global/ItemManager/ItemManager.h"
#include "global/saveGame/save_game_manager.h"
#include "global/tool_manager/tool_manager.h"
#include "page/hero/role_battle_show_item.h"
#include "page/hero/role_treasure_show_item.h"
#include "page/info/home_page_fixture.h"
#include "page/info/jitan/jitan_info_page.h"

namespace ti = fb::test_input;

namespace {

// Three roles of the catalogue's first role's cards; "A" has a hero in the
// run at level 3, "B" and "C" none.
class JitanInfoPageTest : public HomePageTest {
  protected:
    // The base fixture goes first because run, used further down, belongs to it. The roles are
    // inserted as C, A, B, so the order A, B, C expected on the page cannot be plain insertion
    // order.
    void SetUp() override {
        HomePageTest::SetUp();
        auto items = ItemManager::instance();
        ASSERT_FALSE(items->role_all_dic.empty());
        // Has to be fetched before the catalogue is emptied. The shared pointer keeps the role
        // alive afterwards, and the tests take their expected values from it.
        base = items->role_all_dic.begin()->second;
        items->role_all_dic = {};
        for (const char* id : {"C", "A", "B"}) {
            // Each role is a deep copy of its own, so a test that edits the unlock lists of A or B
            // leaves base and the other roles as they were.
            auto role = fb::Archive::deep_copy(base);
            role->id = id;
            role->name = std::string("角色") + id;
            // id is a char pointer, so wrapping one side in std::string compares the characters
            // and not the addresses. B's empty description and C's zero treasure serve the checks
            // for the placeholder text and the empty treasure box.
            role->desc = id == std::string("B") ? "" : "描述";
            role->init_treasure = id == std::string("C") ? 0 : base->init_treasure;
            items->role_all_dic.set(id, role);
        }
        hero_a = ToolManager::instance()->load_hero_from_role(items->role_all_dic.get("A"));
        ASSERT_TRUE(hero_a);
        hero_a->level = 3;
        // Current and maximum energy differ on purpose: a bonus of 50 must turn 150 into 200 and
        // 100 into 150, so a summon that raised just one of them would be noticed.
        run->set_max_ep(150);
        run->set_ep(100);
    }
    void TearDown() override {
        // Gives up the fixture's reference first, so that it does not keep the page object alive
        // through the base teardown.
        page.reset();
        HomePageTest::TearDown();
    }
    // The building is handed over before the page joins the tree, and step() then lets a frame
    // pass before anything is read. Tests change the run ahead of this call, so the page opens on
    // their values.
    void open() {
        page = JitanInfoPage::make();
        page->set_property("bu", fb::Variant(run->building_collection->jitanBuilding));
        tree->root()->add_child(page);
        step();
    }
    // Rows are found by node name, which is the role id. An unknown id gives null.
    std::shared_ptr<fb::Control> row(const std::string& id) const {
        for (auto& r : page->rows())
            if (r->name() == id) return r;
        return nullptr;
    }
    std::vector<std::string> row_ids() const {
        std::vector<std::string> ids;
        for (auto& r : page->rows()) ids.push_back(r->name());
        return ids;
    }
    // A missing node counts as hidden, so a false result does not by itself prove that the path
    // exists.
    bool shown(const std::shared_ptr<fb::Node>& from, const std::string& path) const {
        auto n = from ? from->get_node_as<fb::CanvasItem>(path) : nullptr;
        return n && n->is_visible();
    }
    // The marker for a missing bar can never equal an expected text, so a wrong path fails the
    // comparison.
    std::string bar_text(const std::string& stat) const {
        auto bar = page->get_node_as<fb::ProgressBar>("Panel/Detail/Stats/" + stat + "/Bar");
        return bar ? bar->text : "<missing>";
    }
    double bar_max(const std::string& stat) const {
        auto bar = page->get_node_as<fb::ProgressBar>("Panel/Detail/Stats/" + stat + "/Bar");
        return bar ? bar->max_value() : -1;
    }
    // Counts living children and skips dead ones, so cards already freed by an earlier selection
    // do not inflate the number. A missing box gives 0.
    std::size_t items_in(const std::string& box) const {
        auto n = page->get_node("Panel/Detail/" + box);
        std::size_t count = 0;
        if (n)
            for (auto& c : n->children()) count += c->is_alive();
        return count;
    }

    std::shared_ptr<Role> base;
    std::shared_ptr<Hero> hero_a;
    std::shared_ptr<JitanInfoPage> page;
};

// A, the one role with a hero, leads the list and is selected on opening. B and C follow in id
// order although C was inserted before B.
TEST_F(JitanInfoPageTest, ListsRolesByHeroLevelAndSelectsTheBestHero) {
    run->hero_summon_num = 2;
    run->hero_resurrection_num = 1;
    open();
    EXPECT_EQ(text(page, "Panel/Title"), "祭坛LV1");
    EXPECT_EQ(text(page, "Panel/SummonCount"), "2");
    EXPECT_EQ(text(page, "Panel/ResurrectionCount"), "1");
    EXPECT_EQ(row_ids(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(text(row("A"), "Level"), "LV3");
    EXPECT_FALSE(shown(row("A"), "Lock"));
    EXPECT_EQ(text(row("B"), "Level"), "未解锁");
    EXPECT_TRUE(shown(row("B"), "Lock"));
    ASSERT_TRUE(page->selectBing);
    EXPECT_EQ(page->selectBing->id, "A");
    EXPECT_EQ(text(page, "Panel/Detail/Name"), "角色A");
    EXPECT_TRUE(shown(page, "Panel/Detail/LevelRow"));
    EXPECT_EQ(text(page, "Panel/Detail/LevelRow/Level"), "LV3");
    EXPECT_EQ(text(page, "Panel/Detail/LevelRow/ExpText"), "0/10");
    EXPECT_FALSE(shown(page, "Panel/Detail/Dead"));
    EXPECT_FALSE(shown(page, "Panel/Detail/Revive"));
    EXPECT_EQ(bar_text("Hp"), fb::fmt("%s/%s", hero_a->get_hp(), hero_a->max_hp));
    EXPECT_EQ(bar_max("HpGrowth"), 100);
    EXPECT_EQ(bar_max("MpGrowth"), 20);
    // the role's starting army, its cards and its treasure
    EXPECT_EQ(items_in("Army"), base->init_force.size());
    // The page lists the cards unlocked from the start together with those of each later level, so
    // the expected count is the starting list plus the size of every level's list.
    std::size_t units = base->init_unlock_force.size(), spells = base->init_unlock_spell.size();
    for (auto& [level, ids] : base->bing_can_unlock_force) units += ids.size();
    for (auto& [level, ids] : base->magic_can_unlock_spell) spells += ids.size();
    EXPECT_EQ(items_in("UnitsScroll/Units"), units);
    EXPECT_EQ(items_in("SpellsScroll/Spells"), spells);
    EXPECT_EQ(items_in("Treasure"), base->init_treasure != 0 ? 1u : 0u);
}

// Both lists of unlockable cards lay their cards out two to a row, whichever
// role is shown and whether a list needs its scroll bar or not.
TEST_F(JitanInfoPageTest, UnlockListsShowTwoCardsToARowAlsoAfterASelection) {
    auto items = ItemManager::instance();
    // "B" can unlock every spell: its list scrolls; "A"'s short list does not.
    auto b = items->role_all_dic.get("B");
    b->init_unlock_spell = items->spell1_all_dic.keys();
    b->magic_can_unlock_spell = {};
    auto a = items->role_all_dic.get("A");
    // Cuts A's list to at most two cards. The min keeps resize from growing a shorter list with
    // empty ids.
    a->init_unlock_spell.resize(std::min<std::size_t>(a->init_unlock_spell.size(), 2));
    a->magic_can_unlock_spell = {};
    ASSERT_GT(b->init_unlock_spell.size(), 12u);
    open();
    // Collects the distinct x positions of the living cards. Cards in one column share an x, so
    // the size of the set is the number of columns, however many rows there are.
    auto columns = [&](const char* list) {
        std::set<float> xs;
        if (auto n = page->get_node("Panel/Detail/" + std::string(list)))
            for (auto& c : n->children())
                if (auto card = std::dynamic_pointer_cast<fb::Control>(c); card && card->is_alive())
                    xs.insert(card->position().x);
        return xs.size();
    };
    // B comes up first, after A's short list and after C, so the layout is checked on each change
    // between a scrolling list and another one.
    for (const char* pick : {"B", "A", "B", "C", "B"}) {
        SCOPED_TRACE(pick);
        ASSERT_TRUE(ti::click(row(pick)));
        // Two frames pass before positions are read, which gives the rebuilt lists time to be laid
        // out.
        step(2);
        EXPECT_EQ(columns("UnitsScroll/Units"), 2u);
        // A may own fewer than two spells after the cut: with one card a single column is right,
        // and with none there is no column.
        EXPECT_EQ(columns("SpellsScroll/Spells"),
                  std::string(pick) == "A" ? std::min<std::size_t>(2, items_in("SpellsScroll/Spells")) : 2u);
    }
}

// Without a hero the page falls back to the role's own data: no level row, no revive button, and
// the plain hp number where a hero shows current and maximum, as in "80/100".
TEST_F(JitanInfoPageTest, RoleWithoutHeroShowsTheRoleItself) {
    open();
    ASSERT_TRUE(ti::click(row("B")));
    EXPECT_EQ(page->selectBing->id, "B");
    EXPECT_FALSE(shown(page, "Panel/Detail/LevelRow"));
    EXPECT_FALSE(shown(page, "Panel/Detail/Revive"));
    EXPECT_EQ(text(page, "Panel/Detail/Desc"), "暂无介绍");
    EXPECT_EQ(bar_text("Hp"), fb::fmt("%s", base->hp));
    EXPECT_EQ(bar_max("Hp"), 1000);
    EXPECT_EQ(bar_max("Mp"), 100);
    // no portrait file for this name: no portrait
    EXPECT_FALSE(shown(page, "Panel/Detail/PortraitBox/Portrait"));
    ASSERT_TRUE(ti::click(row("C")));
    EXPECT_EQ(items_in("Treasure"), 0u);
}

TEST_F(JitanInfoPageTest, SummonAddsAMissingHeroAndRaisesTheEnergy) {
    run->hero_summon_num = 1;
    open();
    ASSERT_TRUE(ti::click(page->get_node("Panel/Summon")));
    EXPECT_EQ(run->hero_summon_num, 0);
    EXPECT_EQ(run->hero_summon_ep_bonus, 50);
    EXPECT_EQ(run->get_max_ep(), 200);
    EXPECT_EQ(run->get_ep(), 150);
    auto barracks = run->play_map_point.get(ToolManager::BARRACKS_COORD);
    ASSERT_EQ(barracks.size(), 2u);
    // A's hero was in the barracks first and the new one is appended, so back() is the summoned
    // hero.
    auto summoned = barracks.back();
    // Either missing role is a valid result, so the later checks build their expected texts from
    // the summoned id.
    EXPECT_TRUE(summoned->id == "B" || summoned->id == "C");
    EXPECT_EQ(summoned->level, 1);
    EXPECT_EQ(toasts.back(), "成功召唤英雄：角色" + summoned->id);
    EXPECT_EQ(text(row(summoned->id), "Level"), "LV1");
    EXPECT_FALSE(shown(row(summoned->id), "Lock"));
    EXPECT_EQ(text(page, "Panel/SummonCount"), "0");
    EXPECT_EQ(page->selectBing->id, "A");  // stays on the hero shown before

    // a save after the summon loads back the new hero and the bonus
    page->queue_free();
    step();
    SaveGameManager::instance()->save_game();
    // Clears the current run so that the data read below must come from loading. The fixture's run
    // still holds the old object, so comparing the two pointers really shows that a new one was
    // made.
    Game::instance()->game_main_data = nullptr;
    ASSERT_TRUE(SaveGameManager::instance()->load_game());
    auto loaded = Game::instance()->game_main_data;
    ASSERT_TRUE(loaded && loaded != run);
    EXPECT_EQ(loaded->play_map_point.get(ToolManager::BARRACKS_COORD).size(), 2u);
    EXPECT_EQ(loaded->hero_summon_num, 0);
    EXPECT_EQ(loaded->hero_summon_ep_bonus, 50);
    EXPECT_EQ(loaded->get_max_ep(), 200);
}

// The item count is checked before the missing roles: with every role unlocked and no item the
// toast is about the item, and with 3 items it is about the heroes. Neither refusal spends an item
// or raises the energy.
TEST_F(JitanInfoPageTest, SummonRefusals) {
    // without an item, also when no role is missing
    for (const char* id : {"B", "C"})
        ToolManager::instance()->load_hero_from_role(ItemManager::instance()->role_all_dic.get(id));
    open();
    page->summon();
    EXPECT_EQ(toasts.back(), "道具不足！");
    run->hero_summon_num = 3;
    page->summon();
    EXPECT_EQ(toasts.back(), "已解锁全部英雄！");
    EXPECT_EQ(run->hero_summon_num, 3);
    EXPECT_EQ(run->get_max_ep(), 150);
}

TEST_F(JitanInfoPageTest, ReviveFillsTheDeadHeroAndSpendsOneItem) {
    // A dead hero is set up by hand: status 1 marks the death, and both bars are emptied so that
    // the refill can be seen.
    hero_a->status = 1;
    hero_a->set_hp(0);
    hero_a->set_mp(0);
    open();
    EXPECT_TRUE(shown(page, "Panel/Detail/Dead"));
    ASSERT_TRUE(shown(page, "Panel/Detail/Revive"));
    ASSERT_TRUE(ti::click(page->get_node("Panel/Detail/Revive")));
    EXPECT_EQ(toasts.back(), "道具不足！");
    EXPECT_EQ(hero_a->status, 1);

    // The run is changed behind the page's back and no refresh follows, so the press has to read
    // the item count at that moment.
    run->hero_resurrection_num = 1;
    ASSERT_TRUE(ti::click(page->get_node("Panel/Detail/Revive")));
    EXPECT_EQ(hero_a->status, 0);
    EXPECT_EQ(hero_a->get_hp(), hero_a->max_hp);
    EXPECT_EQ(hero_a->get_mp(), hero_a->max_mp);
    EXPECT_EQ(run->hero_resurrection_num, 0);
    EXPECT_EQ(page->selectBing->id, "A");
    EXPECT_FALSE(shown(page, "Panel/Detail/Dead"));
    EXPECT_FALSE(shown(page, "Panel/Detail/Revive"));
    // a living hero is not revived
    run->hero_resurrection_num = 1;
    // Called directly because the button is hidden for a living hero. The method has to refuse by
    // itself and keep the item.
    page->revive();
    EXPECT_EQ(toasts.back(), "还没死呢");
    EXPECT_EQ(run->hero_resurrection_num, 1);
}

TEST_F(JitanInfoPageTest, BackdropPressClosesThePage) {
    open();
    // The point near the corner lies beside the panel. The page is freed during the step, while
    // the fixture's pointer keeps the object readable for is_alive().
    ti::click_at(*tree, fb::Vector2{5, 5});
    step();
    EXPECT_FALSE(page->is_alive());
}

}  // namespace
