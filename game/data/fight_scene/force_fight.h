#pragma once

#include <memory>

#include "data/battle/battle_entity.h"
#include "engine/core/archive.h"
#include "engine/core/signal.h"

class Force;
class Spell;

// A stack of one card with a count: a hand entry, a board-table entry, or a
// plain carrier naming a card (a killer, a summoned unit).
class ForceFight : public fb::Record {
  public:
    FB_CLASS_NAME(ForceFight)

    std::shared_ptr<BattleEntity> force;

    // every assignment of the count
    fb::Signal<> update_num;

    ForceFight() = default;
    ForceFight(std::shared_ptr<BattleEntity> card, int count) : force(std::move(card)), num_(count) {}

    int get_num() const { return num_; }
    void set_num(int v) {
        num_ = v;
        update_num.emit();
    }

    // The card as a unit or a spell, or null.
    std::shared_ptr<Force> unit() const;
    std::shared_ptr<Spell> spell() const;

    void serialize(fb::Archive& ar) override;

  private:
    int num_ = 0;
};
