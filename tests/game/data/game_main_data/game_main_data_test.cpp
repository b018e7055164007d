/*
 * Checks a run's energy, resource stocks, starting values and change signals, and how a Reward is
 * built. Each setter stores its value and then emits a signal, which the tests count through
 * connected lambdas. Spending energy also starts a sound, so the energy tests use a fixture with
 * its own assets root, while the others need only a plain GameMainData.
 */
#include "data/game_main_data/game_main_data.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/files.h"
#include "game_fixture.h"
#include "music/music_manager.h"
#include "silent_wav.h"

namespace {

// The energy sound needs its file; a temporary assets root holds one.
class RunEnergy : public GameFixture {
  protected:
    // The old root is read before it is replaced, and the sound file is in place before the base
    // set-up runs, so nothing started there sees the real assets root.
    void SetUp() override {
        old_root_ = fb::files::assets_root();
        fb::files::set_assets_root(fb::files::user_path("energy-assets"));
        fb::files::write_file_atomic(fb::files::asset_path(MusicManager::sfx_path("mouse_short")),
                                     silent_wav());
        GameFixture::SetUp();
    }
    // Undone in reverse: the base is torn down while the temporary root still applies, then the
    // old root returns for the tests that follow in this process.
    void TearDown() override {
        GameFixture::TearDown();
        fb::files::set_assets_root(old_root_);
    }
    std::string old_root_;
    // A running total kept by a singleton, so callers compare a value from before with one from
    // after.
    int sounds() const { return MusicManager::instance()->started("mouse_short"); }
    std::shared_ptr<GameMainData> run = std::make_shared<GameMainData>();
};

TEST_F(RunEnergy, AddEpCapsAtMaximumButHasNoFloor) {
    run->set_ep(40);
    // 40 + 500 is cut to the maximum of 150. The other direction has no limit: 5 - 20 gives -15.
    run->add_ep(500);
    EXPECT_EQ(run->get_ep(), 150);
    run->add_ep(-20);
    EXPECT_EQ(run->get_ep(), 130);
    run->set_ep(5);
    run->add_ep(-20);
    EXPECT_EQ(run->get_ep(), -15);
}

TEST_F(RunEnergy, ConsumeEpSpendsOnlyWhatIsThere) {
    struct Case {
        int ep, amount;
        bool ok;
        int after, sounds;
    };
    // Spending exactly what is there works (10 - 10 = 0), and asking 10 of 9 is refused with ep
    // left at 9. Amounts of 0 and -5 report success but change nothing, so a negative amount
    // cannot add energy.
    const Case cases[] = {
        {10, 10, true, 0, 1}, {9, 10, false, 9, 0}, {9, 0, true, 9, 0}, {9, -5, true, 9, 0}};
    for (const auto& c : cases) {
        run->set_ep(c.ep);
        int before = sounds();
        int events = 0;
        // Connected after set_ep, so that the set-up assignment is not counted.
        auto conn = run->update_ep.connect([&] { ++events; });
        EXPECT_EQ(run->consume_ep(c.amount), c.ok) << c.ep << " - " << c.amount;
        EXPECT_EQ(run->get_ep(), c.after);
        EXPECT_EQ(sounds() - before, c.sounds);
        EXPECT_EQ(events, c.sounds);  // only a spend assigns ep
        // The run outlives each row, but events does not; a handler left connected would write to
        // a dead variable at the next set_ep.
        conn.disconnect();
    }
}

TEST(GameMainData, DefaultsOfANewRun) {
    GameMainData run;
    EXPECT_EQ(run.get_bount(), 1);
    EXPECT_EQ(run.get_ep(), 150);
    EXPECT_EQ(run.get_max_ep(), 150);
    EXPECT_EQ(run.map_level, 1);
    EXPECT_EQ(run.difficulty_level, 0);
    EXPECT_FALSE(run.mode);
    EXPECT_FALSE(run.auto_next_turn);
    EXPECT_FALSE(run.play_fight_scene);
    ASSERT_TRUE(run.buff);
    EXPECT_EQ(run.buff->force_level_cap, 3);
    EXPECT_EQ(run.buff->hero_carry_force_max_num, 0);
}

TEST(GameMainData, EveryAssignmentEmitsItsOwnNotification) {
    GameMainData run;
    int bount = 0, ep = 0, food = 0, wood = 0, stone = 0, ore = 0, ingot = 0, jin = 0;
    run.update_bount.connect([&] { ++bount; });
    run.update_ep.connect([&] { ++ep; });
    run.update_food.connect([&] { ++food; });
    run.update_wood.connect([&] { ++wood; });
    run.update_stone.connect([&] { ++stone; });
    run.update_iron_ore.connect([&] { ++ore; });
    run.update_iron_ingot.connect([&] { ++ingot; });
    run.update_jin.connect([&] { ++jin; });
    run.set_food(run.get_food());  // same value still emits
    run.set_bount(2);
    run.set_ep(10);
    // A new maximum is announced through update_ep as well, which is why ep is expected to be 2.
    run.set_max_ep(150);
    run.set_wood(1);
    run.set_stone(1);
    run.set_iron_ore(1);
    run.set_iron_ingot(1);
    run.set_jin(1);
    EXPECT_EQ(food, 1);
    EXPECT_EQ(bount, 1);
    EXPECT_EQ(ep, 2);
    EXPECT_EQ(wood + stone + ore + ingot + jin, 5);
}

TEST(GameMainData, SubscriberSeesTheNewValueInsideTheAssignment) {
    GameMainData run;
    int seen = -1;
    run.update_wood.connect([&] { seen = run.get_wood(); });
    run.set_wood(33);
    EXPECT_EQ(seen, 33);
}

TEST(Reward, DefaultsAndConstruction) {
    Reward none;
    EXPECT_EQ(none.resource_no, 0);
    EXPECT_EQ(none.resource_num, 0);
    Reward food(1, 25);
    EXPECT_EQ(food.resource_no, 1);
    EXPECT_EQ(food.resource_num, 25);
    // A negative resource number discards both arguments, so the amount 99 is dropped too.
    Reward negative(-3, 99);
    EXPECT_EQ(negative.resource_no, 0);
    EXPECT_EQ(negative.resource_num, 0);
}

}  // namespace
