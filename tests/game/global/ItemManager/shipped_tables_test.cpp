/*
 * Loads the shipped tables once through ItemManager::init() and lets each test walk the resulting
 * dictionaries, checking ranges, list lengths and references between tables. The references go
 * through the fixture's exists functions, which ask the catalogue if it has entries and otherwise
 * fall back to fixed id ranges. The last tests pin the catalogues themselves: sizes, order and
 * grouping. The tests share one manager, so they must leave its contents as they found them.
 */
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "data/Difficulty.h"
#include "data/EnemySetting.h"
#include "data/enemy_hero/EnemyHero.h"
#include "data/game_main_data/role.h"
#include "data/shop/shop_data.h"
#include "data/talent/Talent.h"
#include "global/ItemManager/ItemManager.h"
#include "global/tool_manager/tool_manager.h"

// The tables the game ships with, read as the game reads them, checked
// against every rule the rest of the game puts on their rows. Card and
// treasure ids are checked against the catalogues once the card classes are
// registered; while a catalogue is still empty they are checked against the
// id scheme instead.

namespace {

// Holds the one manager that the whole suite reads, and the lookups that decide whether an id
// found in a table refers to a real card or treasure.
class ShippedTables : public ::testing::Test {
  protected:
    // Runs once before the first test of the suite, so the tables are not read again for each
    // test.
    static void SetUpTestSuite() {
        im = std::make_shared<ItemManager>();
        im->init();
    }
    // Without the reset the static pointer would keep the manager alive until the program's static
    // objects are destroyed.
    static void TearDownTestSuite() { im.reset(); }

    // A family whose classes are registered is checked against the catalogue;
    // the families still to come against the id scheme.
    static bool family_registered(const std::string& id) {
        if (id.empty()) return false;
        // One card with the same first letter is enough to count the family as registered. From
        // then on an id of that family has to be in the catalogue itself, so a half-registered
        // family makes the table checks fail.
        for (auto& [key, card] : im->battle_entity_all_dic) {
            if (!key.empty() && key[0] == id[0]) return true;
        }
        return false;
    }
    static bool unit_exists(const std::string& id) {
        if (family_registered(id)) return im->battle_entity_all_dic.contains(id);
        // Highest number in each family. The values add up to 66, the size the UnitCatalogue test
        // expects, so a new unit means changing both places.
        static const std::map<char, int> members{{'B', 12}, {'E', 8}, {'H', 17}, {'M', 6},
                                                 {'N', 5},  {'O', 8}, {'P', 10}};
        static const std::regex scheme("([BEHMNOP])10([0-9]{2})");
        std::smatch m;
        // The whole id has to match. B1012 yields the letter B and the number 12 and passes; B1013
        // fits the pattern but exceeds B's 12, and B1000 fails the lower bound. The pattern admits
        // just the letters that are keys of members, so the at() below cannot throw.
        if (!std::regex_match(id, m, scheme)) return false;
        int n = std::stoi(m[2]);
        return n >= 1 && n <= members.at(m[1].str()[0]);
    }
    static bool spell_exists(const std::string& id) {
        if (!im->spell1_all_dic.empty()) return im->spell1_all_dic.contains(id);
        // The three alternatives cover 01 to 09, 10 to 19 and 20 to 24, so SP1000 and SP1025 are
        // both refused.
        static const std::regex scheme("SP10(0[1-9]|1[0-9]|2[0-4])");
        return std::regex_match(id, scheme);
    }
    static bool treasure_exists(int id) {
        if (!im->treasure_all_dic.empty()) return im->treasure_all_dic.contains(id);
        return id >= 200001 && id <= 200018;
    }
    // Treasures that act inside a battle, so an enemy may hold them without
    // touching the player's side.
    static bool fight_treasure(int id) {
        if (!im->treasure_fight_dic.empty()) return im->treasure_fight_dic.contains(id);
        // Leaves out 200002 and 200005 to 200008, so 13 of the 18 ids remain. The
        // TreasureCatalogue test builds its expected list with the same exclusions; keep the two
        // in step.
        return treasure_exists(id) && id != 200002 && (id < 200005 || id > 200008);
    }

