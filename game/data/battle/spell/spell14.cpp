/*
 * Puts a freshly built token unit on the caster's board. The cast builds the token first, then
 * either hands it to the general summon when the chosen slot is taken or places it straight into
 * that cell. The token's stats come from two level tables, which the card text reads as well.
 */
#include "data/battle/spell/spell14.h"

#include "data/battle/card_effects.h"
#include "data/battle/force.h"
#include "data/fight_scene/fight_scene.h"
#include "data/fight_scene/force_fight.h"
#include "engine/core/format.h"
#include "global/ItemManager/card_factory.h"

FB_REGISTER_RECORD(Spell14);
FB_REGISTER_SPELL(Spell14, "SP1014");

Spell14::Spell14() {
    id = "SP1014";
    name = "镜像";
    costs = 2;
    objective = 0;
    desc = "在释放格上生成一个0/60的衍生物，如果释放格存在其他兵种，则随机放置";
    buff_ack_num = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    buff_hp_num = {0, 60, 70, 80, 95, 110, 135, 150, 170, 190, 210};
}

std::string Spell14::desc_at(int lv) const {
    return fb::fmt("在释放格上生成一个%s/%s的衍生物，如果释放格存在其他兵种，则随机放置",
                   level_table_value(buff_ack_num, lv), level_table_value(buff_hp_num, lv));
}

std::string Spell14::get_desc() {
    return desc_at(level);
}

std::string Spell14::get_next_desc() {
    return desc_at(next_text_level(level));
}

fb::Task<> Spell14::use_spll(int index, int, bool is_my) {
    auto self_spell = self<Spell14>();
    auto fight = current_fight();
    if (!fight) co_return;
    // The board follows from is_my alone; the side argument is left unnamed.
    const int token_side = board_side(is_my);
    auto token = make_token();
    // The slot is tested before the cell is used, so a unit already standing there is left in
    // place and the token goes elsewhere.
    if (unit_on(*fight, token_side, index)) {
        auto summoning = summon_unit_async(token, token_side);
        co_await std::move(summoning);
        co_return;
    }
    auto cell = fight->cell(token_side, index);
    // With no such cell the cast ends and the token is dropped.
    if (!cell) co_return;
    // A cell takes a ForceFight and not a bare Force, so the token is wrapped as a stack of one.
    auto stack = std::make_shared<ForceFight>(token, 1);
    auto entering = cell->add_force_fight(stack, token_side);
    co_await std::move(entering);
}

bool Spell14::meet_requirements(int side) {
    auto fight = current_fight();
    // Eight units on the laying side still pass, nine do not.
    return fight && unit_count(*fight, side) < 9;
}

std::shared_ptr<Force> Spell14::make_token() const {
    auto token = std::make_shared<Force>();
    token->derivatives_flag = true;
    token->level = level;
    const int a = level_table_value(buff_ack_num, level);
    const int h = level_table_value(buff_hp_num, level);
    // Current and base values are set together so the token starts at full health: level 1 gives 0
    // attack and 60 for hp, max_hp and base_hp.
    token->set_ack(a);
    token->base_ack = a;
    token->set_hp(h);
    token->max_hp = h;
    token->base_hp = h;
    token->name = TOKEN_NAME;
    token->desc = TOKEN_NAME;
    // A std::string is needed here because two const char pointers cannot be joined with +.
    const std::string dir = TOKEN_IMG_DIR;
    token->head_img = dir + TOKEN_NAME + ".jpg";
    token->back_img = dir + TOKEN_NAME + ".jpg";
    token->ack_img = dir + "atk.png";
    token->idel_img = dir + "idel.png";
    return token;
}
