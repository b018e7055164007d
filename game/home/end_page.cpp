#include "home/end_page.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "global/game/game.h"
#include "global/saveGame/save_game_manager.h"
#include "global/tool_manager/tool_manager.h"
#include "music/music_manager.h"

FB_REGISTER_NODE(EndPage);

namespace {

constexpr const char* FIGHT_LINE = "Panel/Lines/FightLine";
constexpr const char* HERO_LINE = "Panel/Lines/HeroLine";
constexpr const char* ENTITY_LINE = "Panel/Lines/EntityLine";
constexpr const char* TREASURE_LINE = "Panel/Lines/TreasureLine";
constexpr const char* SCORE_LINE = "Panel/Lines/ScoreLine";
constexpr const char* TALENT_LINE = "Panel/Lines/TalentLine";
constexpr const char* TOTAL_LINE = "Panel/Lines/TotalLine";
constexpr const char* AD_ROW = "Panel/AdRow";
constexpr const char* AD_HINT = "Panel/AdRow/Hint";
constexpr const char* VIDEO_BUTTON = "Panel/AdRow/VideoButton";
constexpr const char* BACK_BUTTON = "Panel/BackButton";

// Every number of the lines shows its whole part, cut toward zero.
long long whole(const fb::OrderedMap<std::string, fb::Variant>& detail, const char* key) {
    const auto* v = detail.get_ptr(key);
    return v ? static_cast<long long>(v->to_int()) : 0;
}

}  // namespace

long long EndPage::bonus_for(double talent_gained) {
    if (!(talent_gained > 0.0)) return 0;
    // A hair above the product, so that 10 × 0.4 cannot land just below 4.
    return fb::clamp_to_int64(std::trunc(talent_gained * TALENT_BONUS_FRACTION + 1e-9));
}

void EndPage::_ready() {
    const char* who = "EndPage";
    if (auto row = fb::bind_node<fb::Control>(*this, AD_ROW, who)) {
        row->gui_input.connect(this, [this](fb::InputEvent& e) {
            if (e.is_press(fb::MouseButton::Left)) _on_ad_bonus_pressed();
        });
    }
    // The video button is optional in a layout.
    if (auto video = get_node_as<fb::BaseButton>(VIDEO_BUTTON))
        video->pressed.connect(this, [this] { _on_ad_bonus_pressed(); });
    if (auto back = fb::bind_node<fb::BaseButton>(*this, BACK_BUTTON, who))
        back->pressed.connect(this, [this] { _on_back_pressed(); });

    if (is_victory()) {
        if (auto music = MusicManager::instance()) {
            music->stop_bgm();
            music->play_clear_sfx();
        }
    }
    fill_lines();
    refresh_hint();
}

