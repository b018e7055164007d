/*
 * Drives the role selection page through simulated clicks and direct calls, then compares its
 * widgets, the game state and the progress save. The fixture keeps the open page in `page`, while
 * the catalogue comes from ItemManager and the talent points from `game`. Talent slots live in one
 * shared RoleTalentData that both the page and the tests change, so a test either prepares it
 * before open_page() or calls _update_talent_view() afterwards. Purchases are followed from the
 * price text through refusal toast and payment to the redrawn widgets and the saved data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../home/front_fixture.h"
#include "data/Treasure/treasure.h"
#include "data/battle/force.h"
#include "data/game_main_data/game_save_data.h"
#include "data/game_main_data/role.h"
#include "data/game_main_data/role_talent_data.h"
#include "data/talent/Talent.h"
#include "engine/input/test_input.h"
#include "global/message/message_box.h"
#include "global/saveGame/save_game_manager.h"
#include "page/hero/difficulty_select_page.h"
#include "page/hero/role_battle_show_item.h"
#include "page/hero/role_select_page.h"
#include "page/hero/role_treasure_show_item.h"
#include "page/info/info_page.h"

namespace ti = fb::test_input;

namespace {

// Catalogue changes made through items() reach the page, because both work on the same ItemManager
// instance.
class RolePageTest : public FrontFixture {
  protected:
    // The test's reference is dropped first, since gtest destroys the fixture's members after
    // TearDown and the page would otherwise outlive what the base class takes down.
    void TearDown() override {
        page.reset();
        FrontFixture::TearDown();
    }
    void open_page() { page = open<RoleSelectPage>(RoleSelectPage::LAYOUT); }
    std::shared_ptr<ItemManager> items() const { return ItemManager::instance(); }
    std::shared_ptr<RoleTalentData> talents() const { return items()->get_shared_talent_data(); }
    // Opens `slots` slots with the first talent of the table in each.
    void give_slots(int slots, std::vector<bool> locks = {}) {
        // The set is changed in place through the shared pointer, so a page that is already open
        // has to be refreshed afterwards. The talent table must not be empty, because its first
        // key is read without a check.
        auto set = talents();
        set->unlocked_slots = slots;
        set->talent_ids.assign(static_cast<std::size_t>(slots), items()->talent_all_dic.begin()->first);
        // Short lock lists are filled up with false: {true} with 4 slots becomes {true, false,
        // false, false}. A list longer than `slots` is cut.
        locks.resize(static_cast<std::size_t>(slots), false);
        set->locked = locks;
    }
    // The progress save as it is on disk.
    static std::shared_ptr<GameSaveData> progress_on_disk() {
        // The error text is dropped here; the callers assert on the returned pointer instead.
        std::string err;
        return SaveGameManager::read_game_save_data(&err);
    }
    // Gives null when the child is of another class. `i` must be below the child count, which the
    // looping tests assert first.
    std::shared_ptr<RoleBattleShowItem> card_row(const std::shared_ptr<fb::Container>& grid, std::size_t i) {
        return std::dynamic_pointer_cast<RoleBattleShowItem>(grid->child(i));
    }

    std::shared_ptr<RoleSelectPage> page;
};

TEST_F(RolePageTest, ShowsTheFirstRoleWithItsArmyTreasureAndUnlockableCards) {
    open_page();
    auto role = items()->role_all_dic.begin()->second;
    EXPECT_EQ(page->id_arr.size(), items()->role_all_dic.size());
    EXPECT_EQ(page->index, 0);
    EXPECT_EQ(page->role, role);
    EXPECT_EQ(page->name_label()->text(), role->name);
    EXPECT_EQ(page->stat_value(0)->text(), std::to_string(role->hp));
    EXPECT_EQ(page->stat_bar(3)->value(), role->mp_growth);
    EXPECT_TRUE(page->desc_label()->is_visible());
    // the portrait fits 150 x 210 with its aspect, curved at 12
    ASSERT_TRUE(page->portrait_frame()->is_visible());
    // Fitting with the aspect kept makes one side touch its limit while the other may fall short,
    // so either match is enough. A square picture, for example, would be 150 x 150.
    auto fitted = page->portrait()->size();
    EXPECT_TRUE(std::abs(fitted.x - 150.0f) < 0.5f || std::abs(fitted.y - 210.0f) < 0.5f);
    EXPECT_FLOAT_EQ(page->portrait()->corner_radius, 12.0f);

    // Asserted, not just expected, as the loop below indexes the rows by the role's list.
    // init_force_num runs parallel to init_force.
    ASSERT_EQ(page->army_grid()->child_count(), role->init_force.size());
    for (std::size_t i = 0; i < role->init_force.size(); ++i) {
        auto row = card_row(page->army_grid(), i);
        EXPECT_EQ(row->battle->id, role->init_force[i]);
        EXPECT_EQ(row->num, role->init_force_num[i]);
        EXPECT_EQ(row->num_label()->text(), "X" + std::to_string(role->init_force_num[i]));
        EXPECT_TRUE(row->compact);
        // a copy: the catalogue card keeps no picture paths of the page's
        EXPECT_NE(row->battle, items()->battle_entity_all_dic.get(role->init_force[i]));
    }
    ASSERT_TRUE(page->treasure_frame()->is_visible());
    ASSERT_EQ(page->treasure_box()->child_count(), 1u);
    auto treasure = std::dynamic_pointer_cast<RoleTreasureShowItem>(page->treasure_box()->child(0));
    EXPECT_EQ(treasure->treasure->id, role->init_treasure);
    EXPECT_EQ(treasure->level_label()->text(), "LV1");

    // open cards first with the unlocked icon, then every level's in row order
    std::vector<std::pair<std::string, bool>> expected;
    for (auto& id : role->init_unlock_force) expected.emplace_back(id, true);
    for (auto& [level, ids] : role->bing_can_unlock_force)
        for (auto& id : ids) expected.emplace_back(id, false);
    ASSERT_EQ(page->force_grid()->child_count(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        auto row = card_row(page->force_grid(), i);
        EXPECT_EQ(row->battle->id, expected[i].first) << i;
        EXPECT_EQ(row->unlock, expected[i].second) << i;
        // These rows list cards the role can get rather than cards it starts with, so they carry
        // no count, unlike the army rows above.
        EXPECT_EQ(row->num, 0);
    }
    // Spells are counted the same way: those open from the start plus those of all levels.
    std::size_t spells = role->init_unlock_spell.size();
    for (auto& [level, ids] : role->magic_can_unlock_spell) spells += ids.size();
    EXPECT_EQ(page->spell_grid()->child_count(), spells);
    EXPECT_TRUE(card_row(page->spell_grid(), 0)->battle->is_spell());
}

TEST_F(RolePageTest, ARoleWithoutTreasureDescriptionOrUnlocksHidesThoseParts) {
    // Fields other than id, name and hp keep their defaults, so the page meets an empty treasure,
    // description, portrait and card lists. The role goes into the table before the page opens,
    // because id_arr is the page's own list of ids.
    auto bare = std::make_shared<Role>();
    bare->id = "100009";
    bare->name = "无名之人";
    bare->hp = 10;
    items()->role_all_dic.set(bare->id, bare);
    open_page();
    page->press_left();  // the last role
    EXPECT_EQ(page->role, bare);
    EXPECT_FALSE(page->treasure_frame()->is_visible());
    EXPECT_FALSE(page->desc_label()->is_visible());
    EXPECT_FALSE(page->portrait_frame()->is_visible());
    EXPECT_EQ(page->army_grid()->child_count(), 0u);
    EXPECT_EQ(page->force_grid()->child_count(), 0u);
    EXPECT_EQ(page->spell_grid()->child_count(), 0u);
}

TEST_F(RolePageTest, ArrowsWrapAroundTheRoleTable) {
    open_page();
    const int n = static_cast<int>(page->id_arr.size());
    // With a single role n - 1 is 0, and the wrap to the end could not be told from standing
    // still.
    ASSERT_GE(n, 2);
    EXPECT_TRUE(ti::click(page->left_arrow()));
    EXPECT_EQ(page->index, n - 1);
    EXPECT_EQ(page->role->id, page->id_arr.back());
    EXPECT_EQ(page->name_label()->text(), page->role->name);
    EXPECT_TRUE(ti::click(page->right_arrow()));
    EXPECT_EQ(page->index, 0);
    // n presses from index 0 make a full circle, passing the end of the table once.
    for (int i = 0; i < n; ++i) page->press_right();
    EXPECT_EQ(page->index, 0);

    // one role: both arrows keep showing it
    auto only = items()->role_all_dic.begin()->second;
    // `only` holds its own reference, so the role survives the clearing of the table.
    items()->role_all_dic.clear();
    items()->role_all_dic.set(only->id, only);
    // The page in place was built from the full table, so it is removed and a new one opened.
    // step() lets the queued removal happen first.
    page->queue_free();
    step();
    open_page();
    page->press_left();
    EXPECT_EQ(page->role, only);
    page->press_right();
    EXPECT_EQ(page->role, only);
}

TEST_F(RolePageTest, AnotherRoleShowsItsCardListsFromTheTop) {
    open_page();
    ASSERT_GE(page->id_arr.size(), 2u);
    // Raw pointers are enough because `page` holds the tree. The test counts on the same scroll
    // containers staying in use when the role changes.
    std::vector<fb::ScrollContainer*> scrolls;
    for (const auto& grid : {page->army_grid(), page->force_grid(), page->spell_grid()})
        scrolls.push_back(dynamic_cast<fb::ScrollContainer*>(grid->parent()));
    for (auto* scroll : scrolls) ASSERT_TRUE(scroll);
    // Right goes from the first role to the second and left goes back, so both handlers are
    // checked with lists that were scrolled beforehand.
    for (void (RoleSelectPage::*arrow)() : {&RoleSelectPage::press_right, &RoleSelectPage::press_left}) {
        int scrolled = 0;
        for (auto* scroll : scrolls) {
            // The value is far beyond the end of a list and is expected to be limited to it. A
            // list that fits its view stays at 0, which is why the scrolled lists are counted.
            scroll->set_scroll_vertical(10000);
            step();
            scrolled += scroll->scroll_vertical() > 0;
        }
        // If no list had moved, the zero check after the arrow would pass without proving
        // anything.
        ASSERT_GT(scrolled, 0) << "no list of the first role is long enough to scroll";
        (page.get()->*arrow)();
        step();
        for (auto* scroll : scrolls) EXPECT_EQ(scroll->scroll_vertical(), 0);
    }
}

// The confirm button buys on a locked role and goes on with an unlocked one. Two separate presses
// are therefore needed to get from a locked role to the difficulty page.
TEST_F(RolePageTest, ALockedRoleIsUnlockedForOnePointAndThenLeadsToDifficulty) {
    open_page();
    // the default role is never locked
    EXPECT_FALSE(page->lock_label()->is_visible());
    EXPECT_EQ(page->confirm_button()->text(), "确认选择");
    page->press_right();
    const std::string id = page->role->id;
    // The rest of the test needs a locked role, so the default id is ruled out for the second one.
    ASSERT_NE(id, ItemManager::DEFAULT_UNLOCKED_ROLE_ID);
    EXPECT_TRUE(page->lock_label()->is_visible());
    EXPECT_EQ(page->lock_label()->text(), "未解锁 · 需 1 天赋点永久解锁");
    EXPECT_EQ(page->confirm_button()->text(), "解锁(1)");

    // without points: refused, nothing changes
    EXPECT_TRUE(ti::click(page->confirm_button()));
    // Comparing the whole list shows that the refusal gave one toast and that nothing was
    // announced before it.
    EXPECT_EQ(toasts, std::vector<std::string>{"天赋点不足"});
    EXPECT_FALSE(items()->is_role_unlocked(id));
    EXPECT_TRUE(page->lock_label()->is_visible());

    // With 2 points and a price of 1 the expected rest is 1, which tells a payment from a reset to
    // zero.
    game->talent_points = 2;
    EXPECT_TRUE(ti::click(page->confirm_button()));
    EXPECT_EQ(game->talent_points, 1);
    EXPECT_TRUE(items()->is_role_unlocked(id));
    EXPECT_FALSE(page->lock_label()->is_visible());
    EXPECT_EQ(page->confirm_button()->text(), "确认选择");
    EXPECT_EQ(page->points_label()->text(), "天赋点：1");
    // The press that buys must not also open the next page.
    EXPECT_TRUE(page->is_alive());
    EXPECT_FALSE(find<DifficultySelectPage>());
    // Reading the file back proves that the purchase was written at once; a change in memory alone
    // would not pass. The default role is not in the saved list, being open without an entry.
    auto saved = progress_on_disk();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->unlocked_role_ids, std::vector<std::string>{id});
    EXPECT_EQ(saved->talent_points, 1);

    EXPECT_TRUE(ti::click(page->confirm_button()));
    step();
    auto next = find<DifficultySelectPage>();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->role->id, id);
    EXPECT_FALSE(page->is_alive());
}

// The price is 3 per open slot, tripled for each locked one. Four slots with two locks cost 4 x 3
// = 12, then 12 x 3 x 3 = 108; four locks give 12 x 81 = 972.
TEST_F(RolePageTest, RerollPricesFollowSlotsAndLocks) {
    struct Case {
        int slots;
        std::vector<bool> locks;
        int cost;
    };
    const Case cases[] = {{1, {}, 3},
                          {4, {}, 12},
                          {4, {true}, 36},
                          {4, {true, false, true}, 108},
                          {4, {true, true, true, true}, 972}};
    open_page();
    for (const auto& c : cases) {
        give_slots(c.slots, c.locks);
        // The slots were changed behind the page's back, so its talent view has to be redrawn by
        // hand.
        page->_update_talent_view();
        EXPECT_EQ(page->reroll_button()->text(), "重随天赋(" + std::to_string(c.cost) + ")") << c.cost;
        EXPECT_FALSE(page->reroll_button()->is_disabled());
    }
}

// Locks raise the price but do not block the button: 2 x 3 = 6, tripled twice, is 54. The payment
// is taken even though no slot is free to change.
TEST_F(RolePageTest, ARerollWithEverySlotLockedChargesAndKeepsTheTalents) {
    give_slots(2, {true, true});
    const auto before = talents()->talent_ids;
    game->talent_points = 30;
    open_page();
    EXPECT_EQ(page->reroll_button()->text(), "重随天赋(54)");
    EXPECT_TRUE(ti::click(page->reroll_button()));
    // 30 points are short of 54, so nothing is taken; the 60 given next leave 6.
    EXPECT_EQ(game->talent_points, 30);
    EXPECT_EQ(toasts, std::vector<std::string>{"天赋点不足"});
    game->talent_points = 60;
    EXPECT_TRUE(ti::click(page->reroll_button()));
    EXPECT_EQ(game->talent_points, 6);
    EXPECT_EQ(talents()->talent_ids, before);
    EXPECT_EQ(page->points_label()->text(), "天赋点：6");
}

// The price follows the current level: 3 x 1 from Lv1, 3 x 2 from Lv2. Starting with 8 points, the
// first step leaves 5, which is one short of the second.
TEST_F(RolePageTest, OddsButtonPaysThreeTimesTheLevelUntilTheTableEnds) {
    open_page();
    EXPECT_EQ(page->odds_label()->text(), "概率等级 Lv1");
    EXPECT_EQ(page->odds_button()->text(), "提升概率(3)");
    game->talent_points = 8;
    EXPECT_TRUE(ti::click(page->odds_button()));
    EXPECT_EQ(game->talent_odds_level, 2);
    EXPECT_EQ(game->talent_points, 5);
    EXPECT_EQ(page->odds_label()->text(), "概率等级 Lv2");
    EXPECT_EQ(page->odds_button()->text(), "提升概率(6)");
    EXPECT_TRUE(ti::click(page->odds_button()));
    // One toast in the whole list also means that the successful step before it stayed silent.
    EXPECT_EQ(toasts, std::vector<std::string>{"天赋点不足"});
    EXPECT_EQ(game->talent_odds_level, 2);

    // The level is set directly to skip paying for the way up, so the view needs a redraw.
    game->talent_odds_level = items()->get_talent_odds_max_level();
    page->_update_talent_view();
    EXPECT_EQ(page->odds_button()->text(), "概率已满");
    EXPECT_TRUE(page->odds_button()->is_disabled());

    // an empty odds table is full at level 1
    items()->talent_odds_dic.clear();
    // Back at level 1, the full display can come from the emptied table alone and not from a high
    // level.
    game->talent_odds_level = 1;
    page->_update_talent_view();
    EXPECT_EQ(page->odds_button()->text(), "概率已满");
    EXPECT_TRUE(page->odds_button()->is_disabled());
}

// Slots open in order. At the start the first offers itself for 10 and the other three are greyed
// without a button; once it is open, the second offers itself for 100.
TEST_F(RolePageTest, WithoutSlotsOnlyTheFirstCanBeUnlockedAndRerollIsOff) {
    open_page();
    const auto& slots = page->slot_views();
    ASSERT_EQ(slots.size(), 4u);
    ASSERT_TRUE(slots[0].unlock);
    EXPECT_EQ(slots[0].unlock->text(), "解锁(10)");
    EXPECT_EQ(slots[0].name->text(), "未解锁");
    for (int i = 1; i < 4; ++i) {
        EXPECT_TRUE(slots[i].greyed) << i;
        EXPECT_FALSE(slots[i].unlock) << i;
    }
    EXPECT_EQ(page->reroll_button()->text(), "重随天赋");
    EXPECT_TRUE(page->reroll_button()->is_disabled());

    game->talent_points = 9;
    // slot_views() is asked again for each press and after the purchase, since the widgets of a
    // slot change with its state.
    EXPECT_TRUE(ti::click(page->slot_views()[0].unlock));
    EXPECT_EQ(toasts, std::vector<std::string>{"天赋点不足"});
    EXPECT_EQ(talents()->unlocked_slots, 0);

    game->talent_points = 10;
    EXPECT_TRUE(ti::click(page->slot_views()[0].unlock));
    EXPECT_EQ(game->talent_points, 0);
    EXPECT_EQ(talents()->unlocked_slots, 1);
    // Opening a slot also puts an entry in talent_ids, so the list grows along with
    // unlocked_slots.
    ASSERT_EQ(talents()->talent_ids.size(), 1u);
    const auto& now = page->slot_views();
    ASSERT_TRUE(now[0].lock);
    EXPECT_EQ(now[0].lock->text(), "锁定");
    ASSERT_TRUE(now[1].unlock);
    EXPECT_EQ(now[1].unlock->text(), "解锁(100)");
    EXPECT_EQ(page->reroll_button()->text(), "重随天赋(3)");
    auto saved = progress_on_disk();
    // The slots are stored under one shared key and not under a role id.
    ASSERT_TRUE(saved && saved->role_talent_dic.contains(ItemManager::SHARED_TALENT_KEY));
    EXPECT_EQ(saved->role_talent_dic.get(ItemManager::SHARED_TALENT_KEY)->unlocked_slots, 1);
}

TEST_F(RolePageTest, ATalentShowsItsRarityAndItsTextOnAPress) {
    auto talent = items()->talent_all_dic.begin()->second;
    give_slots(1);
    talents()->talent_ids[0] = talent->id;
    open_page();
    auto view = page->slot_views()[0];
    EXPECT_EQ(view.name->text(), talent->name);
    EXPECT_EQ(view.name->get_theme_color("font_color"), RoleSelectPage::rarity_color(talent->rarity));
    // The press goes to the name label itself, and step() runs a frame before the message box is
    // searched for.
    EXPECT_TRUE(ti::click(view.name));
    step();
    auto box = find<MessageBox>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->title, talent->name);
    EXPECT_EQ(box->text, talent->desc);
}

TEST_F(RolePageTest, AnEmptySlotShowsEmptyInGreyAndItsLockStillToggles) {
    give_slots(2);
    // An entry of 0 marks a slot that is open but has no talent. It is kept on opening, unlike a
    // missing entry, which the page fills.
    talents()->talent_ids[1] = 0;
    open_page();
    auto view = page->slot_views()[1];
    EXPECT_EQ(view.name->text(), "空");
    EXPECT_EQ(view.name->get_theme_color("font_color"), RoleSelectPage::rarity_color(0));
    // no message for "空"
    ti::click(view.name);
    step();
    // The result of the click is left unchecked, as the absence of the box is what matters here.
    EXPECT_FALSE(find<MessageBox>());

    ASSERT_TRUE(view.lock);
    EXPECT_TRUE(ti::click(view.lock));
    EXPECT_TRUE(talents()->locked[1]);
    // `view` is a copy from before the press, so the button is fetched again.
    EXPECT_EQ(page->slot_views()[1].lock->text(), "已锁定");
    EXPECT_TRUE(page->slot_views()[1].lock->is_pressed());
    // 2 slots at 3 make 6, and the one lock triples it to 18.
    EXPECT_EQ(page->reroll_button()->text(), "重随天赋(18)");
    EXPECT_TRUE(ti::click(page->slot_views()[1].lock));
    EXPECT_FALSE(talents()->locked[1]);
    EXPECT_EQ(page->slot_views()[1].lock->text(), "锁定");
}

TEST_F(RolePageTest, PressingTheStartingTreasureOrACardShowsItsInformation) {
    open_page();
    auto treasure = std::dynamic_pointer_cast<RoleTreasureShowItem>(page->treasure_box()->child(0));
    ASSERT_TRUE(treasure);
    EXPECT_TRUE(ti::click(treasure->card()));
    step();
    auto info = find<InfoPage>();
    ASSERT_TRUE(info);
    // The popup must show the very object the row holds, so pointers are compared and not ids.
    EXPECT_EQ(info->object, treasure->treasure);
    // The first popup has to be gone before the card is pressed, or the search below could return
    // it again.
    info->queue_free();
    step();
    auto card = card_row(page->force_grid(), 0);
    EXPECT_TRUE(ti::click(card));
    step();
    info = find<InfoPage>();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->object, card->battle);
}

// Indexes run from 0 to 5: values below take the first colour, values above the last. The exact
// colour of entry 2 fixes one point of the table, as the clamping checks compare the function with
// itself.
TEST_F(RolePageTest, RarityColoursAreClampedIntoTheTable) {
    EXPECT_EQ(RoleSelectPage::rarity_color(-3), RoleSelectPage::rarity_color(0));
    EXPECT_EQ(RoleSelectPage::rarity_color(9), RoleSelectPage::rarity_color(5));
    EXPECT_EQ(RoleSelectPage::rarity_color(2), fb::Color(0.25f, 0.55f, 0.95f));
}

TEST_F(RolePageTest, OpeningFillsOpenSlotsThatHaveNoTalentAndSavesThem) {
    auto set = talents();
    set->unlocked_slots = 2;
    // Two open slots without entries are an uneven state: on opening, the page has to bring both
    // lists up to unlocked_slots.
    set->talent_ids.clear();
    set->locked.clear();
    open_page();
    EXPECT_EQ(set->talent_ids.size(), 2u);
    EXPECT_EQ(set->locked, (std::vector<bool>{false, false}));
    // No button was pressed, so the talents found on disk were written by the opening.
    auto saved = progress_on_disk();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->role_talent_dic.get(ItemManager::SHARED_TALENT_KEY)->talent_ids, set->talent_ids);
    EXPECT_EQ(page->slot_views()[0].name->text(), items()->talent_all_dic.get(set->talent_ids[0])->name);
}

// The roles share one talent set. 10 points are exactly the price of the first slot; after the
// step to another role it must still be open and show its lock button.
TEST_F(RolePageTest, ATalentPanelChangeHoldsForEveryRole) {
    game->talent_points = 10;
    open_page();
    page->press_unlock_slot();
    page->press_right();
    EXPECT_EQ(talents()->unlocked_slots, 1);
    EXPECT_TRUE(page->slot_views()[0].lock);
}

}  // namespace
