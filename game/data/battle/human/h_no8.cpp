/*
 * Gives a unit its level-based stats and text and one counterattack per battle turn, with
 * received_ack comparing the fight's turn number to the stored bount.
 */
#include "data/battle/human/h_no8.h"

#include "data/battle/card_effects.h"
#include "data/fight_scene/fight_scene.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(HNo8);
FB_REGISTER_UNIT(HNo8, "H1008");

HNo8::HNo8() {
    id = "H1008";
    name = "狮鹫骑士";
    costs = 8;
    desc = "反击（受到攻击时反击一次，每回合限一次）";
    entry.set("人类", 1);
    ack_num = {0, 110, 120, 130, 150, 165, 180, 200, 220, 240, 270};
    hp_num = {0, 120, 130, 140, 160, 175, 190, 210, 230, 250, 280};
}

void HNo8::serialize(fb::Archive& ar) {
    Force::serialize(ar);
    // Saved with the unit, so that a reload in mid-turn does not hand back a counter already
    // spent.
    ar.field("bount", bount);
}

std::string HNo8::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，反击（每回合限一次）", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv));
}

std::string HNo8::get_desc() {
    return desc_at(level);
}

std::string HNo8::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> HNo8::received_ack(std::shared_ptr<Force> attacker, int) {
    auto fight = current_fight();
    if (!fight || !attacker || fight->bount == bount) co_return;
    // The turn is marked before the damage goes out, so a hit that leads back into this method in
    // the same turn stops at the check above.
    bount = fight->bount;
    attacker->sub_hp(get_ack());
    co_return;
}
