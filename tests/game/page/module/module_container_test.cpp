/*
 * Drives the cells of the main page's board with clicks, holds and emitted signals, then checks
 * what each cell draws and what happens to heroes, energy and turns. A test lays out ground,
 * beasts and other pieces around the territory, opens the page, acts on a cell and calls step() so
 * that work put off to later frames can finish. Results are read from three places that must
 * agree: the cell's data, the groups of heroes in run->play_map_point, and the drawn board cell.
 * Toasts and opened nodes gathered by the fixture show which messages and dialogs came up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../main_page_fixture.h"
#include "data/EnemySetting.h"
#include "data/fight_scene/fight_scene.h"
#include "data/map/base_beast_map.h"
#include "data/map/boss_map.h"
#include "data/map/bronze_box_map.h"
#include "data/map/resource_box_map.h"
#include "data/map/traveling_merchant_map.h"
#include "data/map/wild_force_map.h"
#include "data/map/wood_map.h"
#include "global/message/error_box.h"
#include "page/info/wild_map_page.h"
#include "page/shop/shop.h"

namespace ti = fb::test_input;

namespace {

// Cells beside the territory (0, 11): up (0, 10), right (1, 11); (1, 10) is diagonal.
constexpr fb::Vector2i UP{0, 10};
constexpr fb::Vector2i RIGHT{1, 11};
constexpr fb::Vector2i DIAGONAL{1, 10};
// Out of reach from the territory but beside RIGHT, so a piece here matters only once the hero has
// stepped to RIGHT.
constexpr fb::Vector2i TWO_RIGHT{2, 11};

// Adds shorthand for placing beasts and for finding out which dialogs, popups and toasts a click
// produced.
class BoardCellTest : public MainPageTest {
  protected:
    // Quiet ground around the territory, so the generated map plays no part.
    void SetUp() override {
        // The base set-up has to come first, because the loop below replaces cells of the map it
        // prepares.
        MainPageTest::SetUp();
        // The false leaves these cells fogged. A test that needs ground to walk on calls ground(c,
        // true) again for that cell.
        for (auto c :
             {UP, RIGHT, DIAGONAL, TWO_RIGHT, fb::Vector2i{0, 9}, fb::Vector2i{2, 10}, fb::Vector2i{1, 9}})
            ground(c, false);
    }
    // With found false the beast stands under fog. The default intensity 0 gives the ordinary
    // enemy picture, while 1 gives the other one.
    std::shared_ptr<BaseBeastMap> beast(fb::Vector2i at, int level, bool found, int intensity = 0) {
        return place(at, std::make_shared<BaseBeastMap>(level, intensity), found);
    }
    // Null when no enemy dialog is open, so tests use it both to fetch the dialog and to assert
    // that there was no encounter.
    std::shared_ptr<MapEnemyBox> box() const { return find<MapEnemyBox>(); }
    // An attempt to open the popup counts as well: an error naming INFO_PAGE is taken as proof, as
    // is an opened node that is neither an error box nor the enemy dialog.
    bool popup_opened() const {
        if (error_mentions(ModuleContainer::INFO_PAGE)) return true;
        for (auto& n : opened)
            if (!std::dynamic_pointer_cast<ErrorBox>(n) && !std::dynamic_pointer_cast<MapEnemyBox>(n))
                return true;
        return false;
    }
    // Compares whole texts, so a toast that merely contains the text is not counted.
    int toast_count(const std::string& text) const {
        return static_cast<int>(std::count(toasts.begin(), toasts.end(), text));
    }
};

// ---- drawing ----------------------------------------------------------------------

TEST_F(BoardCellTest, PictureOfEachEntityKind) {
    auto box_of = [](const char* name) {
        auto b = std::make_shared<ResourceBoxMap>();
        b->address_name = name;
        return b;
    };
    auto boss = std::make_shared<BossMap>(3);
    auto bare_boss = std::make_shared<BossMap>(3);
    bare_boss->address_name = "魔王";
    auto merchant = std::make_shared<TravelingMerchantMap>();
    struct Case {
        std::shared_ptr<MapEntity> entity;
        const char* file;
    };
    const std::string dir = ModuleContainer::MAP_TEXTURE_DIR;
    // The picture follows the kind of entity, not its name: both box names give the same file, and
    // so do the boss with its own name and the one renamed above. For beasts, intensity 1 changes
    // the picture while 0 and -1 share one.
    for (const Case& c :
         {Case{std::make_shared<BaseBeastMap>(2, 1), "jyingdiren.png"},
          Case{std::make_shared<BaseBeastMap>(2, 0), "putongdiren.png"},
          Case{std::make_shared<BaseBeastMap>(2, -1), "putongdiren.png"},
          Case{box_of("木头宝箱"), "ziyuanbaox.png"}, Case{box_of("奇怪宝箱"), "ziyuanbaox.png"},
          Case{boss, "boss.png"}, Case{bare_boss, "boss.png"},
          Case{std::make_shared<WoodMap>(), "senlin.png"},
          Case{std::make_shared<WildForceMap>(1), "yewaibingying.png"}, Case{merchant, "youshang.png"}}) {
        SCOPED_TRACE(c.entity->address_name);
        EXPECT_EQ(ModuleContainer::map_texture_path(c.entity), *c.file ? dir + c.file : "");
    }
}

TEST_F(BoardCellTest, FoundEntityShowsPictureAndColouredLevelFogShowsNothing) {
    auto wolf = beast(UP, 4, true, 1);
    auto hidden = beast(RIGHT, 6, false);
    auto merchant = place(TWO_RIGHT, std::make_shared<TravelingMerchantMap>(), true);
    // The level is set before the page opens, so the first drawing already has it and the caption
    // reads LV3.
    merchant->address_level = 3;
    auto plain = place(DIAGONAL, std::make_shared<WoodMap>(), true);
    plain->address_level = 0;
    open();
    auto up = board(UP);
    EXPECT_FALSE(up->fog()->is_visible());
    EXPECT_TRUE(up->entity_area()->is_visible());
    EXPECT_TRUE(up->picture()->texture);
    EXPECT_TRUE(up->level_label()->is_visible());
    EXPECT_EQ(up->level_label()->text(), "LV4");
    // The caption takes its colour from the entity itself, so the test compares with address_color
    // instead of a fixed value.
    EXPECT_EQ(up->level_label()->get_theme_color("font_color"), wolf->address_color);

    auto fogged = board(RIGHT);
    EXPECT_TRUE(fogged->fog()->is_visible());
    EXPECT_FALSE(fogged->entity_area()->is_visible());
    EXPECT_FALSE(fogged->level_label()->is_visible());
    EXPECT_FALSE(fogged->stock_label()->is_visible());

    // The merchant shows its picture and level caption as every other piece does.
    auto trader = board(TWO_RIGHT);
    EXPECT_TRUE(trader->entity_area()->is_visible()) << "a found merchant is seen on the map";
    EXPECT_TRUE(trader->picture()->texture);
    EXPECT_TRUE(trader->level_label()->is_visible());
    EXPECT_EQ(trader->level_label()->text(), fb::fmt("LV%s", merchant->address_level));
    EXPECT_EQ(trader->level_label()->get_theme_color("font_color"), merchant->address_color);
    EXPECT_TRUE(board(DIAGONAL)->entity_area()->is_visible());
    EXPECT_FALSE(board(DIAGONAL)->level_label()->is_visible()) << "level 0 shows no caption";
    for (auto& b : page->board_cells()) EXPECT_FALSE(b->name_label()->is_visible());
    (void)hidden;
}

TEST_F(BoardCellTest, DangerZoneAndRingBorders) {
    beast(UP, 3, true);
    beast(RIGHT, 3, false);  // fogged: threatens nothing yet
    open();
    // The beast at (0, 10) threatens the cells around it, diagonals included: (1, 9) and (1, 10)
    // touch it at a corner or side just as (0, 9) and (0, 11) do.
    for (auto c : {fb::Vector2i{0, 9}, fb::Vector2i{1, 9}, DIAGONAL, TERRITORY})
        EXPECT_EQ(board(c)->background_color(), ModuleContainer::DANGER_PANEL_BG) << c.x << "," << c.y;
    EXPECT_EQ(board(UP)->background_color(), ModuleContainer::DEFAULT_PANEL_BG) << "not in its own zone";
    // (2, 11) touches the fogged beast at (1, 11) but is two columns from the found one, so a
    // plain background here proves that fog holds the threat back.
    EXPECT_EQ(board(TWO_RIGHT)->background_color(), ModuleContainer::DEFAULT_PANEL_BG);

    // The samples fit rings counted by the larger of the column and row offsets from (0, 11). (2,
    // 9) is 2 away and inner, (3, 11) is 3 and (8, 3) is 8, both middle, while (9, 3) is 9 and (0,
    // 0) is 11, both outer. The territory itself is the exception: at distance 0 it has the outer
    // colour.
    EXPECT_EQ(board(TERRITORY)->border_color(), ModuleContainer::OUTER_RING_BORDER);
    EXPECT_EQ(board({2, 9})->border_color(), ModuleContainer::INNER_RING_BORDER);
    EXPECT_EQ(board({3, 11})->border_color(), ModuleContainer::MIDDLE_RING_BORDER);
    EXPECT_EQ(board({8, 3})->border_color(), ModuleContainer::MIDDLE_RING_BORDER);
    EXPECT_EQ(board({9, 3})->border_color(), ModuleContainer::OUTER_RING_BORDER);
    EXPECT_EQ(board({0, 0})->border_color(), ModuleContainer::OUTER_RING_BORDER);
    // Each cell paints its own copy of the style.
    EXPECT_NE(board(UP)->background()->own_style(), board(TWO_RIGHT)->background()->own_style());
}

TEST_F(BoardCellTest, RemovedEntityLeavesEmptyGroundAndItsZoneGoes) {
    auto wolf = beast(UP, 3, true);
    open();
    // Makes sure the zone was drawn to begin with; otherwise the plain colour checked after the
    // removal would prove nothing.
    ASSERT_EQ(board(DIAGONAL)->background_color(), ModuleContainer::DANGER_PANEL_BG);
    // A notice from an entity that no longer stands there is ignored.
    auto stranger = std::make_shared<BaseBeastMap>(1, 0);
    board(UP)->del_map(stranger);
    EXPECT_EQ(cell(UP)->data, wolf);

    // The entity announces its own removal. The cell answers by putting a SpaceMap with the same
    // coordinate in its place, and the neighbours lose their danger colour without the test asking
    // for a redraw.
    wolf->del_map.emit(wolf);
    auto now = std::dynamic_pointer_cast<SpaceMap>(cell(UP)->data);
    ASSERT_TRUE(now);
    EXPECT_EQ(now->coordinate, UP);
    EXPECT_FALSE(board(UP)->entity_area()->is_visible());
    EXPECT_EQ(board(DIAGONAL)->background_color(), ModuleContainer::DEFAULT_PANEL_BG);
    // The old entity's later notices reach nobody.
    wolf->del_map.emit(wolf);
    // Compares the object and not just its type: a second removal would have put a new SpaceMap
    // here.
    EXPECT_EQ(cell(UP)->data, now);
}

TEST_F(BoardCellTest, HeroAreaDropsTheDeadAndFollowsHp) {
    open();
    auto home = board(TERRITORY);
    // No step() follows, so the bars have to change within the setter's own notice and not on a
    // later frame.
    hero->set_hp(hero->max_hp / 2);
    EXPECT_EQ(home->hp_bar()->value(), hero->max_hp / 2);
    hero->set_mp(3);
    EXPECT_EQ(home->mp_bar()->value(), 3);

    auto second = extra_hero("900002", TERRITORY);
    // Status 1 counts as dead. Changing the field does not redraw anything here, so the test emits
    // update_hero itself; the cell then drops the dead hero from hero_arr and shows the one left.
    hero->status = 1;
    cell(TERRITORY)->update_hero.emit();
    EXPECT_EQ(home->hero, second);
    EXPECT_EQ(cell(TERRITORY)->hero_arr, std::vector<std::shared_ptr<Hero>>{second});
    // The hero shown dies: its own notice hides the area.
    second->status = 1;
    // The status is already 1 when set_hp raises its notice, so the cell finds a dead hero and,
    // with nobody else alive, clears the whole area.
    second->set_hp(0);
    EXPECT_FALSE(home->hero);
    EXPECT_FALSE(home->portrait()->is_visible());
    EXPECT_FALSE(home->status_panel()->is_visible());
    EXPECT_TRUE(cell(TERRITORY)->hero_arr.empty());
}

// Compares two runs of the shared generator from the same seed, one undisturbed and one with many
// redraws in between.
TEST_F(BoardCellTest, WhichHeroACellShowsLeavesTheRulesDrawsAlone) {
    extra_hero("900002", TERRITORY);
    extra_hero("900003", TERRITORY);
    open();
    auto rule_draws = [] {
        std::vector<std::int64_t> draws;
        for (int i = 0; i < 8; ++i) draws.push_back(fb::random().range(0, 1000000));
        return draws;
    };
    fb::random().seed(77);
    const auto quiet = rule_draws();

    // Going back to the same seed makes the later draws equal to the first eight, unless a redraw
    // has taken a number in the meantime and shifted the sequence.
    fb::random().seed(77);
    std::set<std::string> shown;
    // Forty redraws make it very unlikely that one of three heroes never shows: with even picks
    // the chance is about 3 × (2/3)^40, under one in a million.
    for (int i = 0; i < 40; ++i) {
        cell(TERRITORY)->update_hero.emit();
        ASSERT_TRUE(board(TERRITORY)->hero);
        shown.insert(board(TERRITORY)->hero->id);
    }
    EXPECT_EQ(rule_draws(), quiet) << "redraws of the board take nothing from the rules' generator";
    EXPECT_EQ(shown.size(), 3u) << "any of the living heroes may show";
}

TEST_F(BoardCellTest, WildCampShowsItsStockOnlyAfterTheFirstVisit) {
    auto camp = place(RIGHT, std::make_shared<WildForceMap>(2), true);
    open();
    auto b = board(RIGHT);
    EXPECT_FALSE(b->stock_label()->is_visible());
    // The hero steps on the camp and clicks it: the stock is rolled and shown
    // when the camp's page is asked for.
    ASSERT_TRUE(click(RIGHT));
    ASSERT_TRUE(click(RIGHT));
    step();
    // A filled un_lock_id is the sign that the camp has been visited, and from then on the stock
    // caption may show.
    ASSERT_FALSE(camp->un_lock_id.empty());
    EXPECT_TRUE(b->stock_label()->is_visible());
    EXPECT_EQ(b->stock_label()->text(), "库存:" + std::to_string(camp->get_total_stock()));
    EXPECT_EQ(b->stock_label()->horizontal_alignment, fb::HAlign::Center);
    // Kept before the camp is emptied, because the caption is expected to hold this old number
    // until the page leaves.
    const int stock = camp->get_total_stock();
    // All taken: the camp's page leaves and the caption stays, with 0.
    for (auto& n : camp->num) n = 0;
    auto camp_page = find<WildMapPage>();
    ASSERT_TRUE(camp_page);
    EXPECT_EQ(camp_page->map_entity, camp);
    EXPECT_EQ(camp_page->select_hero, hero);
    EXPECT_EQ(b->stock_label()->text(), "库存:" + std::to_string(stock));
    // queue_free only marks the page for removal. It leaves during the step below, and that is
    // when the caption is drawn again from the emptied stock.
    camp_page->queue_free();
    step();
    EXPECT_TRUE(b->stock_label()->is_visible());
    EXPECT_EQ(b->stock_label()->text(), "库存:0");
}

// ---- fog and energy ---------------------------------------------------------------

TEST_F(BoardCellTest, RevealingFogCostsTenEnergyOrWaitsForTheNextTurn) {
    // One row holds the energy and turn setting before the click, then what the cell, the energy,
    // the turn number and the toasts must be afterwards.
    struct Case {
        int ep;
        bool auto_turn;
        bool revealed;
        int ep_after;
        int bount_after;
        int toasts;
    };
    // Exactly 10 energy is enough and leaves 0. With 9 and no automatic turn the click gives one
    // toast and changes nothing. With 9 and auto_next_turn the turn goes from 1 to 2 and energy
    // returns to 150, but the cell stays fogged, so the click is used up by the turn change.
    for (const Case& c : {Case{10, false, true, 0, 1, 0}, Case{150, false, true, 140, 1, 0},
                          Case{9, false, false, 9, 1, 1}, Case{9, true, false, 150, 2, 0}}) {
        SCOPED_TRACE(c.ep);
        SCOPED_TRACE(c.auto_turn);
        // Puts the fog back, since an earlier row may have revealed this same cell.
        ground(RIGHT, false);
        run->set_bount(1);
        run->set_ep(c.ep);
        run->auto_next_turn = c.auto_turn;
        toasts.clear();
        // The page opens in the first round only. Later rounds change the run under the open page,
        // so the toasts of the round before must be cleared as well.
        if (!page) open();
        ASSERT_TRUE(click(RIGHT));
        step();
        EXPECT_EQ(cell(RIGHT)->found(), c.revealed);
        EXPECT_EQ(board(RIGHT)->fog()->is_visible(), !c.revealed);
        EXPECT_EQ(run->get_ep(), c.ep_after);
        EXPECT_EQ(run->get_bount(), c.bount_after);
        EXPECT_EQ(toast_count("体力不足"), c.toasts);
        EXPECT_EQ(at(TERRITORY), std::vector<std::shared_ptr<Hero>>{hero}) << "a reveal moves nobody";
        EXPECT_FALSE(box());
    }
}

TEST_F(BoardCellTest, RevealNextToAFoundEnemyMeetsNoOne) {
    beast(UP, 3, true);
    open();
    ASSERT_TRUE(click(RIGHT));
    step(3);
    EXPECT_TRUE(cell(RIGHT)->found());
    EXPECT_FALSE(box());
    // Moving there does meet it: (0, 10) is diagonal to (1, 11).
    ASSERT_TRUE(click(RIGHT));
    step();
    ASSERT_TRUE(box());
    // An answer is needed to end the click: the cell counts as handling it for as long as the
    // dialog waits.
    box()->choose("escape");
    step();
}

TEST_F(BoardCellTest, FoggedEnemyIsRevealedForFreeAndEscapingNeedsEnergy) {
    auto wolf = beast(RIGHT, 3, false);
    // With no energy at all, the reveal below can succeed only if uncovering an enemy is free,
    // unlike uncovering empty ground.
    run->set_ep(0);
    open();
    ASSERT_TRUE(click(RIGHT));
    // Checked before any step: the reveal and the danger colours happen within the click, and the
    // dialog follows some frames later.
    EXPECT_TRUE(cell(RIGHT)->found());
    EXPECT_EQ(board(TERRITORY)->background_color(), ModuleContainer::DANGER_PANEL_BG);
    EXPECT_FALSE(box()) << "the board is drawn first";
    step(3);
    auto dialog = box();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->map_entity, wolf);
    EXPECT_EQ(dialog->hero, hero);
    EXPECT_TRUE(board(RIGHT)->is_handling_click());

    // A second click on the same cell meanwhile is dropped.
    auto again = board(RIGHT)->click_road();
    step();
    int dialogs = 0;
    // Goes through everything opened, because find() would return a dialog even if the second
    // click had opened another.
    for (auto& n : opened) dialogs += std::dynamic_pointer_cast<MapEnemyBox>(n) != nullptr;
    EXPECT_EQ(dialogs, 1);

    // Escaping costs 10 and the run has 0, so the choice is answered with a toast. It still ends
    // the click: no battle starts, the hero stays and the cell accepts clicks again.
    dialog->choose("escape");
    step();
    EXPECT_EQ(toast_count("体力不足"), 1);
    EXPECT_FALSE(run->play_fight_scene);
    EXPECT_TRUE(cell(RIGHT)->found());
    EXPECT_FALSE(board(RIGHT)->is_handling_click());
    EXPECT_EQ(at(TERRITORY).size(), 1u);
}

TEST_F(BoardCellTest, FightingARevealedEnemyStartsTheBattleWhereTheHeroStands) {
    auto wolf = beast(RIGHT, 2, false);
    open();
    ASSERT_TRUE(click(RIGHT));
    step(3);
    ASSERT_TRUE(box());
    box()->choose("fight");
    step();
    ASSERT_TRUE(run->play_fight_scene);
    EXPECT_EQ(run->play_fight_scene->hero, hero);
    // The battle remembers the enemy's map entity as well as the scene, which ties the fight to
    // the cell it came from.
    EXPECT_EQ(run->play_fight_address, wolf);
    EXPECT_EQ(run->get_ep(), 150) << "fighting costs nothing";
    EXPECT_EQ(at(TERRITORY).size(), 1u) << "the hero fights from where it stands";
}

// ---- moving -----------------------------------------------------------------------

TEST_F(BoardCellTest, MovingOneStepCostsFiveAndRedrawsBothCells) {
    ground(RIGHT, true);
    open();
    ASSERT_TRUE(click(RIGHT));
    step();
    EXPECT_EQ(run->get_ep(), 145);
    // The key of an emptied cell is removed and not left with an empty list. Together with the
    // next check on keys().back(), this fixes the order of groups, which decides who acts when
    // several can reach a cell.
    EXPECT_FALSE(run->play_map_point.contains(TERRITORY));
    EXPECT_EQ(at(RIGHT), std::vector<std::shared_ptr<Hero>>{hero});
    EXPECT_EQ(run->play_map_point.keys().back(), RIGHT);
    EXPECT_EQ(cell(RIGHT)->hero_arr, std::vector<std::shared_ptr<Hero>>{hero});
    EXPECT_TRUE(cell(TERRITORY)->hero_arr.empty());
    EXPECT_EQ(board(RIGHT)->hero, hero);
    EXPECT_TRUE(board(RIGHT)->portrait()->is_visible());
    EXPECT_FALSE(board(TERRITORY)->portrait()->is_visible());
    EXPECT_FALSE(box());
}

TEST_F(BoardCellTest, OutOfReachClicksDoNothing) {
    for (auto c : {DIAGONAL, TWO_RIGHT}) ground(c, true);
    // Only a dead hero stands two cells away: its entry acts for no one.
    auto fallen = extra_hero("900005", TWO_RIGHT, false);
    open();
    EXPECT_FALSE(board(TWO_RIGHT)->hero);
    // (1, 10) differs from the territory in both column and row, and (2, 11) is two columns away.
    // Movement takes one step along a row or column, so neither click may cost energy or leave the
    // cell busy.
    for (auto c : {DIAGONAL, TWO_RIGHT}) {
        ASSERT_TRUE(click(c));
        step();
        EXPECT_EQ(run->get_ep(), 150);
        EXPECT_EQ(at(TERRITORY).size(), 1u);
        EXPECT_FALSE(board(c)->is_handling_click());
    }
    EXPECT_EQ(at(TWO_RIGHT), std::vector<std::shared_ptr<Hero>>{fallen});
}

TEST_F(BoardCellTest, MoveWithoutEnergyLeavesEveryoneInPlace) {
    ground(RIGHT, true);
    beast(TWO_RIGHT, 4, true);
    // One less than a step costs. The beast at (2, 11) is beside the target, so a hero who did
    // move would meet it and the dialog would show.
    run->set_ep(4);
    open();
    ASSERT_TRUE(click(RIGHT));
    step(3);
    EXPECT_EQ(toast_count("体力不足"), 1);
    EXPECT_EQ(run->get_ep(), 4);
    EXPECT_EQ(at(TERRITORY).size(), 1u);
    EXPECT_FALSE(box()) << "a refused move meets no enemy";
}

TEST_F(BoardCellTest, OneOfTwoHeroesOnACellMoves) {
    ground(RIGHT, true);
    auto second = extra_hero("900003", TERRITORY);
    open();
    ASSERT_TRUE(click(RIGHT));
    step();
    ASSERT_EQ(at(RIGHT).size(), 1u);
    ASSERT_EQ(at(TERRITORY).size(), 1u);
    // Which of the two goes is left open, so the test asks only that one hero is on each cell and
    // that they differ. The fee is 5 for the move, 150 to 145.
    EXPECT_NE(at(RIGHT).front(), at(TERRITORY).front());
    EXPECT_EQ(run->get_ep(), 145);
    (void)second;
}

TEST_F(BoardCellTest, TheGroupEnteredFirstActs) {
    // The territory group (entered first) and a hero above the target both reach it.
    ground(RIGHT, true);
    // This cell is directly above the target (1, 11) but diagonal to the territory, so its hero
    // can reach the target and cannot answer the later click on the territory.
    ground({1, 10}, true);
    auto above = extra_hero("900004", {1, 10});
    open();
    ASSERT_TRUE(click(RIGHT));
    step();
    EXPECT_EQ(at(RIGHT), std::vector<std::shared_ptr<Hero>>{hero});

    // Emptied and entered again, the territory group now comes after the other.
    ground(TWO_RIGHT, true);
    ASSERT_TRUE(click(TERRITORY));  // back home: the hero on (1, 11) is beside it
    step();
    ASSERT_EQ(at(TERRITORY), std::vector<std::shared_ptr<Hero>>{hero});
    // The territory's key was removed when its hero left and added again at the end on his return,
    // so the group at (1, 10) is now the earlier one and its hero makes the move.
    ASSERT_TRUE(click(RIGHT));
    step();
    EXPECT_EQ(at(RIGHT), std::vector<std::shared_ptr<Hero>>{above});
}

TEST_F(BoardCellTest, MovingMeetsTheStrongestFoundNeighbour) {
    struct Case {
        int level_right;  // the beast at (2, 11): neighbour (+1, 0)
        int level_up;     // the beast at (1, 10): neighbour (0, -1)
        bool expect_right;
    };
    // The higher level wins whichever side it stands on. At 5 against 5 the neighbour at (+1, 0)
    // is chosen, so the last row fixes how a tie is settled.
    for (const Case& c : {Case{3, 5, false}, Case{5, 3, true}, Case{5, 5, true}}) {
        SCOPED_TRACE(c.level_right * 10 + c.level_up);
        // The hero back home; the target cell found and empty.
        for (auto& key : run->play_map_point.keys())
            if (key != BARRACKS) {
                // A hero's place is recorded twice, in the cell and in run->play_map_point. Both
                // entries have to go before put() sets him down at home, or he would count as
                // standing in two places.
                for (auto& h : run->play_map_point.at(key)) cell(key)->remove_hero(h);
                run->play_map_point.erase(key);
            }
        put(hero, TERRITORY);
        ground(RIGHT, true);
        auto right = beast(TWO_RIGHT, c.level_right, true);
        auto up = beast(DIAGONAL, c.level_up, true);
        if (!page) open();
        // From the second round on, the beasts are placed under a page that is already open, so
        // the zones are worked out again before the click.
        for (auto& b : page->board_cells()) b->update_danger_zone();
        ASSERT_TRUE(click(RIGHT));
        step();
        auto dialog = box();
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->map_entity, c.expect_right ? std::static_pointer_cast<MapEntity>(right) : up);
        EXPECT_EQ(dialog->hero, hero);
        // Read after the move has been paid for, so the difference checked below is the 10 for
        // escaping alone.
        const int ep = run->get_ep();
        dialog->choose("escape");
        step();
        EXPECT_EQ(run->get_ep(), ep - 10);
        EXPECT_EQ(at(RIGHT), std::vector<std::shared_ptr<Hero>>{hero}) << "an escape never moves back";
    }
}

TEST_F(BoardCellTest, BoxesAndTheMerchantAreNoEncounter) {
    ground(RIGHT, true);
    // Both pieces are found and directly beside the target, where a beast would have opened the
    // dialog.
    place(TWO_RIGHT, std::make_shared<BronzeBoxMap>(2, 2), true);
    place(DIAGONAL, std::make_shared<TravelingMerchantMap>(), true);
    open();
    ASSERT_TRUE(click(RIGHT));
    step(3);
    EXPECT_EQ(at(RIGHT).size(), 1u);
    EXPECT_FALSE(box());
}

TEST_F(BoardCellTest, StandingOnABeastAClickFightsAtOnce) {
    auto wolf = beast(RIGHT, 2, true);
    open();
    ASSERT_TRUE(click(RIGHT));  // onto the beast: the encounter
    step();
    ASSERT_TRUE(box());
    box()->choose("escape");
    step();
    // 150 less 5 for the step and 10 for the escape.
    EXPECT_EQ(run->get_ep(), 135);
    // Forgets the first dialog, so the loop below sees only what the second click opens.
    opened.clear();
    ASSERT_TRUE(click(RIGHT));  // standing there: straight into battle
    step();
    for (auto& n : opened) EXPECT_FALSE(std::dynamic_pointer_cast<MapEnemyBox>(n));
    ASSERT_TRUE(run->play_fight_scene);
    EXPECT_EQ(run->play_fight_address, wolf);
}

// ---- press, hold and release -------------------------------------------------------

TEST_F(BoardCellTest, HoldingAFoundCellOverASecondOpensThePopupAndNoClick) {
    ground(RIGHT, true);
    open();
    auto b = board(RIGHT);
    // The cell has to be scrolled into view, because the press is sent to a screen position and
    // not to the cell object.
    page->map_scroll()->ensure_control_visible(*b);
    step();

    // Exactly one second: a click.
    ASSERT_TRUE(ti::long_press(b, 1.0));
    step();
    EXPECT_FALSE(popup_opened());
    EXPECT_EQ(at(RIGHT).size(), 1u);

    // Longer: the popup opens while the button is down; the release does nothing.
    ground(TWO_RIGHT, true);
    auto far = board(TWO_RIGHT);
    const fb::Vector2 p = ti::center_of(*far);
    ti::press_at(*tree, p);
    // Carries the hold just past one second; at 60 frames a second, 62 frames are about 1.03
    // seconds. The popup has to be there before the release is sent.
    ti::frames(*tree, 62);
    EXPECT_TRUE(far->is_press_start);
    EXPECT_TRUE(popup_opened());
    ti::release_at(*tree, p);
    step();
    EXPECT_FALSE(far->is_press_start);
    EXPECT_EQ(far->press_start_time, 0.0);
    // (2, 11) is found and beside the hero by now, so a release taken as a click would have moved
    // him and left 140 energy.
    EXPECT_EQ(at(RIGHT).size(), 1u) << "no move after a long press";
    EXPECT_EQ(run->get_ep(), 145);
}

TEST_F(BoardCellTest, HoldingAFoggedCellNeverOpensThePopup) {
    open();
    auto b = board(RIGHT);
    page->map_scroll()->ensure_control_visible(*b);
    step();
    // Twice the time that opens the popup on a found cell. Here the release still reveals the
    // ground, at the usual 10 energy.
    ASSERT_TRUE(ti::long_press(b, 2.0));
    step();
    EXPECT_FALSE(popup_opened());
    EXPECT_TRUE(cell(RIGHT)->found()) << "the release is a click";
    EXPECT_EQ(run->get_ep(), 140);
}

TEST_F(BoardCellTest, MoveModeTakesNoActionAndHandsPressesOn) {
    ground(UP, true);
    run->mode = true;
    open();
    int handed_on = 0;
    // Counts the input events that the two cells pass to their listeners instead of acting on
    // them.
    for (auto c : {UP, RIGHT}) board(c)->map_input.connect([&](fb::InputEvent&) { ++handed_on; });
    ASSERT_TRUE(click(UP));
    ASSERT_TRUE(click(RIGHT));
    auto b = board(UP);
    ti::long_press(b, 1.5);
    step();
    // Each of the three gestures, two clicks and one hold, hands on a press and a release: 3 × 2 =
    // 6.
    EXPECT_EQ(handed_on, 6);
    EXPECT_EQ(b->mouse_filter(), fb::MouseFilter::Pass);
    EXPECT_FALSE(popup_opened());
    EXPECT_FALSE(cell(RIGHT)->found());
    EXPECT_EQ(at(TERRITORY).size(), 1u);
    EXPECT_EQ(run->get_ep(), 150);

    // Back in explore mode the board acts again; found ground still lets presses through.
    ASSERT_TRUE(ti::click(page->button("Mode")));
    step();
    // Leaving move mode changes the filter of the fogged cell only: it keeps presses to itself
    // again, while the found cell goes on passing them.
    EXPECT_EQ(board(RIGHT)->mouse_filter(), fb::MouseFilter::Stop);
    EXPECT_EQ(b->mouse_filter(), fb::MouseFilter::Pass);
    ASSERT_TRUE(click(UP));
    step();
    EXPECT_EQ(at(UP).size(), 1u);
}

}  // namespace

// A click that closes the shop ends there: its release does not reach the
// board cell under the pointer, so the hero stays and no energy is spent.
// The next click on the cell moves the hero as ever.
TEST_F(BoardCellTest, AClickThatClosesTheShopMovesNoHero) {
    ground(RIGHT, true);
    open();
    // Scrolling comes before the position is measured, since it would otherwise move the cell away
    // from the spot clicked later.
    page->map_scroll()->ensure_control_visible(*board(RIGHT));
    step();
    const int ep = run->get_ep();
    ASSERT_TRUE(ti::click(page->button("Shop")));
    step();
    auto shop = find<ShopPage>();
    ASSERT_TRUE(shop);
    const auto spot = ti::center_of(*board(RIGHT));
    auto* vp = fb::Viewport::current();
    ASSERT_TRUE(vp);
    auto under = vp->control_at(spot);
    // Without this check the test could pass by clicking beside the shop. The topmost control at
    // the spot must belong to the shop for the click to say anything about the cell beneath.
    ASSERT_TRUE(under && shop->is_ancestor_of(under.get())) << "the shop covers the cell";
    ti::click_at(*tree, spot);
    step();
    EXPECT_FALSE(shop->is_inside_tree());
    EXPECT_EQ(at(TERRITORY), std::vector<std::shared_ptr<Hero>>{hero});
    EXPECT_TRUE(at(RIGHT).empty());
    EXPECT_EQ(run->get_ep(), ep);

    // The same spot with the shop gone: the click now reaches the cell and the hero steps over.
    ti::click_at(*tree, spot);
    step();
    EXPECT_EQ(at(RIGHT), std::vector<std::shared_ptr<Hero>>{hero});
}
