// The end of a battle on the battle page: what follows a victory, a defeat
// and an escape request.
#include "data/battle/card_helpers.h"
#include "data/fight_scene/fight_scene.h"
#include "page/fight/fight_page.h"

fb::Task<> FightPage::_handle_fight_end(bool /*is_victory*/) {
    // the result dialog and its application come here
    co_return;
}

void FightPage::_request_escape() {
    auto f = fight();
    if (f && f->is_enemy_hero) {
        battle_services().show_error_message("领主战争不可逃跑");
        return;
    }
}
