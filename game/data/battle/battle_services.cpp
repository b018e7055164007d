/*
 * Connects battle code to the running game through replaceable callbacks, so that battle code
 * needs no direct calls to the game, store, music or animation singletons. reset installs the
 * default callbacks, and battle_services hands out the one shared set. The defaults look up their
 * singleton at call time and check it for null, so they can be installed before those objects
 * exist.
 */
#include "data/battle/card_helpers.h"
#include "global/animations/animations.h"

#include "data/game_main_data/run_links.h"
#include "global/game/game.h"
#include "global/game/store_services.h"
#include "global/tool_manager/tool_manager.h"
#include "music/music_manager.h"

void BattleServices::reset() {
    run = [] { return run_links::current_run(); };
    skip_fight_anim = [] {
        auto g = Game::instance();
        return g && g->skip_fight_anim;
    };
    treasure_tip_open = [] {
        auto g = Game::instance();
        // Without a game the tips count as open, whereas skip_fight_anim falls back to false.
        return !g || g->treasure_trigger_tip_open;
    };
    show_error_message = [](const std::string& m) {
        if (auto g = Game::instance()) g->show_error_message(m);
    };
    show_treasure_tip = [](const std::string& n, const std::string& t) {
        if (auto g = Game::instance()) g->show_treasure_trigger_tip(n, t);
    };
    unlock_achievement = [](const std::string& a) {
        if (auto s = StoreServices::instance()) s->unlock_achievement(a);
    };
    talent_extra_win_badge = [] {
        auto tools = ToolManager::instance();
        return tools ? tools->get_talent_extra_win_badge() : 0;
    };
    play_upgrade_sound = [] {
        if (auto m = MusicManager::instance()) m->play_upgrade_sfx();
    };
    open_fight_page = [] {
        if (auto g = Game::instance()) g->open_on_top(ToolManager::FIGHT_PAGE);
    };
    run_animation = [](const std::shared_ptr<fb::Node>& box, const std::string& name, fb::Vector2 position,
                       double scale, double duration) {
        auto t = Animations::shared_template();
        if (!t) return;
        Animations::Options o;
        // A null box is left out of the options instead of being passed as an empty value.
        if (box) o.set("box", fb::Variant(box));
        o.set("position", position);
        o.set("scale", scale);
        o.set("ani_name", name);
        o.set("duration", duration);
        t->run_animation(o);
    };
    yuan_cheng_play = [](const std::shared_ptr<fb::Node>& box, fb::Vector2 from, fb::Vector2 to, double scale,
                         double speed) {
        auto t = Animations::shared_template();
        if (!t) return;
        Animations::Options o;
        if (box) o.set("box", fb::Variant(box));
        o.set("position", from);
        o.set("end_position", to);
        o.set("scale", scale);
        o.set("speed", speed);
        t->yuan_cheng_play(o);
    };
    play_explore_bgm = [] {
        if (auto m = MusicManager::instance()) m->play_explore_bgm();
    };
    open_lord_war_page = [] {
        auto g = Game::instance();
        if (!g) return;
        // The page is told it is a fight only if it opened; a null result is ignored.
        if (auto page = g->open_on_top(ToolManager::ENEMY_HERO_FIGHT_PAGE)) page->set_property("fight", true);
    };
}

BattleServices& battle_services() {
    // Built on the first call, with the defaults already in place. Callers get a reference to the
    // same object, so a replaced callback stays in force for everyone until reset runs.
    static BattleServices s = [] {
        BattleServices b;
        b.reset();
        return b;
    }();
    return s;
}
