/*
 * Drives the compendium page inside the home-page fixture and compares what it shows with the item
 * catalogues it reads. The tests set up the run and the catalogues first and then open the page,
 * so the list is already built from that state. Expected lists are computed straight from the
 * catalogue, while actual ones are read back from the list's child nodes. The tests cover the
 * order by cost, the lock and stock display during a run, tab changes, empty lists, presses and
 * closing. The last test sends real SDL events through the queue, where the others use the
 * simulated input helpers.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/game_main_data/hero.h"
#include "engine/app/app.h"
#include "engine/ui/viewport.h"
#include "global/ItemManager/ItemManager.h"
#include "page/compendium/compendium_list_item.h"
#include "page/compendium/compendium_page.h"
#include "page/info/force_info_item.h"
#include "page/info/home_page_fixture.h"
#include "page/info/spell_info_item.h"

namespace ti = fb::test_input;

namespace {

// The helpers hold no state and read the page's children afresh on each call, because a tab change
// replaces the rows and any item pointer kept from before it would describe the old list.
class CompendiumPageTest : public HomePageTest {
  protected:
    // Returns null when the opened layout is not a CompendiumPage, which is why callers assert the
    // result. The step gives the new page one frame before anything is read or clicked.
    std::shared_ptr<CompendiumPage> open() {
        auto page =
            std::dynamic_pointer_cast<CompendiumPage>(Game::instance()->open_on_top(CompendiumPage::LAYOUT));
        step();
        return page;
    }
    static std::vector<std::shared_ptr<CompendiumListItem>> items(const CompendiumPage& page) {
        // Cost headers are children of the same list, so the cast sorts them out; the cards keep
        // their order on screen.
        std::vector<std::shared_ptr<CompendiumListItem>> out;
        for (const auto& c : page.list()->children())
            if (auto item = std::dynamic_pointer_cast<CompendiumListItem>(c)) out.push_back(item);
        return out;
    }
    static std::shared_ptr<CompendiumListItem> item_of(const CompendiumPage& page, const std::string& id) {
        for (const auto& item : items(page))
            if (item->entity && item->entity->id == id) return item;
        return nullptr;
    }
    static bool dimmed(const CompendiumListItem& item) {
        // Alpha is left out on purpose, since locking changes colour only. The 0.99 threshold
        // keeps float rounding of a full-colour row from counting as dimmed.
        const auto c = item.modulate();
        return c.r < 0.99f || c.g < 0.99f || c.b < 0.99f;
    }
    // The catalogue cards the list should show, grouped by cost in catalogue order.
    template <class Map>
    static std::vector<std::string> expected_order(const Map& catalogue) {
        // The outer loop runs over costs, so cards of equal cost keep their catalogue order: a, b,
        // c with costs 2, 1, 2 come out as b, a, c. Null cards and costs outside the range match
        // no pass and drop out.
        std::vector<std::string> ids;
        for (int cost = CompendiumPage::MIN_COST; cost <= CompendiumPage::MAX_COST; ++cost)
            for (const auto& [id, card] : catalogue)
                if (card && card->costs == cost) ids.push_back(id);
        return ids;
    }
    // Walks the list: headers must name the cost of the cards below them, in
    // ascending order, and each card must sit under its own cost's header.
    static std::vector<std::string> check_grouping(const CompendiumPage& page) {
        std::vector<std::string> ids;
        // Starts below every cost the list shows, so a card placed before the first header fails
        // the comparison, while a first header of cost 0 still passes the ascending check.
        int header_cost = -1;
        for (const auto& c : page.list()->children()) {
            if (auto item = std::dynamic_pointer_cast<CompendiumListItem>(c)) {
                EXPECT_EQ(item->entity->costs, header_cost) << item->entity->id;
                ids.push_back(item->entity->id);
            } else if (auto header = std::dynamic_pointer_cast<fb::Label>(c)) {
                const int before = header_cost;
                EXPECT_EQ(header->text().rfind("费用 ", 0), 0u) << header->text();
                // The prefix length is counted in bytes, which is also what substr takes, so the
                // multi-byte characters are skipped whole and only the number is left to parse.
                header_cost = std::stoi(header->text().substr(std::string("费用 ").size()));
                // Strictly greater, so two headers for the same cost fail as well as headers out
                // of order.
                EXPECT_GT(header_cost, before);
                EXPECT_EQ(header->font_size(), CompendiumPage::HEADER_FONT_SIZE);
            }
        }
        return ids;
    }
};

}  // namespace

TEST_F(CompendiumPageTest, BetweenRunsEveryUnitIsListedByCostWithItsLevelOnly) {
    // Must come before open(): with no run there is no stock or lock to show, and the status text
    // is reduced to the level.
    Game::instance()->game_main_data.reset();
    auto items_mgr = ItemManager::instance();
    ASSERT_FALSE(items_mgr->battle_entity_all_dic.empty());
    auto page = open();
    ASSERT_TRUE(page);

    const auto listed = check_grouping(*page);
    // Both sides leave out cards whose cost is out of range, so this match alone could hide a
    // missing unit. Comparing the size with the whole catalogue closes that gap.
    EXPECT_EQ(listed, expected_order(items_mgr->battle_entity_all_dic));
    // every unit of the catalogue, whatever its family, has a cost the list shows
    EXPECT_EQ(listed.size(), items_mgr->battle_entity_all_dic.size());

    for (const auto& item : items(*page)) {
        SCOPED_TRACE(item->entity->id);
        // the catalogue card itself is shown, not a copy
        EXPECT_EQ(item->entity, items_mgr->battle_entity_all_dic.get(item->entity->id, nullptr));
        EXPECT_EQ(text(item, "Status"), "LV" + std::to_string(item->entity->level));
        EXPECT_EQ(text(item, "Name"), item->entity->name);
        EXPECT_EQ(text(item, "Cost"), std::to_string(item->entity->costs));
        EXPECT_FALSE(dimmed(*item));
    }

    // opened on the first unit's detail, the view across the whole detail area
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(page->_first_entity, items_mgr->battle_entity_all_dic.get(listed.front(), nullptr));
    EXPECT_EQ(page->detail_title()->text(), CompendiumPage::FORCE_DETAIL_TITLE);
    auto view = std::dynamic_pointer_cast<ForceInfoItem>(page->detail_view());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->force, page->_first_entity);
    EXPECT_FLOAT_EQ(view->size().x, page->detail()->size().x);
}

TEST_F(CompendiumPageTest, TabsRebuildTheListAndResetTheDetailToTheFirstCard) {
    auto items_mgr = ItemManager::instance();
    ASSERT_FALSE(items_mgr->spell1_all_dic.empty());
    auto page = open();
    ASSERT_TRUE(page);
    const auto units = expected_order(items_mgr->battle_entity_all_dic);
    const auto spells = expected_order(items_mgr->spell1_all_dic);

    // The second round starts from a list that has already been rebuilt, so leftovers of an
    // earlier tab, such as rows, a detail view or a scroll offset, would show up there.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // scrolled down the list first: the new list starts at its top
        ti::wheel(*tree, page->list_scroll()->get_global_rect().center(), 5);
        step();
        // Without this the later check for offset 0 would prove nothing, as a list that never
        // scrolled is at 0 too.
        EXPECT_GT(page->list_scroll()->scroll_vertical(), 0.0f);
        ASSERT_TRUE(ti::click(*tree, "CompendiumPage/Panel/SpellTab"));
        step();
        EXPECT_EQ(check_grouping(*page), spells);
        EXPECT_EQ(page->list_scroll()->scroll_vertical(), 0.0f);
        EXPECT_EQ(page->_first_entity, items_mgr->spell1_all_dic.get(spells.front(), nullptr));
        EXPECT_EQ(page->detail_title()->text(), CompendiumPage::SPELL_DETAIL_TITLE);
        auto spell_view = std::dynamic_pointer_cast<SpellInfoItem>(page->detail_view());
        ASSERT_TRUE(spell_view);
        EXPECT_EQ(spell_view->force, page->_first_entity);
        // Exactly one child means the previous detail view was removed and not left beneath the
        // new one.
        EXPECT_EQ(page->detail()->children().size(), 1u);

        ASSERT_TRUE(ti::click(*tree, "CompendiumPage/Panel/ForceTab"));
        step();
        EXPECT_EQ(check_grouping(*page), units);
        auto unit_view = std::dynamic_pointer_cast<ForceInfoItem>(page->detail_view());
        ASSERT_TRUE(unit_view);
        EXPECT_EQ(unit_view->force, items_mgr->battle_entity_all_dic.get(units.front(), nullptr));
        EXPECT_EQ(page->detail_title()->text(), CompendiumPage::FORCE_DETAIL_TITLE);
        EXPECT_EQ(page->detail()->children().size(), 1u);
    }
}

TEST_F(CompendiumPageTest, DuringARunLockedCardsAreDimmedAndOnlyTheHomeStockIsCounted) {
    auto items_mgr = ItemManager::instance();
    const auto units = expected_order(items_mgr->battle_entity_all_dic);
    const auto spells = expected_order(items_mgr->spell1_all_dic);
    ASSERT_GE(units.size(), 3u);
    ASSERT_GE(spells.size(), 3u);

    // units: [0] unlocked and stocked (also carried by a hero), [1] unlocked
    // with no stock, [2] in the run but locked though stocked, the rest absent
    auto copy = [&](const std::string& id, bool unlocked) {
        // A deep copy, because the catalogue object is shared: changing the lock or level on the
        // original would change the very data the expected values come from.
        auto c = fb::Archive::deep_copy(items_mgr->battle_entity_all_dic.get(id, nullptr));
        c->un_lock = unlocked;
        c->level = 5;  // a trained copy: the compendium still shows the catalogue level
        run->bing_all_dic.set(id, c);
    };
    copy(units[0], true);
    copy(units[1], true);
    copy(units[2], false);
    run->has_bing_dic.set(units[0], 4);
    run->has_bing_dic.set(units[2], 2);
    auto hero = make_hero("h1");
    // The hero's 9 would show in a wrong sum: the first unit would read 13 instead of 4, and the
    // first spell 12 instead of 3.
    hero->my_force.set(units[0], 9);
    hero->my_spell.set(spells[0], 9);
    run->play_map_point[{-1, -1}].push_back(hero);
    // spells: [0] unlocked and stocked, [1] unlocked, [2] stocked but locked
    run->unlock_spell1_dic.set(spells[0], 1);
    run->unlock_spell1_dic.set(spells[1], 1);
    run->my_spell_dic.set(spells[0], 3);
    run->my_spell_dic.set(spells[2], 6);

    auto page = open();
    ASSERT_TRUE(page);
    struct Case {
        std::string id;
        int owned;
        bool locked;
    };
    auto check = [&](const std::vector<Case>& cases) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.id);
            auto item = item_of(*page, c.id);
            // An assertion in a lambda leaves only the lambda, so a missing card ends this batch
            // of cases while the test itself goes on.
            ASSERT_TRUE(item);
            EXPECT_EQ(item->owned_count, c.owned);
            EXPECT_EQ(item->is_unlocked, !c.locked);
            EXPECT_EQ(dimmed(*item), c.locked);
            EXPECT_EQ(text(item, "Status"), "LV" + std::to_string(item->entity->level) + " · 拥有(" +
                                                std::to_string(c.owned) + ")");
        }
    };
    check({{units[0], 4, false}, {units[1], 0, false}, {units[2], 2, true}});
    // Units absent from the run must look like locked ones with a stock of 0, not vanish from the
    // list.
    for (std::size_t i = 3; i < units.size(); ++i) check({{units[i], 0, true}});
    // a locked card is dimmed in colour only
    auto locked = item_of(*page, units[2]);
    EXPECT_FLOAT_EQ(locked->modulate().r, CompendiumListItem::LOCKED_DIM);
    EXPECT_FLOAT_EQ(locked->modulate().a, 1.0f);

    ASSERT_TRUE(ti::click(*tree, "CompendiumPage/Panel/SpellTab"));
    step();
    check({{spells[0], 3, false}, {spells[1], 0, false}, {spells[2], 6, true}});
    // nothing about the run was touched
    EXPECT_EQ(run->has_bing_dic.get(units[0], 0), 4);
    EXPECT_EQ(hero->my_force.get(units[0], 0), 9);
}

TEST_F(CompendiumPageTest, AnEmptyKindOrCostsOutsideTheRangeLeaveTheDetailEmpty) {
    auto items_mgr = ItemManager::instance();
    // units whose costs the list does not show, and no spells at all
    auto first = items_mgr->battle_entity_all_dic.begin()->second;
    // The copies are made before the catalogue is cleared and differ from a valid unit in their
    // cost, so the cost is what keeps them off the list.
    auto high = fb::Archive::deep_copy(first);
    high->costs = 11;
    auto low = fb::Archive::deep_copy(first);
    low->costs = -1;
    items_mgr->battle_entity_all_dic.clear();
    items_mgr->battle_entity_all_dic.set("high", high);
    items_mgr->battle_entity_all_dic.set("low", low);
    // An id may map to null; the list has to pass over it without reading its cost.
    items_mgr->battle_entity_all_dic.set("none", nullptr);
    items_mgr->spell1_all_dic.clear();

    auto page = open();
    ASSERT_TRUE(page);
    // The unit tab is clicked although the page opens on units, so the empty list is checked after
    // a rebuild too.
    for (const char* tab : {"CompendiumPage/Panel/ForceTab", "CompendiumPage/Panel/SpellTab"}) {
        SCOPED_TRACE(tab);
        ASSERT_TRUE(ti::click(*tree, tab));
        step();
        EXPECT_TRUE(page->list()->children().empty());
        EXPECT_FALSE(page->_first_entity);
        EXPECT_FALSE(page->detail_view());
        EXPECT_TRUE(page->detail()->children().empty());
        EXPECT_EQ(page->detail_title()->text(), CompendiumPage::EMPTY_DETAIL_TITLE);
    }
}

TEST_F(CompendiumPageTest, APressOnACardShowsItsDetailAndTheBackdropCloses) {
    auto page = open();
    ASSERT_TRUE(page);
    auto list = items(*page);
    ASSERT_GE(list.size(), 2u);
    // The second row is used because the first is already on display when the page opens; a press
    // without effect would then go unnoticed.
    ASSERT_TRUE(ti::click(list[1]));
    step();
    auto view = std::dynamic_pointer_cast<ForceInfoItem>(page->detail_view());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->force, list[1]->entity);
    EXPECT_EQ(page->detail()->children().size(), 1u);

    // a press inside the panel keeps the page; the backdrop frees it
    ti::click_at(*tree, page->detail_title()->get_global_rect().center());
    // the corners of the panel, away from its controls
    ti::click_at(*tree, {1840, 1020});
    step();
    EXPECT_TRUE(page->is_alive());
    // This point lies outside the panel, on the backdrop, unlike the two clicks before it.
    ti::click_at(*tree, {20, 20});
    step();
    EXPECT_FALSE(page->is_alive());
    EXPECT_EQ(count<CompendiumPage>(), 0);
}

TEST_F(CompendiumPageTest, TheSettingsButtonOpensIt) {
    Game::instance()->game_main_data.reset();
    auto settings = Game::instance()->open_on_top("music/setting_ui");
    ASSERT_TRUE(settings);
    step();
    ASSERT_TRUE(ti::click(*tree, "SettingUi/Panel/CompendiumButton"));
    step();
    auto page = find<CompendiumPage>();
    ASSERT_TRUE(page);
    EXPECT_FALSE(items(*page).empty());
}

// A wheel turned right after the pointer came onto the list, both in one
// event pump of a window, scrolls the list, and so does a turn after it with
// the pointer still.
TEST_F(CompendiumPageTest, AWheelTurnRightAfterAMoveScrollsTheList) {
    auto page = open();
    ASSERT_TRUE(page);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("t", 0, 0, 1920, 1080, SDL_WINDOW_HIDDEN);
    ASSERT_TRUE(window) << SDL_GetError();
    // Creating the window can queue events of its own; they are dropped so that the pump handles
    // just those the test pushes.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    auto& vp = fb::Viewport::of(*tree);
    const fb::Vector2 on_list = page->list_scroll()->get_global_rect().center();
    // SDL mouse positions are whole pixels, so the truncated values are the ones the pointer
    // position is compared with later.
    const int x = static_cast<int>(on_list.x), y = static_cast<int>(on_list.y);
    // Empties the whole queue before stepping once, so the motion and the wheel turn both reach
    // the viewport with no frame in between.
    auto pump = [&] {
        SDL_Event e;
        while (SDL_PollEvent(&e)) fb::push_sdl_input(vp, e, nullptr);
        step();
    };
    auto turn = [&] {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = SDL_GetWindowID(window);
        // A negative y is a turn toward the user, which scrolls the list down and raises its
        // offset.
        e.wheel.y = -1;
        e.wheel.preciseY = -1.0f;
        e.wheel.mouseX = x;
        e.wheel.mouseY = y;
        SDL_PushEvent(&e);
    };
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = SDL_GetWindowID(window);
    move.motion.x = x;
    move.motion.y = y;
    move.motion.xrel = 5;
    SDL_PushEvent(&move);
    turn();
    pump();
    const float first = page->list_scroll()->scroll_vertical();
    EXPECT_GT(first, 0.0f);
    EXPECT_EQ(vp.pointer_position(), fb::Vector2(static_cast<float>(x), static_cast<float>(y)));
    // No motion event this time: the scroll has to rely on the pointer position kept from the
    // first pump.
    turn();
    pump();
    EXPECT_GT(page->list_scroll()->scroll_vertical(), first);

    SDL_DestroyWindow(window);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