    // Static because the suite's set-up and the lookups are static functions and have no fixture
    // object to read from.
    static std::shared_ptr<ItemManager> im;
};
std::shared_ptr<ItemManager> ShippedTables::im;

}  // namespace

TEST_F(ShippedTables, Difficulties) {
    // Comparing the key list checks the order as well as the set of levels: -1 has to come first.
    EXPECT_EQ(im->difficulty_all_dic.keys(), (std::vector<int>{-1, 0, 1, 2, 3}));
    for (auto& [level, d] : im->difficulty_all_dic) {
        EXPECT_FALSE(d->name.empty()) << level;
        EXPECT_FALSE(d->desc.empty()) << level;
    }
}

TEST_F(ShippedTables, Roles) {
    std::vector<std::string> ids;
    for (int i = 100001; i <= 100005; ++i) ids.push_back(std::to_string(i));
    // Role keys are text, so the expected ids are converted before the comparison.
    ASSERT_EQ(im->role_all_dic.keys(), ids);
    // Collects the starting treasures. A treasure shared by two roles would leave fewer than five
    // entries and fail the size check after the loop.
    std::set<int> own_treasures;
    for (auto& [id, role] : im->role_all_dic) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(role->name.empty());
        EXPECT_FALSE(role->desc.empty());
        EXPECT_TRUE(treasure_exists(role->init_treasure));
        own_treasures.insert(role->init_treasure);
        EXPECT_GT(role->hp, 0);
        EXPECT_GT(role->hp_growth, 0);
        ASSERT_FALSE(role->init_force.empty());
        // The two lists are read in pairs, entry i of one giving the number for entry i of the
        // other. ASSERT ends the test on a mismatch, before the loop could index past the shorter
        // list.
        ASSERT_EQ(role->init_force.size(), role->init_force_num.size());
        for (std::size_t i = 0; i < role->init_force.size(); ++i) {
            EXPECT_TRUE(unit_exists(role->init_force[i])) << role->init_force[i];
            EXPECT_GT(role->init_force_num[i], 0);
        }
        for (auto& u : role->init_unlock_force) EXPECT_TRUE(unit_exists(u)) << u;
        for (auto& s : role->init_unlock_spell) EXPECT_TRUE(spell_exists(s)) << s;
        // The barracks and the tower have levels 0 to 10; the can-unlock
        // lists hold only the cards a role gains later, never a starting one.
        auto starting = [](const std::vector<std::string>& ids, const std::string& id) {
            return std::find(ids.begin(), ids.end(), id) != ids.end();
        };
        for (auto& [level, units] : role->bing_can_unlock_force) {
            EXPECT_TRUE(level >= 0 && level <= 10) << level;
            for (auto& u : units) {
                EXPECT_TRUE(unit_exists(u)) << u;
                EXPECT_FALSE(starting(role->init_unlock_force, u)) << u << " is open from the start";
            }
        }
        for (auto& [level, spells] : role->magic_can_unlock_spell) {
            EXPECT_TRUE(level >= 0 && level <= 10) << level;
            for (auto& s : spells) {
                EXPECT_TRUE(spell_exists(s)) << s;
                EXPECT_FALSE(starting(role->init_unlock_spell, s)) << s << " is open from the start";
            }
        }
        EXPECT_FALSE(role->bing_can_unlock_force.empty());
        EXPECT_FALSE(role->magic_can_unlock_spell.empty());
        for (auto& u : role->init_force)
            EXPECT_TRUE(starting(role->init_unlock_force, u)) << u << " is carried from the start but locked";
    }
    EXPECT_EQ(own_treasures.size(), 5u) << "every role brings a treasure of its own";
}

