/*
 * Overrides add_hp so that the hp a heal really gained is measured and then passed to a random
 * other unit on the same side.
 */
#include "data/battle/neutral/n_no4.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(NNo4);
FB_REGISTER_UNIT(NNo4, "N1004");

NNo4::NNo4() {
    id = "N1004";
    name = "战鼓";
    costs = 3;
    desc = "无法攻击，受到治疗时，随机治疗一个友方";
    entry.set("无法攻击", 1);
    ack_num = {0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    hp_num = {0, 90, 100, 110, 120, 130, 150, 170, 190, 210, 230};
}

std::string NNo4::desc_at(int lv) const {
    // Attack is left out of this text, with the cannot-attack note in its place.
    return fb::fmt("生命 %s，无法攻击，受到治疗时，随机治疗一个友方", level_table_value(hp_num, lv));
}

std::string NNo4::get_desc() {
    return desc_at(level);
}

std::string NNo4::get_next_desc() {
    return desc_at(next_text_level(level));
}

void NNo4::add_hp(int change) {
    // Read before heal_that_counts, which makes the hp change. A heal of 50 that lifts hp from 100
    // to 120 passes on 20.
    const int before = get_hp();
    if (!heal_that_counts(*this, change)) return;
    const int gain = get_hp() - before;
    auto fight = current_fight();
    if (gain <= 0 || !fight) return;
    const auto me = board_slot_of(*fight, *this);
    if (!me) return;
    auto ally = pick_unit(other_units(*fight, me.side, *this));
    if (!ally) return;
    // Goes through the ally's own add_hp, so an ally with a heal reaction can react in turn.
    run_reaction([ally, gain] { ally.unit->add_hp(gain); });
}
