// The end of a battle on the battle page: what follows a victory, a defeat
// and an escape request.
#include <algorithm>
#include <cmath>
#include <vector>

#include "data/EnemySetting.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/battle/card_helpers.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/reward.h"
#include "data/map/map_entity.h"
#include "engine/core/format.h"
#include "global/game/game.h"
#include "global/saveGame/save_game_manager.h"
#include "global/tool_manager/tool_manager.h"
#include "music/music_manager.h"
#include "page/fight/fight_page.h"

namespace {

void save_run() {
    if (auto saves = SaveGameManager::instance()) saves->save_game();
}

void play_explore_music() {
    if (auto music = MusicManager::instance()) music->play_explore_bgm();
}

// The run's current battle and its retry snapshot go once the end is applied.
void clear_current_battle(const std::shared_ptr<GameMainData>& run) {
    if (!run) return;
    run->play_fight_scene = nullptr;
    run->fight_retry_snapshot = nullptr;
}

void run_treasure_fight_end(const std::shared_ptr<GameMainData>& run, const std::shared_ptr<FightScene>& f) {
    if (run && run->treasure_trigger) run->treasure_trigger->fight_end(1);
    if (f && f->you_treasure_trigger) f->you_treasure_trigger->fight_end(2);
}

}  // namespace

fb::Task<> FightPage::_handle_fight_end(bool is_victory) {
    auto f = fight();
    auto tools = ToolManager::instance();
    auto game = Game::instance();
    auto run = current_run();
    if (!f || !tools || !game) co_return;
    if (auto music = MusicManager::instance()) music->play_fight_result_sfx(is_victory);

    int hp_lost = tools->calc_fight_hp_lost(f);
    std::string force_text = tools->format_fight_force_losses(f->my_die_id_and_num);
    std::string spell_text = tools->format_fight_spell_losses(f->my_use_spell_id_and_num);
    int badges = 0;
    std::vector<std::shared_ptr<Reward>> rewards;
    if (is_victory) {
        double badge_value = tools->calc_win_badge_num(f);
        badges = std::max(0, static_cast<int>(std::floor(badge_value)));
        if (run)
            if (auto* stored = run->play_fight_reward.get_ptr(f->fight_no)) rewards = *stored;
    }
    bool lord_war = f->is_enemy_hero;
    auto dialog = game->show_fight_result_box(is_victory, badges, badges, force_text, spell_text, hp_lost,
                                              rewards, lord_war);
    bool confirmed = co_await std::move(dialog);

    if (!confirmed) {
        // The dialog has taken the retry's ticket; the rules library rebuilds the battle.
        queue_free();
        tools->retry_fight();
        // The ticket is spent: the save must hold the retry (the rebuilt battle, or the
        // lord war's preparation), not the lost battle's last turn.
        save_run();
        co_return;
    }

    // Both outcomes pay the card experience first: the veterans still
    // standing, then every card deployed or cast.
    tools->grant_veteran_talent_exp(f);
    tools->grant_fight_entity_exp(f);
    auto hero = f->hero;
    if (is_victory) {
        if (hero) hero->set_hp(std::max(0, f->get_my_hp()));
        if (run && run->play_fight_reward.contains(f->fight_no)) {
            tools->obtain_reward(rewards);
            run->play_fight_reward.erase(f->fight_no);
        }
        tools->apply_hero_fight_losses(f);
        if (!lord_war && run && run->play_fight_address) {
            auto address = run->play_fight_address;
            address->del_map.emit(address);
        }
        run_treasure_fight_end(run, f);
        if (run) run->win_badge_num += badges;
        if (hero) hero->add_exp(badges);
    } else {
        if (hero) {
            hero->set_hp(0);
            hero->status = 1;
            tools->relocate_dead_hero_to_barracks(hero);
        }
        tools->apply_hero_fight_losses(f);
    }
    if (lord_war && run) run->complete_lord_war_for_current_round();
    play_explore_music();
    queue_free();
    clear_current_battle(run);
    // The applied result must survive a restart: a save left holding the
    // finished battle would reopen it.
    save_run();
    // A defeat that leaves no living hero ends the run. A missing run-end
    // layout is logged by the screen change and the screen beneath stays.
    if (!is_victory && tools->check_game_over()) game->setScene(Game::END_PAGE);
}

void FightPage::_request_escape() {
    auto f = fight();
    if (f && f->is_enemy_hero) {
        battle_services().show_error_message("领主战争不可逃跑");
        return;
    }
    if (_escape_pending || _fight_end_handled || _is_turn_resolving || _confirm_button_locked) return;
    _escape_pending = true;
    if (!f) {
        _escape_pending = false;
        return;
    }
    fb::spawn(self(), [](FightPage* page) -> fb::Task<> {
        auto f = page->fight();
        auto tools = ToolManager::instance();
        auto game = Game::instance();
        if (!f || !tools || !game) {
            page->_escape_pending = false;
            co_return;
        }
        std::string losses = tools->format_fight_force_losses(tools->collect_fight_escape_force_losses(f));
        std::string spells = tools->format_fight_spell_losses(f->my_use_spell_id_and_num);
        std::string question = fb::fmt("确定要逃跑吗？\n将扣除%s点体力。\n损失兵种：%s\n损失法术：%s",
                                       FIGHT_ESCAPE_EP_COST, losses, spells);
        // The question covers the page: nothing beneath it acts until it is answered.
        auto ask = game->ask_yes_no(question, true);
        bool agreed = co_await std::move(ask);
        if (!agreed || page->_fight_end_handled) {
            page->_escape_pending = false;
            co_return;
        }
        page->_fight_end_handled = true;
        page->_is_turn_resolving = false;
        game->skip_fight_anim = false;
        page->_confirm_button_locked = false;
        page->_update_battle_phase_ui(false);

        auto run = current_run();
        if (run) run->set_ep(std::max(0, run->get_ep() - FIGHT_ESCAPE_EP_COST));
        tools->apply_hero_fight_escape_losses(f);
        if (f->hero) f->hero->set_hp(std::max(0, f->get_my_hp()));
        run_treasure_fight_end(run, f);
        play_explore_music();
        page->queue_free();
        clear_current_battle(run);
        save_run();
    }(this));
}
