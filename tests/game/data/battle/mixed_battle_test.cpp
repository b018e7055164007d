/*
 * Plays a whole battle between two fixed line-ups of nine units twice and demands the same result
 * both times. fight_it_out resets the battle, seeds the shared random generator, loops over turns
 * through fill, attack and death_checks, and packs the end state into an Outcome for the test to
 * compare. The order of sides, rows and slots decides which unit draws random numbers when, so a
 * change in that order changes the battle played.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/battle/card_test_fixture.h"
#include "engine/core/random.h"

// A battle of every family, fought headless on the fake slots: both line-ups
// enter, then turn after turn the front units of each row attack one another,
// every unit's turn end runs and the death checks follow; an emptied slot of
// a line-up is filled again at the start of the next turn.
namespace {

// The board is kept as text, one "id@slot:attack/hp" per surviving unit, so that a mismatch can be
// printed and read as it is.
struct Outcome {
    int turns = 0;
    int my_hp = 0;
    int you_hp = 0;
    std::string board;

    // The defaulted comparison covers all four fields, so a difference in length, hero hp or a
    // single unit fails the test.
    bool operator==(const Outcome&) const = default;
};

struct LineUp {
    int index;
    const char* id;
    int level;
};

const std::vector<LineUp> kPlayer{{1, "B1001", 2}, {2, "E1004", 1}, {3, "M1003", 3},
                                  {4, "N1005", 1}, {5, "O1008", 1}, {6, "P1006", 2},
                                  {7, "H1005", 1}, {8, "P1001", 1}, {9, "E1008", 1}};
const std::vector<LineUp> kEnemy{{1, "B1003", 2}, {2, "E1005", 4}, {3, "M1006", 1},
                                 {4, "N1004", 1}, {5, "O1006", 1}, {6, "P1007", 1},
                                 {7, "H1001", 3}, {8, "O1001", 2}, {9, "P1005", 1}};

}  // namespace

class MixedBattleTest : public CardTest {
  protected:
    void fill(int side, const std::vector<LineUp>& line_up) {
        for (const auto& l : line_up) {
            // Occupied slots are skipped, so the first call places all nine units and later calls
            // only replace the fallen with new cards.
            if (at(side, l.index)) continue;
            auto card = new_unit_card(l.id, l.level);
            // A failed ASSERT leaves only this helper; the battle loop itself goes on.
            ASSERT_NE(card, nullptr) << l.id;
            enter(card, side, l.index);
        }
    }
    void death_checks() {
        for (int side : {1, 2})
            for (int i = 1; i <= 9; ++i) run_task(battle_tools().check_die(i, side, nullptr));
    }
    // The front unit of row `row` of `side`, or an empty BoardUnit.
    BoardUnit front_of(int side, int row) {
        for (int s : row_order_of_side(side, row))
            if (auto bu = unit_on(*fight, side, s)) return bu;
        return {};
    }
    // One attack has two steps, the unit's own attack start and then the strike through its slot.
    void attack(int side, int row) {
        auto me = front_of(side, row);
        if (!me || !me.unit->can_ack()) return;
        auto target = front_of(other_side(side), row);
        run_task(me.unit->ack_start(me.index, target.unit, side));
        // The attack start may have cost the attacker its life or its ability to attack, or have
        // killed the front unit, so the attacker is checked again and the target looked up anew.
        if (!still_on_board(*fight, me) || !me.unit->can_ack()) return;
        target = front_of(other_side(side), row);
        run_task(slot(side, me.index)->ack(target.stack));
    }
    Outcome fight_it_out(std::uint64_t seed) {
        fresh_battle();
        // Seeded after the reset, so the battle's draws start from the same point in both runs.
        fb::random().seed(seed);
        fight->set_my_hp(400);
        fight->set_you_hp(400);
        Outcome out;
        // A battle that never ends leaves the loop with turns at 61, which is what the check
        // against 60 in the test catches.
        for (out.turns = 1; out.turns <= 60; ++out.turns) {
            fill(2, kEnemy);
            fill(1, kPlayer);
            for (int row = 0; row < 3; ++row) {
                attack(1, row);
                attack(2, row);
                death_checks();
            }
            for (int i = 1; i <= 9; ++i) {
                for (int side : {1, 2})
                    if (auto u = at(side, i)) run_task(u->bount_end(i, side));
                // Run after each slot pair, so a unit killed by one turn end is gone before the
                // next slot has its own.
                death_checks();
            }
            step(2);
            if (fight->get_my_hp() <= 0 || fight->get_you_hp() <= 0) break;
        }
        out.my_hp = fight->get_my_hp();
        out.you_hp = fight->get_you_hp();
        for (int side : {1, 2})
            for (const auto& bu : board_units(*fight, side))
                out.board +=
                    fb::fmt("%s@%s:%s/%s ", bu.unit->id, bu.index, bu.unit->get_ack(), bu.unit->get_hp());
        return out;
    }
};

TEST_F(MixedBattleTest, SevenFamiliesFightToTheEndTheSameWayTwiceOnOneSeed) {
    const Outcome first = fight_it_out(20261231);
    EXPECT_TRUE(first.my_hp <= 0 || first.you_hp <= 0) << first.turns << " " << first.board;
    EXPECT_LE(first.turns, 60);
    const Outcome second = fight_it_out(20261231);
    EXPECT_EQ(first, second) << first.board << "\n" << second.board;
}
