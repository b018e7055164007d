/*
 * Checks how a run is scored, how its end turns into saved talent points, and what the talents
 * recorded in a run do at its start, in its fights and in its turns. The fixture puts a fresh run
 * into the Game singleton, where the award and talent methods look it up, so tests build cards,
 * heroes and treasures on that shared object and read the results from it. Resetting
 * game->game_main_data is how a test plays the case of no run. Talent tests write
 * active_talent_ids directly; filling that list from the talent slots has a test of its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/Treasure/treasure.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/building/building_collection.h"
#include "data/building/food_building.h"
#include "data/building/stone_building.h"
#include "data/building/wood_building.h"
#include "data/fight_scene/fight_scene.h"
#include "data/fight_scene/force_fight.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/game_save_data.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/role.h"
#include "data/game_main_data/role_talent_data.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "game_fixture.h"
#include "global/ItemManager/ItemManager.h"
#include "global/game/game.h"
#include "global/saveGame/save_game_manager.h"
#include "global/tool_manager/tool_manager.h"

namespace {

// The clean-up in SetUp and the check that nothing was saved share this path, so both look at the
// file SaveGameManager names by GAME_DATA_FILE.
std::string progress_path() {
    return fb::files::user_path(SaveGameManager::GAME_DATA_FILE);
}

// The toasts shown while it lives.
struct Toasts {
    // Texts in the order they were shown, with the prefix cut off.
    std::vector<std::string> shown;
    int id;
    // The listener captures this, so the object has to stay where it was built, as a local
    // variable of a test does. Log lines without the prefix are passed over, and substr(7) cuts
    // the seven characters of "toast: ".
    Toasts() {
        id = fb::log::add_listener([this](fb::log::Level, const std::string& s) {
            if (s.rfind("toast: ", 0) == 0) shown.push_back(s.substr(7));
        });
    }
    // Without the removal the log would go on calling a listener whose list is gone.
    ~Toasts() { fb::log::remove_listener(id); }
};

// A current run without progress save on disk, an empty treasure catalogue.
class RunScore : public GameFixture {
  protected:
    // The save is removed first, so a file left by another test cannot upset the check that no
    // file exists. ASSERT_TRUE leaves SetUp before a missing singleton is dereferenced, and gtest
    // then skips the test body.
    void SetUp() override {
        fb::files::remove_file(progress_path());
        GameFixture::SetUp();
        game = Game::instance();
        tm = ToolManager::instance();
        im = ItemManager::instance();
        ASSERT_TRUE(game && tm && im);
        im->treasure_all_dic.clear();
        run = std::make_shared<GameMainData>();
        game->game_main_data = run;
    }
    // Only the reference in the singleton is dropped here; run keeps the object alive until the
    // fixture itself is destroyed.
    void TearDown() override {
        game->game_main_data.reset();
        GameFixture::TearDown();
    }

    // Returns the same object that the run holds, so a test can later read now_exp or un_lock
    // through its own pointer.
    std::shared_ptr<Force> add_unit(const std::string& id, int level, bool unlocked) {
        auto f = std::make_shared<Force>();
        f->id = id;
        f->name = "兵" + id;
        f->level = level;
        f->un_lock = unlocked;
        run->bing_all_dic.set(id, f);
        return f;
    }
    // A unit carries its lock state in un_lock, but a spell is unlocked by its id being a key of
    // unlock_spell1_dic. That dictionary can therefore also hold an id that has no card.
    std::shared_ptr<Spell> add_spell(const std::string& id, int level, bool unlocked) {
        auto s = std::make_shared<Spell>();
        s->id = id;
        s->name = "法" + id;
        s->level = level;
        run->spell1_all_dic.set(id, s);
        if (unlocked) run->unlock_spell1_dic.set(id, 1);
        return s;
    }
    // A status of 0 is alive and 1 is dead. The id comes from the level, so two heroes of one
    // level would share an id.
    void add_hero(fb::Vector2i where, int level, bool alive = true) {
        auto h = std::make_shared<Hero>();
        h->id = "h" + std::to_string(level);
        h->level = level;
        h->status = alive ? 0 : 1;
        run->play_map_point[where].push_back(h);
    }
    // Makes the treasure held in the run, whether or not the catalogue knows its id.
    void hold_treasure(int id, int level) {
        auto t = std::make_shared<Treasure>();
        t->id = id;
        t->level = level;
        run->treasure_trigger->all_treasure_dic.set(id, t);
    }

    // The worked example: 12 battles, heroes of levels 3 (dead, in the
    // barracks) and 2, unit cards 1, 1, 2, 1, 1 unlocked and one of level 3
    // locked, two unlocked spells of level 1 (and one unlocked id without a
    // card, one locked spell of level 4), treasures of levels 2 and 1.
    void build_example_run() {
        run->play_fight_count = 12;
        // The dead hero still counts in the score: 3 + 2 gives the hero level total of 5.
        add_hero(GameMainData::BARRACKS_COORD, 3, false);
        add_hero({2, 3}, 2);
        const int levels[] = {1, 1, 2, 1, 1};
        for (int i = 0; i < 5; ++i) add_unit("B100" + std::to_string(i), levels[i], true);
        // A card that must not count: adding its level would lift the entity total from 8 to 11.
        add_unit("B1009", 3, false);
        add_spell("SP1001", 1, true);
        add_spell("SP1002", 1, true);
        add_spell("SP1003", 4, false);
        run->unlock_spell1_dic.set("SP9999", 1);
        hold_treasure(200001, 2);
        hold_treasure(200002, 1);
        run->difficulty_level = 0;
    }

    std::shared_ptr<Game> game;
    std::shared_ptr<ToolManager> tm;
    std::shared_ptr<ItemManager> im;
    std::shared_ptr<GameMainData> run;
};

// ---- score ------------------------------------------------------------------

TEST_F(RunScore, TheWorkedExampleScoresSevenHundredSeventy) {
    build_example_run();
    const auto d = tm->calc_run_score_detail(run);
    // 12 battles x 10 = 120 and hero levels 5 x 100 = 500. Unit levels 6 and spell levels 2 make 8
    // x 15 = 120, and treasure levels 3 x 10 = 30, together 770. The base talent is the whole part
    // of the square root: 27 x 27 = 729 still fits, 28 x 28 = 784 does not.
    const std::vector<std::pair<std::string, long long>> whole = {
        {"fight_count", 12},         {"fight_score", 120},       {"hero_level_total", 5},
        {"hero_score", 500},         {"entity_level_total", 8},  {"entity_score", 120},
        {"treasure_level_total", 3}, {"treasure_score", 30},     {"total_score", 770},
        {"difficulty_level", 0},     {"base_talent_gained", 27},
    };
    for (const auto& [key, value] : whole) EXPECT_EQ(d.at(key).to_int(), value) << key;
    EXPECT_DOUBLE_EQ(d.at("difficulty_multiplier").to_real(), 1.5);
    EXPECT_DOUBLE_EQ(d.at("talent_gained").to_real(), 40.5);
    // The eleven whole numbers and the two real ones are all the keys there are, so a key added to
    // the detail has to be added here too.
    EXPECT_EQ(d.size(), 13u);
    EXPECT_EQ(game->talent_points, 0);  // computing changes nothing
}

// Ends the same run once as a win and once as a loss, both from 3 points and a raw 40.5. The win
// keeps 40.5 in the detail but adds 40, as the points are whole numbers; the loss reports 24.0 and
// adds 24, six tenths of 40. The save is then read back to see that the new total and the talent
// set reached the disk.
TEST_F(RunScore, RunEndGrantsPointsWonOrLost) {
    struct Case {
        bool lost;
        int added;
        double talent_gained;
    };
    for (const Case c : {Case{false, 40, 40.5}, Case{true, 24, 24.0}}) {
        // Each case needs a new run and an empty talent dictionary, because build_example_run adds
        // to what the run already holds and the reroll after the win would carry over into the
        // loss.
        run = std::make_shared<GameMainData>();
        game->game_main_data = run;
        game->role_talent_dic.clear();
        build_example_run();
        game->talent_points = 3;
        // This is the live shared set, not a copy: the award changes it, and it is what the save
        // holds under "__shared__".
        auto set = im->get_shared_talent_data();
        set->unlocked_slots = 2;
        set->talent_ids = {900, 901};  // ids no roll gives
        set->locked = {true, false};
        // The only id to draw is 5 and the whole weight of the odds lies on one entry, so the
        // random reroll has one possible result.
        im->talent_by_rarity_dic = {{0, {5}}};
        im->talent_odds_dic = {{1, {1, 0, 0, 0, 0, 0}}};

        const auto d = tm->award_run_end_talent_points(c.lost);
        EXPECT_DOUBLE_EQ(d.at("talent_gained").to_real(), c.talent_gained) << c.lost;
        EXPECT_DOUBLE_EQ(d.at("raw_talent_gained").to_real(), 40.5) << c.lost;
        EXPECT_EQ(d.at("defeat_penalty_applied").to_bool(), c.lost);
        EXPECT_EQ(d.at("total_talent_points").to_int(), 3 + c.added);
        EXPECT_EQ(game->talent_points, 3 + c.added);
        // A win rerolls the free slot at no cost; a loss leaves the set alone.
        EXPECT_EQ(set->talent_ids, (std::vector<int>{900, c.lost ? 901 : 5})) << c.lost;

        std::string err;
        auto back = SaveGameManager::read_game_save_data(&err);
        ASSERT_TRUE(back) << err;
        EXPECT_EQ(back->talent_points, 3 + c.added);
        EXPECT_EQ(back->role_talent_dic.at("__shared__")->talent_ids, set->talent_ids);
    }
}

TEST_F(RunScore, DifficultyScalesTheBasePoints) {
    build_example_run();
    const std::pair<int, double> table[] = {{-1, 1.0}, {0, 1.5}, {1, 2.0}, {2, 2.5}, {3, 3.0}};
    for (auto [level, multiplier] : table) {
        run->difficulty_level = level;
        const auto d = tm->calc_run_score_detail(run);
        EXPECT_DOUBLE_EQ(d.at("difficulty_multiplier").to_real(), multiplier) << level;
        EXPECT_DOUBLE_EQ(d.at("talent_gained").to_real(), 27 * multiplier) << level;
    }
}

// The award has to stop before it changes the points or writes a save, for a win and a loss alike.
// SetUp removed the file, so its absence at the end means that neither call wrote one.
TEST_F(RunScore, WithoutARunNothingIsGrantedOrSaved) {
    game->game_main_data.reset();
    game->talent_points = 8;
    EXPECT_TRUE(tm->award_run_end_talent_points(true).empty());
    EXPECT_TRUE(tm->award_run_end_talent_points(false).empty());
    EXPECT_EQ(game->talent_points, 8);
    EXPECT_FALSE(fb::files::exists(progress_path()));
    // A null run passed in directly gives an empty detail, not one full of zeros.
    EXPECT_TRUE(tm->calc_run_score_detail(nullptr).empty());
}

// The root is cut down, so 99 gives 9 and only 100 gives 10, and a negative score gives 0. The
// large rows come in pairs, one below a perfect square and the square itself, and the last result
// is the largest value of a 32-bit int.
TEST_F(RunScore, TalentPointsAreTheIntegerSquareRoot) {
    const std::pair<long long, int> table[] = {
        {-5, 0},
        {0, 0},
        {1, 1},
        {3, 1},
        {4, 2},
        {99, 9},
        {100, 10},
        {770, 27},
        // Past 2^53 a floating root rounds these up to the next whole number.
        {10000000000000000LL - 1, 99999999},
        {10000000000000000LL, 100000000},
        {4611686014132420609LL - 1, 2147483646},  // (2^31 - 1)^2 - 1
        {4611686014132420609LL, 2147483647},
    };
    for (auto [score, points] : table)
        EXPECT_EQ(ToolManager::calc_talent_points_from_score(score), points) << score;
}

// ---- which talents count ----------------------------------------------------

TEST_F(RunScore, OnlyTheHighestTierHeldCounts) {
    // One row is a list of held ids and what each getter must then return. A family of talents
    // counts by its highest tier, not by a sum: 300001 gives 50 of each resource, but together
    // with 300003 the result is 400, and 300025 with 300026 gives 2 badges, not 3. Order and
    // duplicates make no difference, and ids just outside the range, such as 300000 and 300027,
    // give nothing.
    struct Case {
        std::vector<int> held;
        int veteran, deploy, cast, badge, resource, bing, spell, treasure;
        double copy;
        // A flat amount that is added first, and a multiplier that then applies to the sum.
        ToolManager::TalentResourceBonus farm, labor;
    };
    // The neutral bonus: adding 0 and multiplying by 1.0 leaves production as it is.
    const ToolManager::TalentResourceBonus none{0, 1.0};
    const Case cases[] = {
        {{}, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, none, none},
        {{300001, 300003}, 0, 0, 0, 0, 400, 0, 0, 0, 0.0, none, none},
        {{300002, 300003, 300002}, 0, 0, 0, 0, 400, 0, 0, 0, 0.0, none, none},
        {{300001, 300004, 300007, 300010, 300013}, 1, 0, 0, 0, 50, 1, 1, 1, 0.0, none, none},
        {{300005, 300008, 300011, 300014, 300016}, 2, 1, 0, 0, 0, 2, 2, 2, 0.0, none, none},
        {{300006, 300009, 300012, 300015, 300017, 300013}, 3, 0, 1, 0, 0, 3, 3, 3, 0.0, none, none},
        {{300018, 300025}, 0, 0, 0, 1, 0, 0, 0, 0, 0.15, none, none},
        {{300025, 300026}, 0, 0, 0, 2, 0, 0, 0, 0, 0.0, none, none},
        {{300019, 300022}, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, {5, 2.0}, {2, 2.0}},
        {{300020, 300023, 300019}, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, {10, 2.5}, {5, 2.5}},
        {{300021, 300024, 300022}, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, {15, 3.0}, {8, 3.0}},
        {{300000, 300027, 0}, 0, 0, 0, 0, 0, 0, 0, 0, 0.0, none, none},
    };
    for (const auto& c : cases) {
        run->active_talent_ids = c.held;
        SCOPED_TRACE(::testing::PrintToString(c.held));
        EXPECT_EQ(tm->get_talent_veteran_exp(), c.veteran);
        EXPECT_EQ(tm->get_talent_deploy_exp_bonus(), c.deploy);
        EXPECT_EQ(tm->get_talent_spell_cast_exp_bonus(), c.cast);
        EXPECT_EQ(tm->get_talent_extra_win_badge(), c.badge);
        // Battle code asks through battle_services(), which has to report the same number as
        // ToolManager.
        EXPECT_EQ(battle_services().talent_extra_win_badge(), c.badge);
        EXPECT_EQ(tm->_talent_start_resource_flat(), c.resource);
        EXPECT_EQ(tm->_talent_start_unlock_bing_num(), c.bing);
        EXPECT_EQ(tm->_talent_start_unlock_spell_num(), c.spell);
        EXPECT_EQ(tm->_talent_start_treasure_num(), c.treasure);
        EXPECT_DOUBLE_EQ(tm->get_talent_treasure_copy_chance(), c.copy);
        EXPECT_EQ(tm->_talent_farm_bonus(), c.farm);
        EXPECT_EQ(tm->_talent_labor_bonus(), c.labor);
    }
    // After the reset run still holds these two ids, so the zeros show that talents are looked up
    // through the game's current run.
    run->active_talent_ids = {300026, 300015};
    game->game_main_data.reset();
    EXPECT_FALSE(tm->has_talent(300026));
    EXPECT_EQ(tm->get_talent_extra_win_badge(), 0);
    EXPECT_EQ(tm->get_talent_veteran_exp(), 0);
}

TEST_F(RunScore, ARunRecordsTheTalentsOfTheOpenSlots) {
    // Recording takes the ids of the shared set in slot order and replaces what the run had, so
    // 300026 is gone afterwards. The 0 of an empty slot is dropped, and the locked flags have no
    // bearing on what counts. Nor does the role passed in: a fresh one and a null one both work.
    auto set = im->get_shared_talent_data();
    set->unlocked_slots = 3;
    set->talent_ids = {300001, 0, 300014, 300020};  // the fourth slot is not open
    set->locked = {false, true, true};
    run->active_talent_ids = {300026};
    tm->_record_active_talents(std::make_shared<Role>());
    EXPECT_EQ(run->active_talent_ids, (std::vector<int>{300001, 300014}));

    set->unlocked_slots = 4;
    // Four slots are open but only one id is stored, so recording must also stop at the end of the
    // list.
    set->talent_ids = {300002};  // a short list from an old save
    tm->_record_active_talents(nullptr);
    EXPECT_EQ(run->active_talent_ids, std::vector<int>{300002});
}

// ---- start talents ----------------------------------------------------------

TEST_F(RunScore, StartTalentsGiveResourcesAndUnlockCardsTheHeroCarries) {
    // Two locked units and a talent that unlocks two make the outcome certain, while two locked
    // spells and a single unlock leave the choice open. B3 is unlocked from the start and must not
    // be handed to the hero.
    add_unit("B1", 1, false);
    add_unit("B2", 1, false);
    add_unit("B3", 1, true);
    add_spell("SP1", 1, false);
    add_spell("SP2", 1, false);
    auto hero = std::make_shared<Hero>();
    hero->my_force.set("B1", 5);
    run->set_wood(10);
    // 300003 outranks 300002 and gives 400 of each resource, 300005 unlocks two units and 300007
    // one spell.
    run->active_talent_ids = {300002, 300003, 300005, 300007};
    Toasts toasts;
    tm->apply_start_talents(hero);
    EXPECT_EQ(run->get_wood(), 410);
    EXPECT_EQ(run->get_stone(), 400);
    EXPECT_EQ(run->get_food(), 400);
    EXPECT_TRUE(run->bing_all_dic.at("B1")->un_lock && run->bing_all_dic.at("B2")->un_lock);
    // A newly unlocked unit also adds 2 to the hero's force: B1 goes from 5 to 7 and B2 from none
    // to 2.
    EXPECT_EQ(hero->my_force.get("B1"), 7);
    EXPECT_EQ(hero->my_force.get("B2"), 2);
    EXPECT_FALSE(hero->my_force.contains("B3"));
    ASSERT_EQ(hero->my_spell.size(), 1u);
    // Either spell may have been drawn, so the id is taken from the hero and then looked up in the
    // run, which must have unlocked the same one.
    const std::string spell = hero->my_spell.begin()->first;
    EXPECT_EQ(hero->my_spell.get(spell), 2);
    EXPECT_TRUE(run->unlock_spell1_dic.contains(spell));
    EXPECT_EQ(toasts.shown.size(), 3u);

    // Every unit already unlocked: the toast says so and nothing is carried.
    auto second = std::make_shared<Hero>();
    // Only a unit talent is held now, so no resources come in and the wood stays at 410.
    run->active_talent_ids = {300004};
    toasts.shown.clear();
    tm->apply_start_talents(second);
    EXPECT_EQ(toasts.shown, std::vector<std::string>{"已全部解锁兵种"});
    EXPECT_TRUE(second->my_force.empty());
    EXPECT_EQ(run->get_wood(), 410);

    game->game_main_data.reset();  // no run: nothing at all
    tm->apply_start_talents(second);
    EXPECT_TRUE(second->my_force.empty());
}

TEST_F(RunScore, StartTreasuresAreDifferentAndAHeldOneGainsExperience) {
    // The draws come from these 18 ids, 200001 to 200018.
    for (int id = 1; id <= 18; ++id) {
        auto t = std::make_shared<Treasure>();
        t->id = 200000 + id;
        t->name = "宝" + std::to_string(id);
        im->treasure_all_dic.set(t->id, t);
    }
    // 300012 outranks 300010 and asks for three treasures. They go to the run, so a null hero is
    // enough. If even draws could repeat, about one trial in six would end with fewer than three
    // entries, which thirty trials would hardly miss.
    run->active_talent_ids = {300012, 300010};
    for (int trial = 0; trial < 30; ++trial) {
        run->treasure_trigger = std::make_shared<TreasureTrigger>();
        tm->apply_start_talents(nullptr);
        EXPECT_EQ(run->treasure_trigger->all_treasure_dic.size(), 3u);
    }
    // The role's own treasure already held: one of the draws lands on it
    // sometimes, and then it gains experience instead of a second entry.
    int landed = 0;
    for (int trial = 0; trial < 60; ++trial) {
        run->treasure_trigger = std::make_shared<TreasureTrigger>();
        hold_treasure(200003, 1);
        tm->_grant_random_treasures(3);
        const auto& held = run->treasure_trigger->all_treasure_dic;
        // The value is 1 when a draw hit the held treasure, which leaves it and two new ones, and
        // 0 when all three were new, which makes four. The draws differ from each other, so it
        // cannot gain twice in one trial.
        const int exp = held.at(200003)->now_exp;
        EXPECT_EQ(held.size(), exp == 1 ? 3u : 4u);
        landed += exp;
    }
    // Fails if held treasures are left out of the draw. With even draws a trial hits with a chance
    // of 3 in 18, so sixty misses in a row would come up about twice in 100000 tests.
    EXPECT_GT(landed, 0);

    run->treasure_trigger = std::make_shared<TreasureTrigger>();
    tm->_grant_random_treasures(40);  // more than the catalogue holds: all of them once
    EXPECT_EQ(run->treasure_trigger->all_treasure_dic.size(), 18u);
    // With nothing to draw from, the grant has to end with no treasure instead of waiting for a
    // third one.
    im->treasure_all_dic.clear();
    run->treasure_trigger = std::make_shared<TreasureTrigger>();
    tm->_grant_random_treasures(3);
    EXPECT_TRUE(run->treasure_trigger->all_treasure_dic.empty());
}

// ---- during a run -----------------------------------------------------------

TEST_F(RunScore, VeteransGiveExperienceForEveryLivingUnitOnTheBoard) {
    // These are the run's own cards, and they gain the experience, not the Force objects that
    // stand on the board.
    auto card_a = add_unit("B1", 1, true);
    auto card_b = add_unit("B2", 1, true);
    auto scene = std::make_shared<FightScene>(1);
    // The board gets a separate Force with just an id and hit points; the id is what links it to a
    // card in the run.
    auto place = [&](int slot, const std::string& id, int hp) {
        auto f = std::make_shared<Force>();
        f->id = id;
        f->set_hp(hp);
        scene->my_fight_cell.set(slot, std::make_shared<ForceFight>(f, 1));
    };
    place(1, "B1", 10);
    place(2, "B1", 3);
    place(3, "B2", 0);
    place(4, "B7", 10);  // no card of its id in the run
    // An empty slot has to be passed over as well.
    scene->my_fight_cell.set(5, nullptr);

    tm->grant_veteran_talent_exp(scene);  // no veteran talent
    EXPECT_EQ(card_a->now_exp, 0);

    // 300014 is the tier that counts and gives 2 per living unit. B1 stands on the board twice, so
    // its card gets 2 x 2 = 4, while the only B2 has no hit points left and earns nothing.
    run->active_talent_ids = {300014, 300013};
    tm->grant_veteran_talent_exp(scene);
    EXPECT_EQ(card_a->now_exp, 4);
    EXPECT_EQ(card_b->now_exp, 0);
    // Without a scene the call changes nothing, although the talents are still held.
    tm->grant_veteran_talent_exp(nullptr);
    EXPECT_EQ(card_a->now_exp, 4);
}

TEST_F(RunScore, FarmAndLabourTalentsScaleATurnsProduction) {
    // The last three numbers are what the talents add on top of the buildings' own output. The
    // farm family touches food alone and the labour family wood and stone, so 300019 with all
    // buildings at level 2 adds 25 food and nothing else. A building of level 0 makes nothing
    // itself, yet the flat part still counts.
    struct Case {
        std::vector<int> held;
        int farm_level, wood_level, stone_level;
        int food, wood, stone;  // added by the talents
    };
    const Case cases[] = {
        {{}, 3, 3, 3, 0, 0, 0},
        {{300019}, 1, 0, 0, 18, 0, 0},            // (8 + 5) x 2.0 - 8
        {{300021}, 1, 0, 0, 61, 0, 0},            // (8 + 15) x 3.0 - 8
        {{300019}, 2, 2, 2, 25, 0, 0},            // (15 + 5) x 2.0 - 15
        {{300020}, 1, 0, 0, 37, 0, 0},            // (8 + 10) x 2.5 - 8
        {{300021, 300019}, 0, 0, 0, 45, 0, 0},    // (0 + 15) x 3.0
        {{300022}, 0, 1, 2, 0, 9, 14},            // (5 + 2) x 2.0 - 5, (10 + 2) x 2.0 - 10
        {{300023}, 0, 1, 3, 0, 20, 42},           // 10 x 2.5 - 5, 25 x 2.5 - 20 (62.5 cut to 62)
        {{300024, 300021}, 2, 4, 0, 75, 94, 24},  // 20 x 3.0 - 15; 43 x 3.0 - 35; 8 x 3.0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.held));
        run->active_talent_ids = c.held;
        // Refers to the run's own buildings, so the levels set here are the ones the call reads.
        auto& b = *run->building_collection;
        b.foodBuilding->set_level(c.farm_level);
        b.woodBuilding->set_level(c.wood_level);
        b.stoneBuilding->set_level(c.stone_level);
        // The stock is set again for each row, as it still contains the bonuses of the row before.
        run->set_food(100);
        run->set_wood(100);
        run->set_stone(100);
        tm->apply_turn_talent_resource_bonuses();
        EXPECT_EQ(run->get_food(), 100 + c.food);
        EXPECT_EQ(run->get_wood(), 100 + c.wood);
        EXPECT_EQ(run->get_stone(), 100 + c.stone);
    }
    game->game_main_data.reset();
    tm->apply_turn_talent_resource_bonuses();  // no run: nothing, no crash
}

}  // namespace