void EndPage::fill_lines() {
    if (awarded_) return;
    auto game = Game::instance();
    auto tools = ToolManager::instance();
    if (!game || !game->game_main_data || !tools) return;
    awarded_ = true;
    // The award ends the run: the run save is emptied before the progress
    // save takes the points, and the run leaves memory, so no later save can
    // bring back a run that awards again. A crash between the two writes
    // loses this award instead of repeating it.
    if (auto saves = SaveGameManager::instance()) saves->del_game_file();
    _run_end_detail = tools->award_run_end_talent_points(!is_victory());
    game->game_main_data = nullptr;
    const auto& d = _run_end_detail;
    if (d.empty()) return;

    set_line(FIGHT_LINE,
             fb::fmt("战斗次数（%d）x 10 = %d(分)", whole(d, "fight_count"), whole(d, "fight_score")));
    set_line(HERO_LINE,
             fb::fmt("英雄总等级（%d）x 100 = %d(分)", whole(d, "hero_level_total"), whole(d, "hero_score")));
    set_line(ENTITY_LINE, fb::fmt("兵种法术总等级（%d）x %d = %d(分)", whole(d, "entity_level_total"),
                                  ToolManager::ENTITY_SCORE_FACTOR, whole(d, "entity_score")));
    set_line(TREASURE_LINE, fb::fmt("宝物总等级（%d）x 10 = %d(分)", whole(d, "treasure_level_total"),
                                    whole(d, "treasure_score")));
    set_line(SCORE_LINE, fb::fmt("得分 = %d(分)", whole(d, "total_score")));

    const auto* multiplier = d.get_ptr("difficulty_multiplier");
    // The multipliers are halves, so the percentage is exact; the hair only
    // guards the cut against a product stored a little low.
    const long long percent =
        multiplier ? fb::clamp_to_int64(std::trunc(multiplier->to_real() * 100.0 + 1e-9)) : 0;
    const auto* penalty = d.get_ptr("defeat_penalty_applied");
    if (penalty && penalty->to_bool()) {
        set_line(TALENT_LINE, fb::fmt("获得天赋点（%d）x %d%%(难度) = %d(点)，失败扣除40%%，实际获得 %d(点)",
                                      whole(d, "base_talent_gained"), percent, whole(d, "raw_talent_gained"),
                                      whole(d, "talent_gained")));
    } else {
        set_line(TALENT_LINE, fb::fmt("获得天赋点（%d）x %d%%(难度) = %d(点)", whole(d, "base_talent_gained"),
                                      percent, whole(d, "talent_gained")));
    }
    show_total(whole(d, "total_talent_points"));
}

void EndPage::show_total(long long talent_points) {
    set_line(TOTAL_LINE, fb::fmt("当前天赋点 %d", talent_points));
}

void EndPage::refresh_hint() {
    // Once the bonus is claimed the video button stays greyed: it has nothing left to give.
    if (auto video = get_node_as<fb::BaseButton>(VIDEO_BUTTON)) video->set_disabled(_ad_bonus_claimed);
    auto hint = get_node_as<fb::Label>(AD_HINT);
    if (!hint) return;
    hint->set_visible(!_ad_bonus_claimed);
    if (!_ad_bonus_claimed) hint->set_text(fb::fmt("%d广告券 +40%%天赋点", TALENT_BONUS_TICKET_COST));
}

void EndPage::set_line(const char* path, const std::string& text) {
    if (auto label = fb::bind_node<fb::Label>(*this, path, "EndPage")) label->set_text(text);
}

void EndPage::_on_ad_bonus_pressed() {
    if (_ad_bonus_claimed) return;
    fb::spawn(self<EndPage>(), claim_ad_bonus());
}

fb::Task<> EndPage::claim_ad_bonus() {
    if (_ad_bonus_claimed) co_return;
    auto game = Game::instance();
    if (!game) co_return;
    const bool yes = co_await game->ask_yes_no("是否消耗3张广告券来获得40%额外天赋点");
    if (!yes || _ad_bonus_claimed) co_return;
    const bool paid = co_await game->try_consume_ad_tickets_for_action(TALENT_BONUS_TICKET_COST);
    if (!paid || _ad_bonus_claimed || _run_end_detail.empty()) co_return;

    const auto* gained = _run_end_detail.get_ptr("talent_gained");
    const long long bonus = bonus_for(gained ? gained->to_real() : 0.0);
    if (bonus <= 0) {
        // The tickets stay spent; the bonus stays available.
        game->show_error_message("本局未获得天赋点，无额外奖励");
        co_return;
    }
    _ad_bonus_claimed = true;
    game->talent_points =
        fb::clamp_to_int(static_cast<double>(game->talent_points) + static_cast<double>(bonus));
    if (auto saves = SaveGameManager::instance()) saves->save_game_data();
    show_total(game->talent_points);
    refresh_hint();
    game->show_error_message(fb::fmt("恭喜你额外获得%d天赋点", bonus));
}

void EndPage::_on_back_pressed() {
    if (leaving_) return;
    leaving_ = true;
    if (is_victory()) {
        if (auto music = MusicManager::instance()) {
            music->stop_clear_sfx();
            music->play_explore_bgm();
        }
    }
    if (auto saves = SaveGameManager::instance()) saves->game_re_statr();
}