TEST_F(ShippedTables, TalentsMatchTheirEffects) {
    // The exact size together with the id loop below rules out stray talents as well as missing
    // ones.
    ASSERT_EQ(im->talent_all_dic.size(), 26u);
    for (int id = 300001; id <= 300026; ++id) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(im->talent_all_dic.contains(id));
        auto& t = im->talent_all_dic.at(id);
        EXPECT_FALSE(t->name.empty());
        // Six rarities, 0 to 5, matching the six weights that each row of the odds table must
        // have.
        EXPECT_TRUE(t->rarity >= 0 && t->rarity <= 5);
    }
    ASSERT_TRUE(im->talent_by_rarity_dic.contains(0));
    EXPECT_FALSE(im->talent_by_rarity_dic.at(0).empty());

    // The numbers each description must state for the effect of its id.
    const std::vector<std::pair<int, std::vector<std::string>>> says{
        {300001, {"50", "木头", "石头", "食物"}},
        {300002, {"150"}},
        {300003, {"400"}},
        {300004, {"1种兵种", "2个"}},
        {300005, {"2种兵种"}},
        {300006, {"3种兵种"}},
        {300007, {"1种法术", "2个"}},
        {300008, {"2种法术"}},
        {300009, {"3种法术"}},
        {300010, {"1件"}},
        {300011, {"2件"}},
        {300012, {"3件"}},
        {300013, {"1点经验"}},
        {300014, {"2点经验"}},
        {300015, {"3点经验"}},
        {300016, {"2点经验"}},
        {300017, {"2点经验"}},
        {300018, {"15%"}},
        {300019, {"+5）×2"}},
        {300020, {"+10）×2.5"}},
        {300021, {"+15）×3"}},
        {300022, {"+2）×2"}},
        {300023, {"+5）×2.5"}},
        {300024, {"+8）×3"}},
        {300025, {"1枚"}},
        {300026, {"2枚"}},
    };
    // Each part is searched for as plain text anywhere in the description, so rewording a
    // description can break this even when its numbers stay the same. The at() cannot throw,
    // because the loop above has already asserted that each id exists.
    for (auto& [id, parts] : says)
        for (auto& p : parts)
            EXPECT_NE(im->talent_all_dic.at(id)->desc.find(p), std::string::npos) << id << " " << p;
    // Higher tiers are rarer, or as rare.
    for (int first : {300001, 300004, 300007, 300010, 300013, 300019, 300022}) {
        // Compares neighbours within a group of three, for example 300019 with 300020 and then
        // 300020 with 300021. Talents 300016 to 300018, 300025 and 300026 belong to no group and
        // are not compared.
        EXPECT_LE(im->talent_all_dic.at(first)->rarity, im->talent_all_dic.at(first + 1)->rarity) << first;
        EXPECT_LE(im->talent_all_dic.at(first + 1)->rarity, im->talent_all_dic.at(first + 2)->rarity)
            << first;
    }
}

TEST_F(ShippedTables, TalentOddsLevelsRunFromOne) {
    ASSERT_FALSE(im->talent_odds_dic.empty());
    int expected = 1;
    for (auto& [level, weights] : im->talent_odds_dic) {
        // Levels must rise by one without a gap: a table with levels 1 and 3 fails at its second
        // row, where 2 is expected.
        EXPECT_EQ(level, expected++);
        // One weight for each rarity from 0 to 5.
        ASSERT_EQ(weights.size(), 6u);
        int total = 0;
        for (int w : weights) {
            EXPECT_GE(w, 0);
            total += w;
        }
        // A row of six zeros passes the check on single weights, so the sum is checked too.
        EXPECT_GT(total, 0);
    }
}

