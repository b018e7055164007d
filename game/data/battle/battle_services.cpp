#include "data/battle/card_helpers.h"

void BattleServices::reset() {
    run = [] { return std::shared_ptr<GameMainData>(); };
    skip_fight_anim = [] { return false; };
    treasure_tip_open = [] { return true; };
    show_error_message = [](const std::string&) {};
    show_treasure_tip = [](const std::string&, const std::string&) {};
    unlock_achievement = [](const std::string&) {};
    play_upgrade_sound = [] {};
    open_fight_page = [] {};
    play_explore_bgm = [] {};
    open_lord_war_page = [] {};
}

BattleServices& battle_services() {
    static BattleServices s = [] {
        BattleServices b;
        b.reset();
        return b;
    }();
    return s;
}
