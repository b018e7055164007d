/*
 * Checks that reactions which set off further reactions come to an end, either cut off by the
 * budget or finishing by themselves.
 */
#include <gtest/gtest.h>

#include "data/battle/card_test_fixture.h"
#include "data/battle/neutral/n_no4.h"
#include "data/battle/plant/p_no1.h"

using ReactionChainTest = CardTest;

TEST_F(ReactionChainTest, AReactionThatSetsItselfOffForEverIsCutOffWithoutGrowingTheStack) {
    int runs = 0;
    std::function<void()> again;
    // Captures itself by reference, so each run queues the next one without end.
    again = [&] {
        ++runs;
        run_reaction(again);
    };
    run_reaction(again);
    EXPECT_EQ(runs, kReactionChainBudget);
    EXPECT_TRUE(reaction_chain_cut());

    int later = 0;  // a new chain starts afresh
    run_reaction([&] { ++later; });
    EXPECT_EQ(later, 1);
    EXPECT_FALSE(reaction_chain_cut());
}

TEST_F(ReactionChainTest, TwoSpritesStrikingEachOtherForHundredsOfStepsEnd) {
    auto mine = enter_new<PNo1>(1, 1);
    auto theirs = enter_new<PNo1>(2, 1);
    mine->max_hp = 5000;
    mine->set_hp(5000);
    theirs->max_hp = 4000;
    theirs->set_hp(4000);
    mine->take_hurt(20, 1, nullptr);  // 400 strikes back and forth
    step(3);
    EXPECT_FALSE(reaction_chain_cut());
    EXPECT_EQ(at(2, 1), nullptr);
    EXPECT_EQ(at(1, 1), mine);
    // The opening hurt plus 200 strikes from the other sprite, whose 4000 hp last for 200 hits of
    // 20; its dying strike counts too.
    EXPECT_EQ(mine->get_hp(), 5000 - 201 * 20);
}

TEST_F(ReactionChainTest, AFullBoardOfWarDrumsPassesHealsOnUntilNothingIsMissing) {
    std::vector<std::shared_ptr<NNo4>> drums;
    for (int i = 1; i <= 9; ++i) drums.push_back(enter_new<NNo4>(1, i));
    for (auto& d : drums) d->sub_hp(40);
    // Only the 40 missing hp are gained, however large the heal.
    drums[0]->add_hp(1000);
    EXPECT_EQ(drums[0]->get_hp(), 90);
    int healed = 0;  // the 40 it gained went on, link by link, to the others
    for (std::size_t i = 1; i < drums.size(); ++i) healed += drums[i]->get_hp() - 50;
    // A lower bound, since the split among the other drums is not fixed here.
    EXPECT_GE(healed, 40);
    EXPECT_FALSE(reaction_chain_cut());
}
