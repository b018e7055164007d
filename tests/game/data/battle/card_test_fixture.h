#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/battle_test_fixture.h"
#include "data/battle/card_effects.h"

// A battle on the board slots for the card classes: units enter through the
// slots, as summons, enemy deployments and the player's placement do.
class CardTest : public BattleTestFixture {
  protected:
    // A new battle on new slots, for a table of cases in one test.
    void fresh_battle() {
        BattleTestFixture::TearDown();
        cells[0].clear();
        cells[1].clear();
        toasts.clear();
        tips.clear();
        BattleTestFixture::SetUp();
    }
    // The card enters slot `index` of `side` as an enemy deployment or a
    // summon does (add_force_fight); answers the board object.
    std::shared_ptr<Force> enter(const std::shared_ptr<Force>& card, int side, int index) {
        run_task(slot(side, index)->add_force_fight(std::make_shared<ForceFight>(card, 1), side));
        return fight->unit_at(side, index);
    }
    template <class C>
    std::shared_ptr<C> enter_new(int side, int index, int level = 1) {
        auto card = std::make_shared<C>();
        card->level = level;
        return std::dynamic_pointer_cast<C>(enter(card, side, index));
    }
    // The player lays the card on a slot in the hand phase.
    void lay(const std::shared_ptr<Force>& card, int index) {
        lay_pending(index, std::make_shared<ForceFight>(card, 1));
    }
    // The turn places the player's laid units, slots 1 to 9 in order.
    void place_all() {
        for (int i = 1; i <= 9; ++i) run_task(slot(1, i)->place());
    }
    // A spell cast from the hand: laid on the slot as a chip and cast by the
    // slot's spell_place, as a turn casts it (the chip casts once more first
    // while the side's double-cast counter is above its cost, counts the cast
    // once, then the side's units react; none of it is waited for). Frames
    // run until those casts are over, at most ten seconds of the clock.
    void cast_from_hand(const std::shared_ptr<Spell>& card, int index, int side) {
        const auto running = fb::detached_task_count();
        run_task(slot(side, index)->add_force_fight(std::make_shared<ForceFight>(card, 1), side));
        slot(side, index)->spell_place().detach();
        step(2);
        for (int i = 0; i < 600 && fb::detached_task_count() > running; ++i) step();
    }
    // A spell cast once, not from the hand.
    void cast(const std::shared_ptr<Spell>& spell, int index, int side, bool is_my) {
        run_task(spell->use_spll(index, side, is_my));
    }
    // A unit of `hp` standing on the board (no tables), with `charges` holy shields.
    std::shared_ptr<Force> dummy(int side, int index, int hp, int ack = 10, int charges = 0) {
        auto u = put_unit(side, index, hp, ack);
        if (charges > 0) u->entry.set("圣盾", charges);
        return u;
    }
    std::shared_ptr<Force> at(int side, int index) { return fight->unit_at(side, index); }
};
