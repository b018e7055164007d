#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/fight_scene/fight_cell_slot.h"
#include "data/fight_scene/fight_scene.h"
#include "engine/core/object.h"

// A board slot without drawing, behaving as the battle page's slot does:
// entering units, the pending unit of the hand phase, spell chips, the death
// check and the clearing, the attack without animation.
class FakeFightCell : public fb::Object, public FightCellSlot {
  public:
    FakeFightCell(std::weak_ptr<FightScene> fight, int index, int side);

    bool slot_alive() const override { return alive; }
    int slot_index() const override { return index_; }
    int slot_side() const override { return side_; }
    fb::Vector2 slot_global_position() const override { return position; }
    std::shared_ptr<ForceFight> slot_force_fight() const override { return stack_; }
    bool has_pending_unit() const override { return pending_; }

    fb::Task<bool> add_force_fight(std::shared_ptr<ForceFight> stack, int side) override;
    fb::Task<> place() override;
    fb::Task<bool> check_die(std::shared_ptr<ForceFight> killer) override;
    void die() override;
    fb::Task<int> ack(std::shared_ptr<ForceFight> target) override;
    void refresh_hp_display() override { ++hp_redraws; }

    // The hand phase: a deep copy of the hand stack waits here for place().
    void lay_pending(const std::shared_ptr<ForceFight>& hand_stack);
    // Shows a stack already entered in the board table (a resumed battle).
    void show(const std::shared_ptr<ForceFight>& stack) {
        stack_ = stack;
        pending_ = false;
    }
    // The unit the slot shows, or null.
    std::shared_ptr<Force> shown_unit() const { return stack_ ? stack_->unit() : nullptr; }

    bool alive = true;
    fb::Vector2 position;
    int hp_redraws = 0;
    int death_marks = 0;
    std::vector<std::shared_ptr<Spell>> chips;

  private:
    fb::Task<> run_entry(std::shared_ptr<ForceFight> stack, int side, bool from_hand);

    std::weak_ptr<FightScene> fight_;
    int index_;
    int side_;
    std::shared_ptr<ForceFight> stack_;
    std::shared_ptr<ForceFight> dead_stack_;
    bool pending_ = false;
};
