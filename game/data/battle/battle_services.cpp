#include "data/battle/card_helpers.h"

#include "data/game_main_data/run_links.h"
#include "music/music_manager.h"

void BattleServices::reset() {
    run = [] { return run_links::current_run(); };
    skip_fight_anim = [] { return false; };
    treasure_tip_open = [] { return true; };
    show_error_message = [](const std::string&) {};
    show_treasure_tip = [](const std::string&, const std::string&) {};
    unlock_achievement = [](const std::string&) {};
    play_upgrade_sound = [] {
        if (auto m = MusicManager::instance()) m->play_upgrade_sfx();
    };
    open_fight_page = [] {};
    run_animation = nullptr;
    yuan_cheng_play = nullptr;
    play_explore_bgm = [] {
        if (auto m = MusicManager::instance()) m->play_explore_bgm();
    };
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
