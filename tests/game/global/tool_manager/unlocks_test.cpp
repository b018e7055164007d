/*
 * Checks how ToolManager unlocks units and spells, hands out treasures and describes rewards for
 * display. SetUp gives each test an empty run and an empty treasure catalogue, and the add_
 * helpers fill in just the entries a test needs, which often leaves a random pick with a single
 * possible outcome. The run is installed in the Game singleton and the catalogue sits in the
 * ItemManager singleton, so ToolManager works on the same objects the checks read. Messages to the
 * player are verified through the log, where Toasts collects them in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/Treasure/treasure.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/reward.h"
#include "engine/core/log.h"
#include "game_fixture.h"
#include "global/ItemManager/ItemManager.h"
#include "global/game/game.h"
#include "global/tool_manager/tool_manager.h"

namespace {

// The toasts shown while it lives.
struct Toasts {
    std::vector<std::string> shown;
    int id;
    Toasts() {
        // The listener captures this, so it has to be removed before the object dies, and the
        // object must not be copied.
        id = fb::log::add_listener([this](fb::log::Level, const std::string& s) {
            // rfind from position 0 matches the prefix alone. The prefix has 7 characters, so
            // "toast: abc" is kept as "abc".
            if (s.rfind("toast: ", 0) == 0) shown.push_back(s.substr(7));
        });
    }
    ~Toasts() { fb::log::remove_listener(id); }
};

class Unlocks : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        tm = ToolManager::instance();
        im = ItemManager::instance();
        // The manager is a singleton that outlives one test, so entries from earlier ones would
        // join the random picks.
        im->treasure_all_dic.clear();
        run = std::make_shared<GameMainData>();
        run->treasure_trigger = std::make_shared<TreasureTrigger>();
        Game::instance()->game_main_data = run;
    }
    void add_unit(const std::string& id, const std::string& name, bool unlocked) {
        auto f = std::make_shared<Force>();
        f->id = id;
        f->name = name;
        f->un_lock = unlocked;
        run->bing_all_dic.set(id, f);
    }
    void add_spell(const std::string& id, const std::string& name) {
        auto s = std::make_shared<Spell>();
        s->id = id;
        s->name = name;
        run->spell1_all_dic.set(id, s);
    }
    void add_catalogue_treasure(int id, const std::string& name) {
        auto t = std::make_shared<Treasure>();
        t->id = id;
        t->name = name;
        im->treasure_all_dic.set(id, t);
    }
    // Gives null for a treasure the run does not hold, so a test can assert on it before reading
    // fields.
    std::shared_ptr<Treasure> held(int id) {
        auto* t = run->treasure_trigger->all_treasure_dic.get_ptr(id);
        return t ? *t : nullptr;
    }

    std::shared_ptr<ToolManager> tm;
    std::shared_ptr<ItemManager> im;
    std::shared_ptr<GameMainData> run;
};

}  // namespace

TEST_F(Unlocks, BlueprintsUnlockThenSayAllIsUnlocked) {
    add_unit("B1001", "狼", true);
    add_unit("B1002", "狼王", false);
    EXPECT_TRUE(tm->has_locked_bing());
    Toasts toasts;
    // Two blueprints meet one locked unit: the first unlocks B1002, the second finds nothing left
    // and only reports that.
    tm->buffUpdate({{"随机兵种图纸", 2}});
    EXPECT_TRUE(run->bing_all_dic.at("B1002")->un_lock);
    EXPECT_EQ(toasts.shown, (std::vector<std::string>{"解锁兵种：狼王", "已全部解锁兵种"}));
    EXPECT_FALSE(tm->has_locked_bing());
    EXPECT_EQ(tm->unlock_random_bing_id(), "");
    EXPECT_FALSE(tm->random_unlock_bing());

    add_spell("SP1001", "力量祝福");
    add_spell("SP1002", "庇护术");
    // Spells have no flag of their own here: being unlocked means having an entry in this
    // dictionary. That leaves SP1002 as the one candidate, which makes the random pick
    // predictable.
    run->unlock_spell1_dic.set("SP1001", 1);
    EXPECT_TRUE(tm->has_locked_spell());
    EXPECT_EQ(tm->unlock_random_spell_id(), "SP1002");
    EXPECT_EQ(run->unlock_spell1_dic.get("SP1002"), 1);
    EXPECT_FALSE(tm->has_locked_spell());
    EXPECT_FALSE(tm->random_unlock_spell());
    EXPECT_EQ(toasts.shown.back(), "已全部解锁法术");
}

TEST_F(Unlocks, TheBlueprintLoopIsBounded) {
    for (int i = 1; i <= 3; ++i) add_unit("B100" + std::to_string(i), "兵" + std::to_string(i), false);
    Toasts toasts;
    tm->buffUpdate({{"随机兵种图纸", 1e12}});
    EXPECT_FALSE(tm->has_locked_bing());
    // One toast comes from each round, whether it unlocks something or not. Three rounds unlock
    // the three units and the rest repeat the closing message up to the limit, so the toast count
    // is the round count.
    EXPECT_EQ(toasts.shown.size(), static_cast<std::size_t>(ToolManager::BLUEPRINT_LIMIT));
}

TEST_F(Unlocks, RandomPicksFromEmptySetsPickNothing) {
    Toasts toasts;
    EXPECT_EQ(tm->unlock_random_bing_id(), "");
    EXPECT_EQ(tm->unlock_random_spell_id(), "");
    tm->buffUpdate({{"随机宝物", 1}});  // empty treasure catalogue
    EXPECT_TRUE(run->treasure_trigger->all_treasure_dic.empty());
    // Both toasts come from the two direct calls; the treasure pick adds none.
    EXPECT_EQ(toasts.shown, (std::vector<std::string>{"已全部解锁兵种", "已全部解锁法术"}));
}

TEST_F(Unlocks, TreasuresComeAsCopiesAndUnknownIdsGiveNothing) {
    add_catalogue_treasure(200003, "生命药剂");
    tm->add_treasure(200099);
    EXPECT_TRUE(run->treasure_trigger->all_treasure_dic.empty());

    tm->obtain_reward({std::make_shared<Reward>(6, 200003)});
    auto t = held(200003);
    ASSERT_TRUE(t);
    // This compares pointers: the run must own a separate object, or experience gained in the run
    // would change the catalogue.
    EXPECT_NE(t, im->treasure_all_dic.at(200003));
    tm->add_treasure(200003);
    // A treasure already held is not added twice; the second one raises now_exp from 0 to 1.
    EXPECT_EQ(held(200003)->now_exp, 1);
    EXPECT_EQ(im->treasure_all_dic.at(200003)->now_exp, 0);

    // A random treasure is one treasure, whatever the amount.
    add_catalogue_treasure(200004, "真理大炮");
    add_catalogue_treasure(200009, "魔法法杖");
    // An empty trigger takes out the treasure gained above, so the size counts this one pick.
    auto fresh = std::make_shared<TreasureTrigger>();
    run->treasure_trigger = fresh;
    tm->buffUpdate({{"随机宝物", 3}});
    EXPECT_EQ(fresh->all_treasure_dic.size(), 1u);
}

TEST_F(Unlocks, TheCopyTalentSometimesBringsASecondCopy) {
    add_catalogue_treasure(200003, "生命药剂");
    // Counts the trials in which a single add_treasure call left now_exp at 1, the mark of a
    // second copy. Each trial needs a new trigger, since a treasure kept from the trial before
    // would raise now_exp by itself.
    auto copies_in = [&](int trials) {
        int doubled = 0;
        for (int i = 0; i < trials; ++i) {
            run->treasure_trigger = std::make_shared<TreasureTrigger>();
            tm->add_treasure(200003);
            doubled += held(200003)->now_exp == 1;
        }
        return doubled;
    };
    EXPECT_EQ(copies_in(200), 0);
    run->active_talent_ids = {300018};
    int doubled = copies_in(1000);
    // At 150 expected hits the standard deviation is about 11, so both limits lie over four
    // deviations away and a chance failure is very rare.
    EXPECT_GT(doubled, 100);  // about 150
    EXPECT_LT(doubled, 200);
}

TEST_F(Unlocks, RewardDisplay) {
    add_catalogue_treasure(200004, "真理大炮");
    struct Case {
        int no, num;
        std::string name;
        int amount;
        std::string icon;
        bool treasure;
    };
    // The amount is not the raw num for every kind: 14 is shown as 2 for iron and 0 for gold,
    // while food keeps its 30. For kind 6 num is a treasure id, so the amount is 1, and an id
    // outside the catalogue gets a general name and no icon.
    for (auto& c : std::vector<Case>{
             {1, 30, "食物", 30, "image/ground/resource/资源-食物.png", false},
             {4, 14, "铁矿", 2, "image/ground/resource/资源-铁矿.png", false},
             {5, 14, "金矿", 0, "image/ground/resource/资源-金矿.png", false},
             {6, 200004, "真理大炮", 1, "resource/baowu/真理大炮.png", true},
             {6, 123, "宝物", 1, "", true},
             {8, 5, "未知", 0, "", false},
         }) {
        auto info = tm->get_reward_display_info(std::make_shared<Reward>(c.no, c.num));
        EXPECT_EQ(info.at("name").to_string(), c.name) << c.no;
        EXPECT_EQ(info.at("amount").to_int(), c.amount) << c.no;
        EXPECT_EQ(info.at("icon_path").to_string(), c.icon) << c.no;
        EXPECT_EQ(info.at("is_treasure").to_bool(), c.treasure) << c.no;
    }
}
