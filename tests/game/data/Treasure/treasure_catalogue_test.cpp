/*
 * Checks the eighteen catalogued treasures: their identity and trigger type in the shared
 * dictionary, their description texts, and what their hooks do to a battle, a run or its heroes. A
 * typical test places units or heroes through the fixture, builds a treasure at a chosen level,
 * runs a hook for side 1 (the player) or 2 (the enemy) and reads the stats straight away. Whether
 * a hook acted is read from a mark on the treasure, which stays set until begin_effect_check
 * clears it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "data/Treasure/treasure1.h"
#include "data/Treasure/treasure10.h"
#include "data/Treasure/treasure11.h"
#include "data/Treasure/treasure12.h"
#include "data/Treasure/treasure13.h"
#include "data/Treasure/treasure14.h"
#include "data/Treasure/treasure15.h"
#include "data/Treasure/treasure16.h"
#include "data/Treasure/treasure17.h"
#include "data/Treasure/treasure18.h"
#include "data/Treasure/treasure2.h"
#include "data/Treasure/treasure3.h"
#include "data/Treasure/treasure4.h"
#include "data/Treasure/treasure5.h"
#include "data/Treasure/treasure6.h"
#include "data/Treasure/treasure7.h"
#include "data/Treasure/treasure8.h"
#include "data/Treasure/treasure9.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/battle/battle_test_fixture.h"
#include "engine/core/random.h"
#include "global/ItemManager/ItemManager.h"

namespace {

template <class T>
std::shared_ptr<T> at_level(int level) {
    auto t = std::make_shared<T>();
    t->level = level;
    return t;
}

// Runs a hook the way the dispatcher does and answers whether it marked.
bool run_marked(Treasure& t, fb::Task<> task) {
    (void)t;
    // The mark is read straight after detaching, so this suits hooks that finish without waiting
    // for a frame; one that suspended could be read before it marked.
    task.detach();
    return t.effect_triggered();
}

}  // namespace

class TreasureCatalogue : public BattleTestFixture {
  protected:
    // A living hero has status 0 and stands at (2, 3), a dead one has status 1 and goes to (-1,
    // -1). Heroes can share a point because each point holds a list.
    std::shared_ptr<Hero> add_hero(const std::string& role_id, bool alive = true, int mp = 0) {
        auto h = std::make_shared<Hero>();
        h->id = role_id;
        h->status = alive ? 0 : 1;
        h->max_mp = mp;
        h->set_mp(mp);
        run->play_map_point[fb::Vector2i{alive ? 2 : -1, alive ? 3 : -1}].push_back(h);
        return h;
    }
};

TEST_F(TreasureCatalogue, EveryMemberHasItsIdentityAndOneTriggerType) {
    ASSERT_TRUE(ItemManager::instance());
    const auto& dic = ItemManager::instance()->treasure_all_dic;
    // Entry n - 1 belongs to the treasure with key 200000 + n, so 200010 is expected to have type
    // 7.
    const std::vector<int> types{2, 1, 2, 4, 6, 6, 6, 6, 4, 7, 4, 4, 4, 4, 4, 7, 7, 4};
    for (int n = 1; n <= 18; ++n) {
        const auto* t = dic.get_ptr(200000 + n);
        ASSERT_TRUE(t && *t) << n;
        EXPECT_EQ((*t)->class_name(), fb::fmt("Treasure%s", n));
        EXPECT_EQ((*t)->trigger_time, std::vector<int>{types[static_cast<std::size_t>(n - 1)]}) << n;
        EXPECT_EQ((*t)->treasure_img, fb::fmt("resource/baowu/%s.png", (*t)->name));
        auto copy = deep_copy_record(*t);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->class_name(), (*t)->class_name());
    }
}

TEST_F(TreasureCatalogue, DescriptionsAtLevelsOneAndThree) {
    struct Case {
        std::shared_ptr<Treasure> t;
        const char* level1;
        const char* level3;
    };
    const Case cases[] = {
        {std::make_shared<Treasure1>(),
         "当友方已存在3位出战的兵种时，再召唤上阵的兵种获得+5+5，有王子时获得双倍效果",
         "当友方已存在3位出战的兵种时，再召唤上阵的兵种获得+9+9，有王子时获得双倍效果"},
        {std::make_shared<Treasure2>(), "友方英雄魔力上限+20", "友方英雄魔力上限+60"},
        {std::make_shared<Treasure5>(), "回合结束时，随机获得 -15 ~ 35 份的食物/木材/石头",
         "回合结束时，随机获得 -45 ~ 105 份的食物/木材/石头"},
        {std::make_shared<Treasure10>(),
         "每2回合结束时，对所有友方造成5点伤害并治疗10点生命，荆棘女王在场时触发两次",
         "每2回合结束时，对所有友方造成15点伤害并治疗30点生命，荆棘女王在场时触发两次"},
        {std::make_shared<Treasure11>(), "友方登场效果有10.0%几率触发两次",
         "友方登场效果有30.0%几率触发两次"},
        {std::make_shared<Treasure15>(), "友方攻击前效果有10.0%几率触发两次",
         "友方攻击前效果有30.0%几率触发两次"},
        {std::make_shared<Treasure18>(), "战斗开始时，恢复英雄20生命", "战斗开始时，恢复英雄60生命"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.t->get_desc(), c.level1);
        c.t->level = 3;
        EXPECT_EQ(c.t->get_desc(), c.level3);
    }
}

TEST_F(TreasureCatalogue, BannerGrowsTheFourthUnitBySideLevelAndPrince) {
    struct Case {
        int side, level;
        bool prince;
        int units_before;
        int want_gain;
    };
    // The gain is 5 per level, doubled by the prince for side 1 only: level 2 with him gives 5 * 2
    // * 2 = 20, while the same set-up on side 2 gives 10. With two units already out, the deployed
    // one is the third and gains nothing.
    const Case cases[] = {
        {1, 1, false, 3, 5}, {1, 2, false, 3, 10}, {1, 2, true, 3, 20},
        {1, 1, false, 2, 0}, {2, 2, true, 3, 10},  {2, 1, false, 2, 0},
    };
    for (const auto& c : cases) {
        // The cases share one fixture, so the units and the prince of the previous case have to go
        // or they would count in the next.
        fight->my_fight_cell.clear();
        fight->you_fight_cell.clear();
        run->play_map_point.clear();
        if (c.prince) add_hero("100001");
        for (int i = 1; i <= c.units_before; ++i) put_unit(c.side, i, 10, 5);
        auto deployed = put_unit(c.side, 9, 10, 5);
        auto t = at_level<Treasure1>(c.level);
        const bool marked = run_marked(*t, t->my_force_battlecry(deployed, c.side));
        EXPECT_EQ(deployed->get_hp(), 10 + c.want_gain);
        EXPECT_EQ(deployed->max_hp, 10 + c.want_gain);
        EXPECT_EQ(deployed->get_ack(), 5 + c.want_gain);
        EXPECT_EQ(marked, c.want_gain > 0);
        EXPECT_EQ(fight->unit_at(c.side, 1) ? fight->unit_at(c.side, 1)->get_hp() : 10, 10);
    }
}

TEST_F(TreasureCatalogue, ManaHatRaisesLivingHeroesOnGainAndEachLevel) {
    auto alive = add_hero("100002", true, 50);
    auto dead = add_hero("100003", false, 50);
    TreasureTrigger mine;
    mine.add_new_treasure(std::make_shared<Treasure2>());
    EXPECT_EQ(alive->get_mp(), 70);
    EXPECT_EQ(alive->max_mp, 70);
    EXPECT_EQ(dead->get_mp(), 50);
    EXPECT_EQ(tips, std::vector<std::string>{"魔法帽·获得时"});
    // The first copy gave the living hero 20. Three more fill the experience bar and raise the
    // treasure to level 2, which adds another 20: 50 + 20 + 20 = 90.
    for (int i = 0; i < 3; ++i) mine.add_new_treasure(std::make_shared<Treasure2>());
    EXPECT_EQ(mine.all_treasure_dic.at(200002)->level, 2);
    EXPECT_EQ(alive->max_mp, 90);
    EXPECT_EQ(alive->get_mp(), 90);
    mine.all_treasure_dic.at(200002)->discarded();
    EXPECT_EQ(alive->max_mp, 50);
}

TEST_F(TreasureCatalogue, LifePotionRaisesHpAlone) {
    auto u = put_unit(1, 1, 40);
    auto t = at_level<Treasure3>(3);
    EXPECT_TRUE(run_marked(*t, t->my_force_battlecry(u, 1)));
    EXPECT_EQ(u->get_hp(), 70);
    // The potion lifts hp past the maximum, 40 + 30 = 70. The surplus lasts until the next add_hp,
    // which cuts the total back to max_hp, so healing 1 leaves 40.
    EXPECT_EQ(u->max_hp, 40);
    u->add_hp(1);
    EXPECT_EQ(u->get_hp(), 40);
}

TEST_F(TreasureCatalogue, CannonStrikesTheOpposingHeroArmorFirst) {
    // Level 1 deals 20: armor takes 10 and the hero drops from 100 to 90. The level 2 cannon of
    // side 2 deals 40 to an unarmored hero, leaving 60.
    fight->set_you_armor(10);
    auto mine = at_level<Treasure4>(1);
    auto theirs = at_level<Treasure4>(2);
    EXPECT_TRUE(run_marked(*mine, mine->fight_start(1)));
    EXPECT_TRUE(run_marked(*theirs, theirs->fight_start(2)));
    EXPECT_EQ(fight->get_you_armor(), 0);
    EXPECT_EQ(fight->get_you_hp(), 90);
    EXPECT_EQ(fight->get_my_hp(), 60);
}

TEST_F(TreasureCatalogue, DiceAddsOneDrawTimesLevelToThreeResourcesNeverBelowZero) {
    for (int level : {1, 3}) {
        for (std::uint64_t seed : {1u, 2u, 3u, 4u, 5u}) {
            run->set_food(10);
            run->set_wood(100);
            run->set_stone(0);
            // A second generator with the same seed predicts the draw, so nothing may draw from
            // the shared one between this seeding and the hook.
            fb::random().seed(seed);
            fb::Random replay(0);
            replay.seed(seed);
            // One draw serves all three resources and is scaled afterwards. A draw of -15 at level
            // 3 makes -45: food 10 and stone 0 stop at 0, wood falls from 100 to 55.
            const int amount = replay.randi_range(-15, 35) * level;
            auto t = at_level<Treasure5>(level);
            EXPECT_TRUE(run_marked(*t, t->bount_end()));
            EXPECT_EQ(run->get_food(), std::max(0, 10 + amount));
            EXPECT_EQ(run->get_wood(), std::max(0, 100 + amount));
            EXPECT_EQ(run->get_stone(), std::max(0, amount));
            EXPECT_EQ(amount % level, 0);
        }
    }
}

TEST_F(TreasureCatalogue, BasketAxeAndPickAddTwentyPerLevel) {
    auto basket = at_level<Treasure6>(2);
    auto axe = at_level<Treasure7>(3);
    auto pick = at_level<Treasure8>(9);
    EXPECT_TRUE(run_marked(*basket, basket->bount_end()));
    EXPECT_TRUE(run_marked(*axe, axe->bount_end()));
    EXPECT_TRUE(run_marked(*pick, pick->bount_end()));
    EXPECT_EQ(run->get_food(), 40);
    EXPECT_EQ(run->get_wood(), 60);
    EXPECT_EQ(run->get_stone(), 180);
}

TEST_F(TreasureCatalogue, StaffRaisesItsSidesSpellDamageDoubledForTheMageOnThePlayersSide) {
    add_hero("100002");
    auto t = at_level<Treasure9>(2);
    // At level 2 the staff is worth 5 * 2 = 10. Hero 100002 is present for both calls but doubles
    // it to 20 for side 1 alone.
    t->fight_start(1).detach();
    t->fight_start(2).detach();
    EXPECT_EQ(fight->get_my_spell_hurt_buff(), 20);
    EXPECT_EQ(fight->get_you_spell_hurt_buff(), 10);
}

TEST_F(TreasureCatalogue, ThornsActEverySecondTurnEndHurtingThenHealing) {
    auto strong = put_unit(1, 1, 30, 0, 40);
    // With 4 hp this unit dies to the 5 damage, which shows that the hurt comes before the
    // healing; healing first would leave it at 9.
    auto weak = put_unit(1, 2, 4, 0, 40);
    auto shielded = put_unit(1, 3, 30, 0, 40);
    shielded->add_shield(1);
    auto t = at_level<Treasure10>(1);
    EXPECT_FALSE(run_marked(*t, t->fight_bount_end(1)));
    EXPECT_EQ(t->bount_count, 1);
    EXPECT_EQ(strong->get_hp(), 30);
    t->begin_effect_check();
    EXPECT_TRUE(run_marked(*t, t->fight_bount_end(1)));
    EXPECT_EQ(t->bount_count, 0);
    EXPECT_EQ(strong->get_hp(), 35);    // -5 +10
    EXPECT_EQ(weak->get_hp(), 0);       // killed by the hurt, not healed
    EXPECT_EQ(shielded->get_hp(), 40);  // the charge took the hurt
    EXPECT_FALSE(fight->my_fight_cell.contains(2));
    // the count is kept with the copy through a save
    t->bount_count = 1;
    auto copy = deep_copy_record(std::static_pointer_cast<Treasure>(t));
    EXPECT_EQ(std::dynamic_pointer_cast<Treasure10>(copy)->bount_count, 1);
}

TEST_F(TreasureCatalogue, ThornsRunTwiceWithTheThornQueenOnlyForThePlayer) {
    add_hero("100004");
    auto mine = put_unit(1, 1, 20, 0, 100);
    auto theirs = put_unit(2, 1, 20, 0, 100);
    auto a = at_level<Treasure10>(1);
    // A count of 1 makes the very next turn end due. Side 1 runs twice, 20 - 5 + 10 - 5 + 10 = 30,
    // and side 2 once, ending at 25. The counter lives in the treasure, so each side gets its own.
    a->bount_count = 1;
    a->fight_bount_end(1).detach();
    auto b = at_level<Treasure10>(1);
    b->bount_count = 1;
    b->fight_bount_end(2).detach();
    EXPECT_EQ(mine->get_hp(), 30);
    EXPECT_EQ(theirs->get_hp(), 25);
}

TEST_F(TreasureCatalogue, DoubleChanceTreasuresAnswerOnlyTheirEffectType) {
    const std::vector<std::pair<std::shared_ptr<Treasure>, std::string>> members{
        {std::make_shared<Treasure11>(), "battlecry"},  {std::make_shared<Treasure12>(), "deathrattle"},
        {std::make_shared<Treasure13>(), "kill"},       {std::make_shared<Treasure14>(), "turn_end"},
        {std::make_shared<Treasure15>(), "pre_attack"},
    };
    const char* types[] = {"battlecry", "deathrattle", "kill", "turn_end", "pre_attack"};
    for (const auto& [t, own] : members) {
        // The chance is 0.1 per level and is not capped at level 9, so level 10 gives 1.0; the
        // four foreign effect types get 0.
        for (int level : {1, 9, 10}) {
            t->level = level;
            for (const char* type : types) {
                EXPECT_NEAR(t->get_fight_double_chance(type), type == own ? 0.1 * level : 0.0, 1e-9);
            }
        }
        EXPECT_FALSE(run_marked(*t, t->fight_start(1)));
    }
}

TEST_F(TreasureCatalogue, TotemHealsTheLowestFirstFilledUnitTwiceWithTheVet) {
    // Both units have 10 hp, and the tie goes to the one entered first, in slot 5, not to the
    // lower slot number.
    auto first = put_unit(1, 5, 10, 0, 100);
    auto same = put_unit(1, 2, 10, 0, 100);
    auto t = at_level<Treasure16>(1);
    EXPECT_TRUE(run_marked(*t, t->fight_bount_end(1)));
    EXPECT_EQ(first->get_hp(), 30);
    EXPECT_EQ(same->get_hp(), 10);
    add_hero("100003");
    // Two passes, each choosing its target anew: slot 2 is lowest at 10 and rises to 30, then the
    // tie at 30 goes to slot 5 again, which reaches 50.
    t->fight_bount_end(1).detach();
    EXPECT_EQ(same->get_hp(), 30);  // lowest after the first pass
    EXPECT_EQ(first->get_hp(), 50);
    // the enemy's copy never doubles; an empty board marks nothing
    auto enemy_unit = put_unit(2, 1, 10, 0, 100);
    t->fight_bount_end(2).detach();
    EXPECT_EQ(enemy_unit->get_hp(), 30);
    fight->you_fight_cell.clear();
    // The mark from the earlier calls is still set; without this the empty board would seem to
    // have triggered the effect.
    t->begin_effect_check();
    EXPECT_FALSE(run_marked(*t, t->fight_bount_end(2)));
}

TEST_F(TreasureCatalogue, TotemMarksWhenTheLowestIsAlreadyFull) {
    auto full = put_unit(1, 1, 50, 0, 50);
    auto t = at_level<Treasure16>(1);
    // Finding a target is enough to mark, even when the heal changes nothing.
    EXPECT_TRUE(run_marked(*t, t->fight_bount_end(1)));
    EXPECT_EQ(full->get_hp(), 50);
}

TEST_F(TreasureCatalogue, BowHurtsTheOpposingLowestAndALethalHitKillsWithNoKiller) {
    auto tough = put_unit(2, 1, 100);
    auto frail = put_unit(2, 2, 15);
    auto t = at_level<Treasure17>(1);
    // The lowest unit has 15 hp against 20 damage, so it ends at 0, leaves the board and is
    // counted as dead under its id, T22.
    EXPECT_TRUE(run_marked(*t, t->fight_bount_end(1)));
    EXPECT_EQ(frail->get_hp(), 0);
    EXPECT_EQ(tough->get_hp(), 100);
    EXPECT_FALSE(fight->you_fight_cell.contains(2));
    EXPECT_EQ(fight->you_die_id_and_num.get("T22"), 1);
    auto mine = put_unit(1, 4, 100);
    t->fight_bount_end(2).detach();
    EXPECT_EQ(mine->get_hp(), 80);
    fight->you_fight_cell.clear();
    t->begin_effect_check();
    EXPECT_FALSE(run_marked(*t, t->fight_bount_end(1)));
}

TEST_F(TreasureCatalogue, PotionHealsItsHeroUpToTheBattleMax) {
    fight->set_my_hp(50);
    fight->set_you_hp(95);
    auto t = at_level<Treasure18>(2);
    EXPECT_TRUE(run_marked(*t, t->fight_start(1)));
    // Level 2 heals 40: side 1 goes from 50 to 90, while side 2 would reach 135 from 95 but stops
    // at 100.
    EXPECT_TRUE(run_marked(*t, t->fight_start(2)));
    EXPECT_EQ(fight->get_my_hp(), 90);
    EXPECT_EQ(fight->get_you_hp(), 100);
    t->begin_effect_check();
    EXPECT_TRUE(run_marked(*t, t->fight_start(2)));
    EXPECT_EQ(fight->get_you_hp(), 100);
}

TEST_F(TreasureCatalogue, BattleTreasuresDoNothingWithoutABattle) {
    // The fixture still holds the scene, but the run no longer leads to it. Both hooks are called
    // on each treasure, whichever it uses.
    run->play_fight_scene = nullptr;
    for (std::shared_ptr<Treasure> t : std::vector<std::shared_ptr<Treasure>>{
             std::make_shared<Treasure4>(), std::make_shared<Treasure9>(), std::make_shared<Treasure16>(),
             std::make_shared<Treasure17>(), std::make_shared<Treasure18>()}) {
        t->fight_start(1).detach();
        t->fight_bount_end(1).detach();
        EXPECT_FALSE(t->effect_triggered()) << t->name;
    }
}
