#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/core/task.h"

class ForceFight;

// What the battle rules need of a board slot of the battle page. The page's
// slot implements it; the battle state reaches the nine slots of each side
// through my_cell / you_cell.
class FightCellSlot {
  public:
    virtual ~FightCellSlot() = default;

    // False once the slot is gone (its node freed or queued for freeing).
    virtual bool slot_alive() const = 0;
    // The slot number 1..9 and its side.
    virtual int slot_index() const = 0;
    virtual int slot_side() const = 0;
    // Screen position of the slot's top-left corner (a slot is 180 x 180).
    virtual fb::Vector2 slot_global_position() const = 0;

    // The stack the slot shows (never null: an empty slot holds a stack without a card).
    virtual std::shared_ptr<ForceFight> slot_force_fight() const = 0;
    // A unit the player laid here in the hand phase that has not entered yet;
    // summons count such a slot as taken.
    virtual bool has_pending_unit() const = 0;

    // Puts a deep copy of the stack onto the slot (a unit enters the board,
    // a spell is laid as a chip); answers whether it went down. The unit is in
    // the board table as soon as the call returns.
    virtual fb::Task<bool> add_force_fight(std::shared_ptr<ForceFight> stack, int side) = 0;
    // Enters the player's unit laid here in the hand phase.
    virtual fb::Task<> place() = 0;
    // The death check with the killer's stack (or null / a stack without a
    // card for no killer); answers whether the slot must be cleared. It
    // answers false, doing nothing, when the slot's unit is no longer the one
    // its side's board table holds under this slot (its death was already
    // resolved), so a death is counted and its hooks run once.
    virtual fb::Task<bool> check_die(std::shared_ptr<ForceFight> killer) = 0;
    // Clears the slot after a death check that answered true, but only while
    // the slot still holds the stack that died: a unit put there meanwhile
    // (by the death hook, by a summon) stays.
    virtual void die() = 0;
    // The whole attack of the slot's unit on the target stack (null: the hero).
    virtual fb::Task<int> ack(std::shared_ptr<ForceFight> target) = 0;
    // Redraws the hp of the slot's unit.
    virtual void refresh_hp_display() = 0;
};