TEST_F(ShippedTables, EnemyLineUps) {
    // This loop proves that each intensity from -1 to 3 has line-ups; the next one proves that no
    // other intensity is present.
    for (int intensity = -1; intensity <= 3; ++intensity) {
        ASSERT_TRUE(im->enemy_intensity_setting_dic.contains(intensity)) << intensity;
        EXPECT_FALSE(im->enemy_intensity_setting_dic.at(intensity).empty()) << intensity;
    }
    // Counts line-ups over all intensities, for the comparison with the enemy-lord templates
    // below.
    std::size_t rows = 0;
    for (auto& [intensity, list] : im->enemy_intensity_setting_dic) {
        EXPECT_TRUE(intensity >= -1 && intensity <= 3) << intensity;
        for (auto& e : list) {
            ++rows;
            SCOPED_TRACE(e->name);
            EXPECT_FALSE(e->name.empty());
            ASSERT_FALSE(e->force_id_arr.empty());
            ASSERT_EQ(e->force_id_arr.size(), e->force_num_arr.size());
            for (std::size_t i = 0; i < e->force_id_arr.size(); ++i) {
                EXPECT_TRUE(unit_exists(e->force_id_arr[i])) << e->force_id_arr[i];
                EXPECT_GT(e->force_num_arr[i], 0);
            }
            // Unlike the unit lists, the spell lists may both be empty, but their lengths must
            // still agree before they are indexed together.
            ASSERT_EQ(e->spell_id_arr.size(), e->spell_num_arr.size());
            for (std::size_t i = 0; i < e->spell_id_arr.size(); ++i) {
                EXPECT_TRUE(spell_exists(e->spell_id_arr[i])) << e->spell_id_arr[i];
                EXPECT_GT(e->spell_num_arr[i], 0);
            }
            std::set<int> seen;
            for (int t : e->treasure_arr) {
                EXPECT_TRUE(fight_treasure(t)) << t;
                // insert() returns false in second when the id is already in the set, which
                // exposes a treasure listed twice in the same line-up.
                EXPECT_TRUE(seen.insert(t).second) << "treasure " << t << " twice";
            }
            EXPECT_FALSE(e->is_enemy_hero);
        }
    }
    // Every row also makes an enemy-lord template; the strong rows carry lists.
    ASSERT_EQ(im->enemy_hero_arr.size(), rows);
    int with_units = 0;
    for (auto& h : im->enemy_hero_arr) {
        // Adds 1 for a template that carries units and 0 for one with an empty list; at least five
        // must carry some.
        with_units += !h->force_arr.empty();
        for (auto& u : h->force_arr) EXPECT_TRUE(unit_exists(u)) << u;
        for (auto& s : h->spell_arr) EXPECT_TRUE(spell_exists(s)) << s;
        for (int t : h->treasure_arr) EXPECT_TRUE(fight_treasure(t)) << t;
        EXPECT_LE(h->force_arr.size(), 7u);
        EXPECT_LE(h->spell_arr.size(), 3u);
    }
    EXPECT_GE(with_units, 5);
}

TEST_F(ShippedTables, LineUpsGrowWithIntensity) {
    // Turns the cost groups round into a cost for each id. The groups hold cards without their
    // ids, so each card is looked for among the catalogue's entries.
    std::map<std::string, int> cost;
    for (auto& [cst, list] : im->battle_entity_by_costs_dic)
        for (auto& card : list)
            for (auto& [id, proto] : im->battle_entity_all_dic)
                if (proto == card) cost[id] = cst;
    // Starting from zero means that the weakest intensity, -1, must already have an average cost
    // above zero.
    double previous = 0;
    for (int intensity = -1; intensity <= 3; ++intensity) {
        double total = 0;
        auto& list = im->enemy_intensity_setting_dic.at(intensity);
        // A line-up weighs the sum of cost times number: three units of cost 2 and one of cost 5
        // make 11. An id without a known cost is added to the map as 0 and contributes nothing.
        for (auto& e : list)
            for (std::size_t i = 0; i < e->force_id_arr.size(); ++i)
                total += cost[e->force_id_arr[i]] * e->force_num_arr[i];
        // Averaging keeps an intensity from looking stronger just because it has more line-ups.
        // The average has to rise strictly, so two equal neighbours fail.
        double average = total / static_cast<double>(list.size());
        EXPECT_GT(average, previous) << intensity;
        previous = average;
    }
}

