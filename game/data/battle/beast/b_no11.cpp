/*
 * A unit that damages the whole opposing side twice over: once on entry and again at each end of
 * the attack phase. Both hooks run the base step first, then apply the same level-based damage.
 */
#include "data/battle/beast/b_no11.h"

#include "data/battle/card_effects.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(BNo11);
FB_REGISTER_UNIT(BNo11, "B1011");

BNo11::BNo11() {
    id = "B1011";
    name = "烈焰灵猴";
    costs = 6;
    desc = "登场、回合结束：对所有敌人造成30点伤害";
    entry.set("野兽", 1);
    entry.set("魔物", 1);
    ack_num = {0, 80, 90, 100, 110, 120, 130, 150, 160, 180, 190};
    hp_num = {0, 90, 100, 110, 120, 130, 150, 160, 180, 190, 210};
    buff_hurt_num = {30, 30, 30, 30, 50, 50, 50, 75, 75, 75, 105};
}

std::string BNo11::desc_at(int lv) const {
    return fb::fmt("攻击 %s，生命 %s，登场、回合结束：对所有敌人造成%s点伤害", level_table_value(ack_num, lv),
                   level_table_value(hp_num, lv), level_table_value(buff_hurt_num, lv));
}

std::string BNo11::get_desc() {
    return desc_at(level);
}

std::string BNo11::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> BNo11::battlecry(int index, int side) {
    // Taken before the first wait and kept in the coroutine, then passed on as the source of the
    // damage.
    auto self_unit = self<BNo11>();
    co_await Force::battlecry(index, side);
    auto fight = current_fight();
    if (!fight) co_return;
    // The side given is the unit's own, so it is flipped before anything is hit. At level 1 the
    // amount is 30.
    const int opposing = other_side(side);
    burn_side(*fight, opposing);
    direct_hit_all(*fight, opposing, level_table_value(buff_hurt_num, level), self_unit);
}

fb::Task<> BNo11::bount_end(int index, int side) {
    auto self_unit = self<BNo11>();
    co_await Force::bount_end(index, side);
    // Read again after the wait, because the fight can end while the base hook is suspended.
    auto fight = current_fight();
    if (!fight) co_return;
    const int opposing = other_side(side);
    burn_side(*fight, opposing);
    direct_hit_all(*fight, opposing, level_table_value(buff_hurt_num, level), self_unit);
}
