/*
 * Feeds small handwritten tables to the ItemManager loaders and checks what ends up in the
 * dictionaries and in the error log. A test writes its rows with table_file(), passes the returned
 * path to a loader, and where errors matter keeps an ErrorLog alive during the call. The first
 * tests cover the text and number conversions that the expected values of the later ones follow.
 * The recurring rule is that a bad row ends the reading: rows before it stay, rows after it are
 * not read.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "data/Difficulty.h"
#include "data/EnemySetting.h"
#include "data/enemy_hero/EnemyHero.h"
#include "data/game_main_data/role.h"
#include "data/shop/shop_data.h"
#include "data/talent/Talent.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "global/ItemManager/ItemManager.h"
#include "global/ItemManager/table_reader.h"

namespace {

using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

// A table file in the test's user folder, wrapped as {"data": [rows]}.
std::string table_file(const std::string& name, const std::string& rows) {
    // Reusing a name replaces the earlier file, which WrongKindsEndTheReading does on each round.
    // Empty rows give a valid document with an empty data array.
    auto path = fb::files::user_path(name);
    fb::files::write_file_atomic(path, "{\"data\": [" + rows + "]}");
    return path;
}

// Collects the error lines logged while it lives.
struct ErrorLog {
    std::vector<std::string> lines;
    int id;
    ErrorLog() {
        // The listener keeps the address of this object, so an ErrorLog has to stay where it was
        // created; a copy would not receive the lines.
        id = fb::log::add_listener([this](fb::log::Level l, const std::string& s) {
            if (l == fb::log::Level::Error) lines.push_back(s);
        });
    }
    // Without the removal, the next logged line would call a listener whose object is gone.
    ~ErrorLog() { fb::log::remove_listener(id); }
    int count(const std::string& text) const {
        int n = 0;
        // Counts lines, not occurrences: a line that contains the text twice still adds 1.
        for (auto& l : lines) n += l.find(text) != std::string::npos;
        return n;
    }
};

// GoogleTest builds a new fixture for each test, so each starts with its own manager. init() is
// not called, and the dictionaries hold just what the test loads.
class TableLoader : public ::testing::Test {
  protected:
    std::shared_ptr<ItemManager> im = std::make_shared<ItemManager>();
};

}  // namespace

TEST(TableReader, CommaListsAndWholeNumbers) {
    EXPECT_EQ(table::split_commas("B1001,B1003"), (Strings{"B1001", "B1003"}));
    // Empty text gives one empty item, not an empty list. The EnemyLineUps test meets the same
    // result in its unit lists.
    EXPECT_EQ(table::split_commas(""), (Strings{""}));
    EXPECT_EQ(table::split_commas("a,,b,"), (Strings{"a", "", "b", ""}));
    // No blanks are trimmed: a blank is part of the item.
    EXPECT_EQ(table::split_commas("a, b"), (Strings{"a", " b"}));

    struct Case {
        const char* item;
        int value;
    };
    // Text that is no number gives 0, a fraction is cut at the point, and a value too large for
    // int stops at the nearest limit instead of wrapping round.
    for (auto c : std::vector<Case>{{"12", 12},
                                    {"", 0},
                                    {"x", 0},
                                    {"1.9", 1},
                                    {"-3", -3},
                                    {"99999999999999999999", INT_MAX},
                                    {"-99999999999999999999", INT_MIN}}) {
        EXPECT_EQ(table::item_to_int(c.item), c.value) << c.item;
    }
}

TEST(TableReader, JsonNumbersKeepTheirWholePartAndClamp) {
    struct Case {
        const char* json;
        int value;
    };
    // Fractions are cut towards zero, so -3.9 gives -3 and not -4. The last two cases are the
    // largest unsigned and the smallest signed 64-bit integers, which must clamp just as the huge
    // floating-point values do.
    for (auto c : std::vector<Case>{{"3.9", 3},
                                    {"-3.9", -3},
                                    {"100001", 100001},
                                    {"1e300", INT_MAX},
                                    {"-1e300", INT_MIN},
                                    {"18446744073709551615", INT_MAX},
                                    {"-9223372036854775808", INT_MIN}}) {
        auto j = fb::parse_json(c.json);
        // Stops here if the text did not parse, because the next line dereferences the result.
        ASSERT_TRUE(j) << c.json;
        EXPECT_EQ(table::json_to_int(*j), c.value) << c.json;
    }
}

TEST_F(TableLoader, LoadJsonFileReportsMissingAndMalformedFiles) {
    ErrorLog log;
    EXPECT_FALSE(ItemManager::load_json_file(fb::files::user_path("no_such_table.json")));
    EXPECT_EQ(log.count("文件路径错误"), 1);

    // The first text is not JSON at all; the other three are valid JSON whose top level is not an
    // object. All four are refused with the same message, hence the count of 4 below.
    for (const char* text : {"{not json", "[1, 2]", "42", "\"text\""}) {
        auto path = fb::files::user_path("bad_table.json");
        fb::files::write_file_atomic(path, text);
        EXPECT_FALSE(ItemManager::load_json_file(path)) << text;
    }
    EXPECT_EQ(log.count("文件读写错误"), 4);

    // A table with no rows is still a well-formed document, so it loads.
    auto ok = table_file("ok_table.json", "");
    auto doc = ItemManager::load_json_file(ok);
    ASSERT_TRUE(doc);
    EXPECT_TRUE(doc->is_object());
}

TEST_F(TableLoader, TablesWithoutDataArrayBuildNothing) {
    auto path = fb::files::user_path("no_data.json");
    // The row itself is complete, so the dictionary stays empty because of the missing data key.
    // The second document has the key, but with an object where the array should be.
    fb::files::write_file_atomic(path, R"({"rows": [{"id": 1, "level": 0, "name": "a", "desc": "b"}]})");
    im->load_all_difficulty(path);
    fb::files::write_file_atomic(path, R"({"data": {"id": 1}})");
    im->load_all_difficulty(path);
    EXPECT_TRUE(im->difficulty_all_dic.empty());
}

TEST_F(TableLoader, EnemyLineUps) {
    auto path = table_file("enemies.json", R"(
        {"id": 1, "name": "狼", "Intensity": 1, "hp": 0, "force_id_arr": "B1001,B1003", "force_num_arr": "3,1"},
        {"id": 2, "name": "空", "Intensity": -1, "hp": 0, "spell_id_arr": "", "spell_num_arr": "",
         "treasure_id_arr": 200004},
        {"id": 3, "name": "法", "Intensity": 1, "hp": 5, "spell_id_arr": "SP1013", "spell_num_arr": 2,
         "treasure_id_arr": "200004,200009", "force_id_arr": "", "force_num_arr": ""},
        {"id": 4, "name": "小写", "intensity": 2, "hp": 0},
        {"id": 5, "name": "后面", "Intensity": 0, "hp": 0})");
    ErrorLog log;
    im->load_all_enemy_setting_data(path);

    // The lowercase key ends the reading: rows 1-3 stay, row 5 is never read.
    EXPECT_EQ(im->enemy_intensity_setting_dic.keys(), (Ints{1, -1}));
    // Row numbers in the message count from 1, so the row with id 4 is also reported as the
    // fourth.
    EXPECT_EQ(log.count("第 4 行"), 1);
    EXPECT_EQ(log.count("敌人配置表"), 1);

    // Rows 1 and 3 share intensity 1 and keep their table order, so ones[0] is row 1 and ones[1]
    // is row 3.
    auto& ones = im->enemy_intensity_setting_dic.at(1);
    ASSERT_EQ(ones.size(), 2u);
    EXPECT_EQ(ones[0]->force_id_arr, (Strings{"B1001", "B1003"}));
    EXPECT_EQ(ones[0]->force_num_arr, (Ints{3, 1}));
    // Keys absent from row 1 leave their lists empty.
    EXPECT_TRUE(ones[0]->spell_id_arr.empty());
    EXPECT_TRUE(ones[0]->treasure_arr.empty());
    // Bare numbers stand for their text; the plain lists keep "" as one empty item.
    EXPECT_EQ(ones[1]->spell_num_arr, (Ints{2}));
    EXPECT_EQ(ones[1]->treasure_arr, (Ints{200004, 200009}));
    EXPECT_EQ(ones[1]->force_id_arr, (Strings{""}));
    // The single empty item converts to the number 0, which keeps this list as long as the list of
    // ids.
    EXPECT_EQ(ones[1]->force_num_arr, (Ints{0}));
    EXPECT_EQ(ones[1]->hp, 5);

    auto& weak = im->enemy_intensity_setting_dic.at(-1)[0];
    // Row 2 gives empty text for both spell lists and gets no items, unlike the unit lists of row
    // 3, where empty text becomes one item.
    EXPECT_TRUE(weak->spell_id_arr.empty());
    EXPECT_TRUE(weak->spell_num_arr.empty());
    EXPECT_EQ(weak->treasure_arr, (Ints{200004}));
    EXPECT_FALSE(weak->is_enemy_hero);
}

TEST_F(TableLoader, WrongKindsEndTheReading) {
    // In turn: an id given as text, a name given as a number, a bare number for the unit ids, a
    // boolean for the treasures, a null intensity, and a row that is no object. A bare number is
    // accepted for spell_num_arr and treasure_id_arr in the test above, but not for force_id_arr.
    for (const char* row : {R"({"id": "1", "name": "a", "Intensity": 0, "hp": 0})",
                            R"({"id": 1, "name": 7, "Intensity": 0, "hp": 0})",
                            R"({"id": 1, "name": "a", "Intensity": 0, "hp": 0, "force_id_arr": 1001})",
                            R"({"id": 1, "name": "a", "Intensity": 0, "hp": 0, "treasure_id_arr": true})",
                            R"({"id": 1, "name": "a", "Intensity": null, "hp": 0})", R"("not a row")"}) {
        // A new manager for each bad row keeps the good row of one round from being counted in the
        // next.
        auto im2 = std::make_shared<ItemManager>();
        // The good row comes first, to show that what was read before the failure is kept.
        auto path = table_file("wrong.json",
                               std::string(R"({"id": 9, "name": "先", "Intensity": 0, "hp": 0},)") + row);
        ErrorLog log;
        im2->load_all_enemy_setting_data(path);
        ASSERT_EQ(im2->enemy_intensity_setting_dic.size(), 1u) << row;
        EXPECT_EQ(im2->enemy_intensity_setting_dic.at(0).size(), 1u) << row;
        EXPECT_EQ(log.count("第 2 行"), 1) << row;
    }
}

TEST_F(TableLoader, EnemyLordTemplatesOnePerRow) {
    // This loader is more lenient than the line-up loader: the second row has no id, name or
    // intensity, the third spells its intensity key in lowercase, and both still make a template.
    auto path = table_file("lords.json", R"(
        {"id": 1, "name": "a", "Intensity": 0, "hp": 0},
        {"force_arr": "B1001,B1002", "spell_arr": "SP1023", "treasure_arr": "200004,200011"},
        {"id": 3, "intensity": 0})");
    im->load_all_enemy_hero(path);
    ASSERT_EQ(im->enemy_hero_arr.size(), 3u);
    EXPECT_TRUE(im->enemy_hero_arr[0]->force_arr.empty());
    EXPECT_TRUE(im->enemy_hero_arr[0]->spell_arr.empty());
    EXPECT_EQ(im->enemy_hero_arr[1]->force_arr, (Strings{"B1001", "B1002"}));
    EXPECT_EQ(im->enemy_hero_arr[1]->spell_arr, (Strings{"SP1023"}));
    EXPECT_EQ(im->enemy_hero_arr[1]->treasure_arr, (Ints{200004, 200011}));
    // Values that the row does not give stay at 0.
    EXPECT_EQ(im->enemy_hero_arr[1]->hp, 0);
    EXPECT_EQ(im->enemy_hero_arr[1]->force_level, 0);
}

TEST_F(TableLoader, Roles) {
    // The third row has a list of levels without the matching list of ids. The fourth is complete,
    // so its absence from the result shows that reading stopped and did not just skip a row.
    auto path = table_file("roles.json", R"(
        {"id": 100001, "name": "王子", "desc": "d", "init_treasure": 200001, "hp": 400, "hp_growth": 40,
         "mp": 60, "mp_growth": 10, "init_force": "B1001,B1003", "init_force_num": "10,5",
         "bing_can_unlock_force_for_level": "1,1,3", "bing_can_unlock_force": "B1001,B1003,B1004",
         "magic_can_unlock_spell_for_level": "1,3,5", "magic_can_unlock_spell": "SP1001,SP1005"},
        {"id": 100002.7, "name": "法师", "desc": "", "init_treasure": 0, "hp": 1, "hp_growth": 0, "mp": 1,
         "mp_growth": 0},
        {"id": 100003, "name": "缺", "desc": "", "init_treasure": 0, "hp": 1, "hp_growth": 0, "mp": 1,
         "mp_growth": 0, "bing_can_unlock_force_for_level": "1"},
        {"id": 100004, "name": "后", "desc": "", "init_treasure": 0, "hp": 1, "hp_growth": 0, "mp": 1,
         "mp_growth": 0})");
    ErrorLog log;
    im->load_all_role(path);
    // The levels key without its ids ends the reading at the third row.
    EXPECT_EQ(im->role_all_dic.keys(), (Strings{"100001", "100002"}));
    EXPECT_EQ(log.count("第 3 行"), 1);

    auto& prince = im->role_all_dic.at("100001");
    EXPECT_EQ(prince->init_treasure, 200001);
    EXPECT_EQ(prince->hp, 400);
    EXPECT_EQ(prince->hp_growth, 40);
    EXPECT_EQ(prince->init_force, (Strings{"B1001", "B1003"}));
    EXPECT_EQ(prince->init_force_num, (Ints{10, 5}));
    // Levels and ids are paired by position: 1,1,3 with B1001,B1003,B1004 puts the first two units
    // under level 1 and the third under level 3.
    EXPECT_EQ(prince->bing_can_unlock_force.keys(), (Ints{1, 3}));
    EXPECT_EQ(prince->bing_can_unlock_force.at(1), (Strings{"B1001", "B1003"}));
    EXPECT_EQ(prince->bing_can_unlock_force.at(3), (Strings{"B1004"}));
    // Level 5 has no partner id.
    EXPECT_EQ(prince->magic_can_unlock_spell.keys(), (Ints{1, 3}));
    auto& mage = im->role_all_dic.at("100002");
    // The second role leaves out the optional lists altogether, which is allowed and gives empty
    // ones.
    EXPECT_TRUE(mage->bing_can_unlock_force.empty());
    EXPECT_TRUE(mage->init_force.empty());
}

TEST_F(TableLoader, ShopGoodsDefaultsAndReplacement) {
    // Id 7 appears twice, and the second row replaces the first as a whole. The optional keys
    // only_one, fixed_flag and max_price are given for id 8 alone.
    auto path = table_file("shop.json", R"(
        {"id": 7, "data_name": "药", "data_desc": "d", "rarity": 2, "price": 10, "price_up_ratio": 1.5,
         "type": 1, "buff_name": "治疗药水", "buff_num": 2, "open_level": 0, "shop_no": 0},
        {"id": 8, "data_name": "契约", "data_desc": "d", "rarity": 5, "price": 20, "price_up_ratio": 0,
         "type": 2, "buff_name": "英雄召唤道具", "buff_num": 1, "open_level": 1, "shop_no": 1,
         "only_one": true, "fixed_flag": true, "max_price": 30},
        {"id": 7, "data_name": "新药", "data_desc": "d", "rarity": 2, "price": 11, "price_up_ratio": 1,
         "type": 1, "buff_name": "治疗药水", "buff_num": 3, "open_level": 0, "shop_no": 0})");
    im->load_all_shop_data_data(path);
    EXPECT_EQ(im->shop_data_all_dic.keys(), (Ints{7, 8}));
    auto& potion = im->shop_data_all_dic.at(7);
    EXPECT_EQ(potion->data_name, "新药");
    // The row has none of these optional keys, so the flags are false and the price limit is 0.
    // The purchase count is in none of the rows and starts at 0.
    EXPECT_FALSE(potion->only_one);
    EXPECT_FALSE(potion->fixed_flag);
    EXPECT_EQ(potion->max_price, 0);
    EXPECT_EQ(potion->buy_num, 0);
    EXPECT_DOUBLE_EQ(potion->buff_num, 3.0);
    auto& pact = im->shop_data_all_dic.at(8);
    EXPECT_TRUE(pact->only_one);
    EXPECT_TRUE(pact->fixed_flag);
    EXPECT_EQ(pact->max_price, 30);
    EXPECT_EQ(pact->shop_no, 1);
    EXPECT_EQ(pact->open_level, 1);
}

TEST_F(TableLoader, TalentsOddsAndDifficulties) {
    // The last talent has no desc, so it is dropped and its rarity 1 gets no group either.
    im->load_all_talent(table_file("talents.json", R"(
        {"id": 300001, "name": "a", "desc": "x", "rarity": 0},
        {"id": 300002, "name": "b", "desc": "y", "rarity": 2},
        {"id": 300003, "name": "c", "desc": "z", "rarity": 0},
        {"id": 300004, "name": "d", "rarity": 1})"));
    EXPECT_EQ(im->talent_all_dic.keys(), (Ints{300001, 300002, 300003}));
    EXPECT_EQ(im->talent_by_rarity_dic.keys(), (Ints{0, 2}));
    // Talents of one rarity are listed by id in table order.
    EXPECT_EQ(im->talent_by_rarity_dic.at(0), (Ints{300001, 300003}));

    im->load_all_talent_odds(table_file("odds.json", R"(
        {"odd_level": 1, "develop_0_odds": 60, "develop_1_odds": 25, "develop_2_odds": 10,
         "develop_3_odds": 4, "develop_4_odds": 1, "develop_5_odds": 0},
        {"odd_level": 2, "develop_0_odds": 1})"));
    // The second row gives just one of its six weights. It is dropped whole, with no entry for
    // level 2, so a stored row is not left half filled.
    EXPECT_EQ(im->talent_odds_dic.keys(), (Ints{1}));
    // Position i holds the weight from develop_i_odds.
    EXPECT_EQ(im->talent_odds_dic.at(1), (Ints{60, 25, 10, 4, 1, 0}));

    im->load_all_difficulty(table_file("difficulty.json", R"(
        {"id": 1, "level": 2, "name": "旧", "desc": ""},
        {"id": 2, "level": 3, "name": "炼狱", "desc": ""},
        {"id": 3, "level": 2, "name": "新", "desc": ""})"));
    // Difficulties are keyed by level, not by id. Ids 1 and 3 both have level 2, so the later row
    // replaces the earlier one and two entries remain.
    EXPECT_EQ(im->difficulty_all_dic.keys(), (Ints{2, 3}));
    EXPECT_EQ(im->difficulty_all_dic.at(2)->name, "新");
    EXPECT_EQ(im->difficulty_all_dic.at(2)->id, 3);
}

TEST_F(TableLoader, MissingOddsTableLeavesTheCatalogueEmpty) {
    ErrorLog log;
    // A missing file is logged once and the loader returns normally, leaving the dictionary empty.
    im->load_all_talent_odds(fb::files::user_path("missing_odds.json"));
    EXPECT_TRUE(im->talent_odds_dic.empty());
    EXPECT_EQ(log.count("文件路径错误"), 1);
}