TEST_F(ShippedTables, ShopGoods) {
    int random_goods = 0;
    std::set<std::string> random_bonuses;
    for (auto& [no, g] : im->shop_data_all_dic) {
        SCOPED_TRACE(g->data_name);
        EXPECT_TRUE(ToolManager::is_named_bonus(g->buff_name)) << g->buff_name;
        EXPECT_TRUE(g->shop_no == 0 || g->shop_no == 1);
        EXPECT_TRUE(g->rarity >= 1 && g->rarity <= 5);
        EXPECT_GT(g->price, 0);
        EXPECT_GE(g->price_up_ratio, 0.0);
        EXPECT_GT(g->buff_num, 0.0);
        // A max_price of 0 is accepted whatever the price. Any other value must reach the starting
        // price: with a price of 20, 30 passes and 10 fails.
        EXPECT_TRUE(g->max_price == 0 || g->max_price >= g->price);
        EXPECT_FALSE(g->data_desc.empty());
        // Just the goods without fixed_flag count towards the random stock, which needs at least
        // five entries and both kinds of blueprint.
        if (!g->fixed_flag) {
            ++random_goods;
            random_bonuses.insert(g->buff_name);
        }
    }
    EXPECT_GT(random_goods, 4);
    EXPECT_TRUE(random_bonuses.contains("随机兵种图纸"));
    EXPECT_TRUE(random_bonuses.contains("随机法术图纸"));
}

TEST_F(ShippedTables, UnitCatalogue) {
    EXPECT_EQ(im->battle_entity_all_dic.size(), 66u);
    std::vector<int> costs, counts;
    std::size_t grouped = 0;
    for (auto& [c, list] : im->battle_entity_by_costs_dic) {
        costs.push_back(c);
        counts.push_back(static_cast<int>(list.size()));
        grouped += list.size();
    }
    // Sorting makes the check independent of the order in which the cost groups were created.
    std::vector<int> sorted_costs = costs;
    std::sort(sorted_costs.begin(), sorted_costs.end());
    std::vector<int> sorted_counts;
    for (int c : sorted_costs)
        sorted_counts.push_back(static_cast<int>(im->battle_entity_by_costs_dic.at(c).size()));
    EXPECT_EQ(sorted_costs, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Entry i is the number of units that cost i + 1, so ten units cost 3. The counts add up to
    // 66, which agrees with the grouped total below.
    EXPECT_EQ(sorted_counts, (std::vector<int>{8, 8, 10, 7, 9, 7, 7, 3, 3, 4}));
    EXPECT_EQ(grouped, 66u);
    // Catalogue order: families B, E, H, M, N, O, P, each by number.
    auto keys = im->battle_entity_all_dic.keys();
    EXPECT_EQ(keys.front(), "B1001");
    // The twelve B units fill positions 0 to 11, so the first E unit sits at 12.
    EXPECT_EQ(keys[12], "E1001");
    EXPECT_EQ(keys.back(), "P1010");
}

TEST_F(ShippedTables, SpellCatalogue) {
    // The skip leaves the test at once, so front() and back() below are never called on an empty
    // key list.
    if (im->spell1_all_dic.empty()) GTEST_SKIP() << "the spell classes are not registered yet";
    EXPECT_EQ(im->spell1_all_dic.size(), 24u);
    EXPECT_EQ(im->spell1_all_dic.keys().front(), "SP1001");
    EXPECT_EQ(im->spell1_all_dic.keys().back(), "SP1024");
    // Exact list, order included: 15 of the 24 spells belong here, so a spell that changes its
    // objective has to be moved in this list as well.
    EXPECT_EQ(im->spell_objective_0_dic.keys(),
              (std::vector<std::string>{"SP1003", "SP1004", "SP1006", "SP1007", "SP1008", "SP1009", "SP1010",
                                        "SP1013", "SP1014", "SP1015", "SP1016", "SP1017", "SP1019", "SP1022",
                                        "SP1023"}));
}

TEST_F(ShippedTables, TreasureCatalogue) {
    if (im->treasure_all_dic.empty()) GTEST_SKIP() << "the treasure classes are not registered yet";
    EXPECT_EQ(im->treasure_all_dic.size(), 18u);
    EXPECT_EQ(im->treasure_all_dic.keys().front(), 200001);
    EXPECT_EQ(im->treasure_all_dic.keys().back(), 200018);
    std::vector<int> fight;
    // Repeats the exclusions of fight_treasure() instead of calling it, since that function would
    // consult the very dictionary being checked.
    for (int id = 200001; id <= 200018; ++id)
        if (id != 200002 && (id < 200005 || id > 200008)) fight.push_back(id);
    EXPECT_EQ(im->treasure_fight_dic.keys(), fight);
}
