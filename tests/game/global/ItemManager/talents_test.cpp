/*
 * Exercises ItemManager's talent rules: rolling a talent, the one set that serves the roles,
 * purchases paid in talent points, and the move of per-role sets out of older saves. The fixture
 * removes the progress file, fetches the singletons and puts a small table into the manager. Tests
 * then arrange Game's fields and the shared set by hand, call the manager and look at the same
 * objects again. Whether a call saved is read from the disk: the file is deleted before the call
 * and looked for afterwards, so that order matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/game_main_data/game_save_data.h"
#include "data/game_main_data/role_talent_data.h"
#include "engine/core/archive.h"
#include "engine/core/files.h"
#include "engine/core/random.h"
#include "game_fixture.h"
#include "global/ItemManager/ItemManager.h"
#include "global/game/game.h"
#include "global/saveGame/save_game_manager.h"
#include "global/tool_manager/tool_manager.h"
#include "music/music_manager.h"

namespace {

using OddsTable = fb::OrderedMap<int, std::vector<int>>;

std::string progress_path() {
    return fb::files::user_path(SaveGameManager::GAME_DATA_FILE);
}

// Stores the lists exactly as given and does not match their lengths to the slot count. Tests rely
// on this to build sets such as three slots with one talent and no lock flags.
std::shared_ptr<RoleTalentData> make_set(int slots, std::vector<int> ids, std::vector<bool> locked) {
    auto set = std::make_shared<RoleTalentData>();
    set->role_id = ItemManager::SHARED_TALENT_KEY;
    set->unlocked_slots = slots;
    set->talent_ids = std::move(ids);
    set->locked = std::move(locked);
    return set;
}

// Starts without a progress save, with a small talent table: ids 1 and 2 of
// rarity 0, 21 and 22 of rarity 2, and odds levels 1 to 3 that all draw
// rarity 0 or 2.
class Talents : public GameFixture {
  protected:
    // The file is removed before the base set-up runs, so nothing started there can find progress
    // left behind by an earlier test.
    void SetUp() override {
        fb::files::remove_file(progress_path());
        GameFixture::SetUp();
        game = Game::instance();
        im = ItemManager::instance();
        tm = ToolManager::instance();
        music = MusicManager::instance();
        ASSERT_TRUE(game && im && tm && music);
        // Seeds only the generator that chooses the rarity. The id within a rarity comes from
        // fb::random(), so most checks below ask whether an id belongs to all_ids() and do not
        // name one.
        tm->random.seed(99);
        // The position of a weight in its row is the rarity it stands for. Level 1 splits evenly
        // between rarities 0 and 2, level 2 gives 10 to 90, and level 3 leaves only rarity 2.
        set_table({{0, {1, 2}}, {2, {21, 22}}},
                  {{1, {50, 0, 50, 0, 0, 0}}, {2, {10, 0, 90, 0, 0, 0}}, {3, {0, 0, 100, 0, 0, 0}}});
    }
    // Replaces both tables outright, so ids and levels from SetUp() do not linger in a test that
    // calls this again.
    void set_table(const fb::OrderedMap<int, std::vector<int>>& by_rarity, const OddsTable& odds) {
        im->talent_by_rarity_dic = by_rarity;
        im->talent_odds_dic = odds;
    }
    static std::set<int> all_ids() { return {1, 2, 21, 22}; }

    // The progress save is written from here on: forget the file now and
    // look for it afterwards.
    void forget_save() { fb::files::remove_file(progress_path()); }
    bool saved() const { return fb::files::exists(progress_path()); }
    // Fatal assertions need a function that returns void, so a failed read is reported with
    // EXPECT_TRUE and its error text, and the null pointer still goes back to the caller.
    std::shared_ptr<GameSaveData> read_back() const {
        std::string err;
        auto data = SaveGameManager::read_game_save_data(&err);
        EXPECT_TRUE(data) << err;
        return data;
    }

    // Makes the given set the only entry, under the shared key. The returned pointer is the stored
    // object itself, so a test sees the manager's changes through it without fetching the set
    // again.
    std::shared_ptr<RoleTalentData> shared(std::shared_ptr<RoleTalentData> set) {
        game->role_talent_dic.clear();
        game->role_talent_dic.set(ItemManager::SHARED_TALENT_KEY, set);
        return set;
    }

    std::shared_ptr<Game> game;
    std::shared_ptr<ItemManager> im;
    std::shared_ptr<ToolManager> tm;
    std::shared_ptr<MusicManager> music;
};

// ---- rolls ------------------------------------------------------------------

TEST_F(Talents, RarityComesFromTheRulesGeneratorAndThePickFromTheGlobalOne) {
    // The weights 10, 20, 30, 0, 0, 40 add up to 100, with running totals 10, 30, 60, 60, 60, 100.
    // Rarities 3 and 4 have neither weight nor ids.
    set_table({{0, {1, 2}}, {1, {11}}, {2, {21, 22, 23}}, {5, {51, 52}}}, {{1, {10, 20, 30, 0, 0, 40}}});
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        tm->random.seed(seed);
        fb::random().seed(seed + 100);
        // The twins repeat the two generators from the same seeds. They stay in step only if a
        // roll takes one number for the rarity and one pick for the id, from the right generator;
        // an extra draw or a swap would shift the results that follow.
        fb::Random rarity_twin(seed), pick_twin(seed + 100);
        for (int i = 0; i < 100; ++i) {
            const auto r = rarity_twin.range(1, 100);
            // The upper bounds are inclusive: 10 still gives rarity 0, 11 gives 1, 60 gives 2 and
            // 61 gives 5.
            const int rarity = r <= 10 ? 0 : r <= 30 ? 1 : r <= 60 ? 2 : 5;
            const auto& ids = im->talent_by_rarity_dic.at(rarity);
            const int expected = *pick_twin.pick(ids);
            ASSERT_EQ(im->roll_talent(1), expected) << "seed " << seed << " roll " << i;
        }
    }
}

TEST_F(Talents, RollsDrawOnlyWhatTheLevelAndTheTableAllow) {
    struct Case {
        const char* what;
        fb::OrderedMap<int, std::vector<int>> by_rarity;
        OddsTable odds;
        int level;
        std::set<int> possible;  // every one of them turns up; empty: always 0
    };
    // Levels 1 to 4 can only give rarity 0 and level 5 only rarity 1, so the id tells which end a
    // level was clamped to: 7 acts as 5 and yields 11, -2 acts as 1 and yields 1.
    const OddsTable five_levels{{1, {100, 0, 0, 0, 0, 0}},
                                {2, {100, 0, 0, 0, 0, 0}},
                                {3, {100, 0, 0, 0, 0, 0}},
                                {4, {100, 0, 0, 0, 0, 0}},
                                {5, {0, 100, 0, 0, 0, 0}}};
    // The search for a filled rarity goes downwards only and stops at the first hit. With all
    // weight on 5 and ids at 2 and 0, it passes 5, 4 and 3 and draws from 2, never from 0. With
    // the weight on 2 and ids only at 4, it runs out and the roll is 0.
    const Case cases[] = {
        {"empty rarities hand their share down",
         {{0, {1}}, {2, {21, 22}}},
         {{1, {0, 0, 0, 0, 0, 100}}},
         1,
         {21, 22}},
        {"a zero weight is never chosen",
         {{0, {1}}, {1, {11}}, {2, {21}}},
         {{1, {50, 0, 50, 0, 0, 0}}},
         1,
         {1, 21}},
        {"a level above the table uses the top level", {{0, {1}}, {1, {11}}}, five_levels, 7, {11}},
        {"a level below the table uses level 1", {{0, {1}}, {1, {11}}}, five_levels, -2, {1}},
        {"an empty odds table", {{0, {1}}}, {}, 1, {}},
        {"weights that add up to nothing", {{0, {1}}}, {{1, {0, 0, 0, 0, 0, 0}}}, 1, {}},
        {"an empty weight row", {{0, {1}}}, {{1, {}}}, 1, {}},
        {"a rarity outside 0 to 5 is never drawn",
         {{7, {71}}, {-1, {91}}},
         {{1, {0, 0, 0, 0, 0, 100}}},
         1,
         {}},
        {"nothing at or below the chosen rarity", {{4, {41}}}, {{1, {0, 0, 100, 0, 0, 0}}}, 1, {}},
    };
    for (const auto& c : cases) {
        set_table(c.by_rarity, c.odds);
        std::set<int> seen;
        // With weights of 50 to 50, the chance that 300 rolls miss one side is negligible, so the
        // set of seen ids can be compared for equality and not just for strays.
        for (int i = 0; i < 300; ++i) seen.insert(im->roll_talent(c.level));
        // A roll that finds nothing returns 0, which is inserted like an id. An empty expectation
        // therefore has to be compared with the set {0}, not with an empty set.
        if (c.possible.empty())
            EXPECT_EQ(seen, std::set<int>{0}) << c.what;
        else
            EXPECT_EQ(seen, c.possible) << c.what;
    }
}

TEST_F(Talents, OddsMaxLevelIsTheTopOfTheTableAndAtLeastOne) {
    EXPECT_EQ(im->get_talent_odds_max_level(), 3);
    // Keys are added as 4, 9, 2, so the highest level is neither the first nor the last entry nor
    // the number of rows. Only the keys count here.
    set_table({}, {{4, {1}}, {9, {1}}, {2, {1}}});
    EXPECT_EQ(im->get_talent_odds_max_level(), 9);
    set_table({}, {});
    EXPECT_EQ(im->get_talent_odds_max_level(), 1);
}

// ---- the shared set ---------------------------------------------------------

TEST_F(Talents, TheSharedSetIsMadeOnceWithoutASaveAndServesEveryRole) {
    forget_save();
    auto set = im->get_shared_talent_data();
    ASSERT_TRUE(set);
    EXPECT_EQ(set->role_id, "__shared__");
    EXPECT_EQ(set->unlocked_slots, 0);
    EXPECT_EQ(im->get_role_talent_data("100003"), set);
    EXPECT_EQ(game->role_talent_dic.size(), 1u);
    EXPECT_FALSE(saved());
}

// Three open slots with one talent means two rolls are added, each with an unlocked flag, while
// the held talent and its lock stay. The second call finds the list full, so it returns false and
// leaves the file alone.
TEST_F(Talents, RefreshFillsEmptyOpenSlotsAndSavesOnlyWhenItAddedOne) {
    auto set = shared(make_set(3, {300001}, {true}));
    forget_save();
    EXPECT_TRUE(im->refresh_shared_talents());
    EXPECT_TRUE(saved());
    ASSERT_EQ(set->talent_ids.size(), 3u);
    EXPECT_EQ(set->talent_ids[0], 300001);
    EXPECT_TRUE(all_ids().count(set->talent_ids[1]) && all_ids().count(set->talent_ids[2]));
    EXPECT_EQ(set->locked, (std::vector<bool>{true, false, false}));

    forget_save();
    EXPECT_FALSE(im->refresh_shared_talents());
    EXPECT_FALSE(saved());
}

// ---- purchases --------------------------------------------------------------

TEST_F(Talents, OpeningSlotsCostsTenTimesMoreEachTime) {
    auto set = im->get_shared_talent_data();
    game->talent_points = 12;
    forget_save();
    EXPECT_TRUE(im->unlock_role_talent_slot("100002"));
    EXPECT_EQ(game->talent_points, 2);
    EXPECT_EQ(set->unlocked_slots, 1);
    ASSERT_EQ(set->talent_ids.size(), 1u);
    EXPECT_TRUE(all_ids().count(set->talent_ids[0]));
    EXPECT_EQ(set->locked, std::vector<bool>{false});
    ASSERT_TRUE(saved());
    EXPECT_EQ(read_back()->talent_points, 2);
    // Opening a slot starts no "upgrade" sound, unlike raising the odds level or unlocking a role.
    EXPECT_EQ(music->started("upgrade"), 0);

    forget_save();
    EXPECT_FALSE(im->unlock_role_talent_slot("100002"));  // the second costs 100
    EXPECT_EQ(game->talent_points, 2);
    EXPECT_EQ(set->unlocked_slots, 1);
    EXPECT_FALSE(saved());

    // Exactly the sum of the three remaining prices, so ending at 0 proves each step without
    // listing them. The empty role id works as well, because the purchase acts on the shared set.
    game->talent_points = 100 + 1000 + 10000;
    for (int slots = 2; slots <= 4; ++slots) EXPECT_TRUE(im->unlock_role_talent_slot(""));
    EXPECT_EQ(game->talent_points, 0);
    EXPECT_EQ(set->talent_ids.size(), 4u);

    // Far more points than any price asks, so the refusal can only come from the limit of four
    // slots.
    game->talent_points = 1000000;
    forget_save();
    EXPECT_FALSE(im->unlock_role_talent_slot(""));  // all four are open
    EXPECT_EQ(game->talent_points, 1000000);
    EXPECT_FALSE(saved());
}

TEST_F(Talents, RerollPriceTriplesWithEveryLockFlag) {
    // The price is 3 per open slot, multiplied by 3 for each lock: two slots with one lock cost 3
    // * 2 * 3 = 18. Rows shorter than five are padded with zeros, which the loop does not reach
    // because l stops at s.
    const int table[4][5] = {{3, 9}, {6, 18, 54}, {9, 27, 81, 243}, {12, 36, 108, 324, 972}};
    for (int s = 1; s <= 4; ++s) {
        for (int l = 0; l <= s; ++l) {
            std::vector<bool> locked(s, false);
            // Locks are set from the last slot backwards, so a count that looked only at the
            // leading flags would give a wrong price.
            for (int i = 0; i < l; ++i) locked[s - 1 - i] = true;
            shared(make_set(s, std::vector<int>(s, 1), locked));
            EXPECT_EQ(im->get_role_talent_reroll_cost("x"), table[s - 1][l])
                << s << " slots, " << l << " locked";
        }
    }
    // Without open slots the price is 0, but that does not make a reroll free:
    // reroll_role_talents() refuses such a set.
    shared(make_set(0, {}, {}));
    EXPECT_EQ(im->get_role_talent_reroll_cost("x"), 0);
}

TEST_F(Talents, PaidRerollChangesOnlyFreeSlots) {
    // Ids from 900 up are not in the table, so a rerolled slot is sure to differ from its old
    // value. Four slots with two locks cost 12 * 9 = 108, which leaves 2 of the 110 points.
    auto set = shared(make_set(4, {900, 901, 902, 903}, {true, false, true, false}));
    game->talent_points = 110;
    forget_save();
    EXPECT_TRUE(im->reroll_role_talents("100001"));
    EXPECT_EQ(game->talent_points, 2);
    EXPECT_EQ(set->talent_ids[0], 900);
    EXPECT_EQ(set->talent_ids[2], 902);
    EXPECT_TRUE(all_ids().count(set->talent_ids[1]) && all_ids().count(set->talent_ids[3]));
    EXPECT_TRUE(saved());
    EXPECT_EQ(music->started("upgrade"), 0);

    forget_save();
    EXPECT_FALSE(im->reroll_role_talents("100001"));  // 108 again, 2 held
    EXPECT_EQ(game->talent_points, 2);
    EXPECT_FALSE(saved());

    // Every slot locked: the price is still paid.
    set = shared(make_set(1, {900}, {true}));
    // One slot with one lock costs 3 * 3 = 9. The call still returns true and takes the points
    // although no talent can change.
    game->talent_points = 9;
    EXPECT_TRUE(im->reroll_role_talents(""));
    EXPECT_EQ(game->talent_points, 0);
    EXPECT_EQ(set->talent_ids, std::vector<int>{900});

    shared(make_set(0, {}, {}));
    game->talent_points = 50;
    forget_save();
    EXPECT_FALSE(im->reroll_role_talents(""));
    EXPECT_EQ(game->talent_points, 50);
    EXPECT_FALSE(saved());
}

TEST_F(Talents, FreeRerollAfterAWinFillsThenRerollsWithoutPayingOrSaving) {
    // Slot 0 is locked and stays, slot 1 is rerolled from 901, and the missing third slot is
    // filled with an unlocked talent. Unlike refresh_shared_talents(), this path adds talents
    // without writing the file.
    auto set = shared(make_set(3, {900, 901}, {true, false}));
    game->talent_points = 5;
    forget_save();
    im->reroll_talents_after_win();
    ASSERT_EQ(set->talent_ids.size(), 3u);
    EXPECT_EQ(set->talent_ids[0], 900);
    EXPECT_TRUE(all_ids().count(set->talent_ids[1]) && all_ids().count(set->talent_ids[2]));
    EXPECT_EQ(set->locked, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(game->talent_points, 5);
    EXPECT_FALSE(saved());
}

TEST_F(Talents, RollsUseTheCurrentOddsLevel) {
    game->talent_odds_level = 3;  // level 3 draws rarity 2 only
    // Four empty slots give four rolls. If level 1 odds were used by mistake, all four would still
    // land on rarity 2 in only 1 case of 16.
    auto set = shared(make_set(4, {}, {}));
    im->refresh_shared_talents();
    for (int id : set->talent_ids) EXPECT_TRUE(id == 21 || id == 22) << id;
}

TEST_F(Talents, LockToggleFlipsAValidFlagAndSaves) {
    auto set = shared(make_set(4, {1, 2, 1, 2}, {false, false, false, false}));
    forget_save();
    im->toggle_role_talent_lock("", 2);
    EXPECT_EQ(set->locked, (std::vector<bool>{false, false, true, false}));
    ASSERT_TRUE(saved());
    // Reads the flag back from disk, so the save must have been written after the flip and not
    // before it.
    EXPECT_EQ(read_back()->role_talent_dic.at("__shared__")->locked[2], true);
    im->toggle_role_talent_lock("", 2);
    EXPECT_FALSE(set->locked[2]);

    // Valid indexes run from 0 to 3 here. 4 is the first one past the end; a refused index must
    // neither change a flag nor cause a save.
    for (int bad : {4, -1, 100}) {
        forget_save();
        im->toggle_role_talent_lock("", bad);
        EXPECT_EQ(set->locked, std::vector<bool>(4, false)) << bad;
        EXPECT_FALSE(saved()) << bad;
    }
}

TEST_F(Talents, OddsUpgradeCostsThreeTimesTheLevel) {
    EXPECT_EQ(ItemManager::get_talent_odds_upgrade_cost(1), 3);
    // Going from level 2 to 3 costs 3 * 2 = 6, so 5 points fall just short and 6 are exactly
    // enough.
    game->talent_odds_level = 2;
    game->talent_points = 5;
    forget_save();
    EXPECT_FALSE(im->upgrade_talent_odds());
    EXPECT_EQ(game->talent_odds_level, 2);
    EXPECT_EQ(game->talent_points, 5);
    EXPECT_FALSE(saved());
    EXPECT_EQ(music->started("upgrade"), 0);

    game->talent_points = 6;
    EXPECT_TRUE(im->upgrade_talent_odds());
    EXPECT_EQ(game->talent_odds_level, 3);
    EXPECT_EQ(game->talent_points, 0);
    EXPECT_EQ(music->started("upgrade"), 1);
    ASSERT_TRUE(saved());
    EXPECT_EQ(read_back()->talent_odds_level, 3);

    game->talent_points = 1000;  // 3 is the top of the table
    forget_save();
    EXPECT_FALSE(im->upgrade_talent_odds());
    EXPECT_EQ(game->talent_odds_level, 3);
    EXPECT_EQ(game->talent_points, 1000);
    EXPECT_FALSE(saved());
}

TEST_F(Talents, RolesUnlockOnceForOnePoint) {
    forget_save();
    // This role counts as unlocked from the start: the call succeeds with no points, leaves the
    // list empty and saves nothing.
    EXPECT_TRUE(im->unlock_role("100001"));
    EXPECT_EQ(game->talent_points, 0);
    EXPECT_TRUE(game->unlocked_role_ids.empty());
    EXPECT_FALSE(im->unlock_role("100002"));
    EXPECT_FALSE(im->is_role_unlocked("100002"));
    EXPECT_FALSE(saved());

    game->talent_points = 1;
    // The single point is spent here, so the repeated call below succeeds with 0 points only
    // because the role is already listed. The sound count of 1 shows that the repeat is silent
    // too.
    EXPECT_TRUE(im->unlock_role("100002"));
    EXPECT_EQ(game->talent_points, 0);
    EXPECT_TRUE(im->unlock_role("100002"));  // already: nothing paid, not listed twice
    EXPECT_EQ(game->unlocked_role_ids, std::vector<std::string>{"100002"});
    EXPECT_TRUE(im->is_role_unlocked("100002"));
    EXPECT_EQ(music->started("upgrade"), 1);
    ASSERT_TRUE(saved());
    EXPECT_EQ(read_back()->unlocked_role_ids, std::vector<std::string>{"100002"});
}

// ---- older saves ------------------------------------------------------------

TEST_F(Talents, MigrationKeepsTheBestPerRoleSet) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> sets;  // (open slots, talent ids), in key order
        int winner;                             // index, -1: none
    };
    const Case cases[] = {
        {"more slots, then more talents", {{2, 2}, {3, 1}, {3, 3}}, 2},
        {"a full tie keeps the earlier", {{3, 3}, {3, 3}}, 0},
        {"more slots beat more talents", {{1, 1}, {2, 0}}, 1},
        {"no sets at all", {}, -1},
    };
    for (const auto& c : cases) {
        game->role_talent_dic.clear();
        std::vector<std::shared_ptr<RoleTalentData>> made;
        // Keys in an order that sorting would change: the map's own order counts.
        int key = 9;
        for (auto [slots, ids] : c.sets) {
            auto set = make_set(slots, std::vector<int>(ids, 1), std::vector<bool>(ids, false));
            // Counting down from 9 gives "100009", "100008" and so on, so in the tie case the
            // first entry has the larger key and would lose if the keys were sorted.
            set->role_id = std::to_string(100000 + key);
            game->role_talent_dic.set(set->role_id, set);
            made.push_back(set);
            --key;
        }
        game->role_talent_dic.set("100020", nullptr);  // not a set: passed over
        forget_save();
        im->migrate_role_talents_to_shared();
        ASSERT_EQ(game->role_talent_dic.size(), 1u) << c.what;
        auto result = game->role_talent_dic.at("__shared__");
        ASSERT_TRUE(result) << c.what;
        EXPECT_EQ(result->role_id, "__shared__");
        // Compares pointers, since two tied sets hold equal contents and only identity tells which
        // one was kept. With no winner, a new set without open slots is expected.
        if (c.winner >= 0)
            EXPECT_EQ(result, made[c.winner]) << c.what;
        else
            EXPECT_EQ(result->unlocked_slots, 0) << c.what;
        EXPECT_FALSE(saved()) << c.what;
    }

    auto current = shared(make_set(1, {1}, {false}));
    // This set has more slots than the shared one and would win a comparison, so its staying in
    // place shows that no comparison took place.
    game->role_talent_dic.set("100002", make_set(4, {1, 1, 1, 1}, {}));
    im->migrate_role_talents_to_shared();  // a shared set already: nothing happens
    EXPECT_EQ(game->role_talent_dic.size(), 2u);
    EXPECT_EQ(game->role_talent_dic.at("__shared__"), current);
}

TEST_F(Talents, StartUpMigratesAnOlderProgressSaveWithoutRewritingIt) {
    auto data = std::make_shared<GameSaveData>();
    data->talent_points = 7;
    data->role_talent_dic.set("100001", make_set(1, {300001}, {false}));
    data->role_talent_dic.set("100002", make_set(2, {300002, 300003}, {true, false}));
    // Kept for a comparison of the whole text later: loading migrates the sets in memory only, and
    // the file changes at the next save_game_data().
    const std::string text = fb::Archive::save(data);
    fb::files::write_file_atomic(progress_path(), text);
    SaveGameManager::instance()->init_gmae();
    ASSERT_EQ(game->role_talent_dic.size(), 1u);
    auto set = game->role_talent_dic.at("__shared__");
    EXPECT_EQ(set->talent_ids, (std::vector<int>{300002, 300003}));
    EXPECT_EQ(*fb::files::read_file(progress_path()), text);
    SaveGameManager::instance()->save_game_data();
    auto back = read_back();
    EXPECT_EQ(back->role_talent_dic.size(), 1u);
    EXPECT_TRUE(back->role_talent_dic.contains("__shared__"));
}

// ---- a set from the progress save -------------------------------------------

// A progress save may hold lists shorter than the slot count; a set made in
// code may even hold a count beyond the slots. Nothing reads or writes past
// the lists, and what is saved still reads back.
TEST_F(Talents, ShortListsAndOddCountsStayInRange) {
    // Three open slots, one talent and no lock flags, passed through the file so that the loading
    // code has to accept the mismatch too.
    auto data = std::make_shared<GameSaveData>();
    data->talent_points = 100000;
    data->role_talent_dic.set("__shared__", make_set(3, {900}, {}));
    fb::files::write_file_atomic(progress_path(), fb::Archive::save(data));
    SaveGameManager::instance()->init_gmae();
    auto set = im->get_shared_talent_data();
    ASSERT_EQ(set->unlocked_slots, 3);

    // Missing flags count as unlocked, so the price is 3 * 3 = 9.
    EXPECT_EQ(im->get_role_talent_reroll_cost(""), 9);
    im->toggle_role_talent_lock("", 0);  // no flag yet: nothing to flip
    EXPECT_TRUE(set->locked.empty());
    EXPECT_TRUE(im->reroll_role_talents(""));  // rerolls the one held slot
    EXPECT_EQ(set->talent_ids.size(), 1u);
    // A reroll does not extend the list, but a refresh does: it adds the two missing talents and
    // brings the flags up to three as well.
    EXPECT_TRUE(im->refresh_shared_talents());
    EXPECT_EQ(set->talent_ids.size(), 3u);
    EXPECT_EQ(set->locked, std::vector<bool>(3, false));

    // A long list beside a smaller count: opening a slot adds nothing past four.
    set = shared(make_set(2, {900, 901, 902, 903}, {true}));
    EXPECT_TRUE(im->unlock_role_talent_slot(""));
    // The count goes from 2 to 3 while the four talents stay as they are, because the list already
    // covers the new slot.
    EXPECT_EQ(set->unlocked_slots, 3);
    EXPECT_EQ(set->talent_ids, (std::vector<int>{900, 901, 902, 903}));
    EXPECT_TRUE(read_back());

    // Counts outside 0 to 4 act as the nearest bound.
    set = shared(make_set(9, {900}, {false}));
    // A count of 9 acts as 4: there is nothing left to open, the price is 12 and the free reroll
    // fills up to four talents, not nine.
    EXPECT_FALSE(im->unlock_role_talent_slot(""));
    EXPECT_EQ(im->get_role_talent_reroll_cost(""), 12);
    im->reroll_talents_after_win();
    EXPECT_EQ(set->talent_ids.size(), 4u);
    set = shared(make_set(-3, {900}, {true}));
    EXPECT_EQ(im->get_role_talent_reroll_cost(""), 0);
    EXPECT_FALSE(im->reroll_role_talents(""));
    // Opening starts from the bound 0 and not from -3, so the count becomes 1. The held talent 900
    // already fills that slot and is kept.
    EXPECT_TRUE(im->unlock_role_talent_slot(""));
    EXPECT_EQ(set->unlocked_slots, 1);
    EXPECT_EQ(set->talent_ids, std::vector<int>{900});
}

}  // namespace
