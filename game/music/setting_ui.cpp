/*
 * Runs the settings page: volume sliders, two switches, links to other pages, the return button
 * and gift codes. The switches write to Game at once, but only the treasure tip is saved right
 * away; the turn switch belongs to the run and waits for its next save. A gift code is sent to the
 * store, and the answer comes back later through a signal as JSON, which is checked entry by entry
 * before a bonus is granted.
 */
#include "music/setting_ui.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/layout/layout.h"
#include "global/backdrop_close.h"
#include "global/game/game.h"
#include "global/game/store_services.h"
#include "global/saveGame/save_game_manager.h"
#include "global/tool_manager/tool_manager.h"
#include "music/volume_slider.h"

FB_REGISTER_NODE(SettingUi);

namespace {

constexpr const char* MUSIC_SLIDER = "Panel/MusicSlider";
constexpr const char* SFX_SLIDER = "Panel/SfxSlider";
constexpr const char* ADD_LAW_BUTTON = "Panel/addLawButton";
constexpr const char* TREASURE_TIP_BUTTON = "Panel/treasureTriggerTipButton";

// A whole number read from a JSON value: a number (cut toward zero) or a
// text that is one; nothing for anything else.
std::optional<long long> whole_number(const fb::Json& v) {
    // Integers are taken directly, since a double cannot hold very large ones exactly.
    if (v.is_number_integer()) return v.get<long long>();
    // Fractions are cut toward zero, so 2.9 gives 2 and -0.5 gives 0. The clamp is needed because
    // converting a double outside the integer's range is undefined.
    if (v.is_number()) return fb::clamp_to_int64(std::trunc(v.get<double>()));
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s.empty()) return std::nullopt;
        char* end = nullptr;
        const double d = std::strtod(s.c_str(), &end);
        // The number must reach the end of the text: "12" gives 12 and "1e3" gives 1000, but
        // "12abc" gives nothing. Infinity and NaN are refused as well.
        if (end != s.c_str() + s.size() || !std::isfinite(d)) return std::nullopt;
        return fb::clamp_to_int64(std::trunc(d));
    }
    return std::nullopt;
}

// An amount read from a JSON value: a number, or a text that is one.
std::optional<double> amount_of(const fb::Json& v) {
    // Unlike whole_number this keeps fractions: 1.5 stays 1.5.
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        char* end = nullptr;
        const double d = std::strtod(s.c_str(), &end);
        // An empty text needs its own test, because strtod stops at its start, which is also its
        // end, and would pass as zero.
        if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(d)) return std::nullopt;
        return d;
    }
    return std::nullopt;
}

// A JSON value as the toast prints it: texts as they are, numbers as the game prints them.
std::string text_of(const fb::Json& v) {
    // Texts are taken out directly because dump would put them in quotes.
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return fb::fmt("%s", v.get<long long>());
    if (v.is_number()) return fb::fmt("%s", v.get<double>());
    if (v.is_null()) return "";
    return v.dump();
}

}  // namespace

void SettingUi::_ready() {
    const char* who = "SettingUi";
    if (auto s = fb::bind_node<VolumeSlider>(*this, MUSIC_SLIDER, who)) s->set_bus("BGM");
    if (auto s = fb::bind_node<VolumeSlider>(*this, SFX_SLIDER, who)) s->set_bus("SFX");

    auto game = Game::instance();
    // The run is null when no game is in progress, for instance when the page is opened from the
    // title.
    auto run = game ? game->game_main_data : nullptr;
    if (auto b = fb::bind_node<fb::BaseButton>(*this, ADD_LAW_BUTTON, who)) {
        b->toggle_mode = true;
        // The stored state is shown without a signal and before the handler is connected, so
        // opening the page does not count as a change.
        b->set_pressed_no_signal(run && run->auto_next_turn);
        // The switch is stored in the run, so without one there is nowhere to keep it.
        b->set_disabled(!run);
        b->toggled.connect(this, [this](bool on) { _on_add_law_toggled(on); });
    }
    if (auto b = fb::bind_node<fb::BaseButton>(*this, TREASURE_TIP_BUTTON, who)) {
        b->toggle_mode = true;
        b->set_pressed_no_signal(game && game->treasure_trigger_tip_open);
        b->toggled.connect(this, [this](bool on) { _on_treasure_tip_toggled(on); });
    }
    if (auto b = fb::bind_node<fb::BaseButton>(*this, "Panel/GuideButton", who))
        b->pressed.connect(this, [this] { _on_guide_pressed(); });
    if (auto b = fb::bind_node<fb::BaseButton>(*this, "Panel/CompendiumButton", who))
        b->pressed.connect(this, [this] { _on_compendium_pressed(); });
    if (auto b = fb::bind_node<fb::BaseButton>(*this, "Panel/ReturnButton", who))
        b->pressed.connect(this, [this] { _on_return_pressed(); });
    if (auto b = fb::bind_node<fb::BaseButton>(*this, "Panel/GiftButton", who))
        b->pressed.connect(this, [this] { _on_gift_pressed(); });
    if (auto field = fb::bind_node<fb::LineEdit>(*this, "Panel/GiftCode", who)) {
        field->set_text("");
        // The code follows each edit of the field, so the gift button sends what was typed last
        // without reading the field.
        field->text_changed.connect(this, [this](const std::string& t) { gift_bag_code = t; });
    }
    close_on_backdrop_press(*this, who, [this] { close(); });
    // Answers that arrive after the page has closed are not handled.
    if (auto store = StoreServices::instance())
        store->gift_result.connect(this, [this](int code, std::string msg) { _on_gift_result(code, msg); });
}

std::shared_ptr<VolumeSlider> SettingUi::music_slider() const {
    return get_node_as<VolumeSlider>(MUSIC_SLIDER);
}

std::shared_ptr<VolumeSlider> SettingUi::sfx_slider() const {
    return get_node_as<VolumeSlider>(SFX_SLIDER);
}

void SettingUi::_on_add_law_toggled(bool on) {
    auto game = Game::instance();
    // The run save takes the value at its next save.
    if (game && game->game_main_data) game->game_main_data->auto_next_turn = on;
}

void SettingUi::_on_treasure_tip_toggled(bool on) {
    auto game = Game::instance();
    if (!game) return;
    game->treasure_trigger_tip_open = on;
    // This setting belongs to the configuration and not to a run, so it is written at once and
    // works without a run.
    if (auto saves = SaveGameManager::instance()) saves->save_config();
}

void SettingUi::_on_guide_pressed() {
    if (auto game = Game::instance()) game->open_on_top(Game::BEGINNER_GUIDE);
}

void SettingUi::_on_compendium_pressed() {
    if (auto game = Game::instance()) game->open_on_top(COMPENDIUM_PAGE);
}

void SettingUi::_on_return_pressed() {
    auto game = Game::instance();
    auto saves = SaveGameManager::instance();
    if (!game || !saves) return;
    // The save comes before game_re_statr_two so that the run's current state is on disk before
    // that call. Without a run there is nothing to write.
    if (game->game_main_data) saves->save_game();
    saves->game_re_statr_two();
}

void SettingUi::_on_gift_pressed() {
    // A gift grants run bonuses only: without a run the code is not sent, so
    // a one-time code is kept for a run.
    auto game = Game::instance();
    if (!game || !game->game_main_data) {
        if (game) game->show_error_message(NO_RUN_GIFT_TEXT);
        return;
    }
    if (auto store = StoreServices::instance()) store->redeem_gift_code(gift_bag_code);
}

// The signal's own code is ignored; the "error" field inside the message decides. For an answer
// with error 0 and an entry whose number is "3", the amount is 3.0, the bonus is granted with a
// count of 1, and the toast lists the name followed by X 3.
void SettingUi::_on_gift_result(int /*code*/, const std::string& message) {
    auto parsed = fb::parse_json(message);
    // An answer that is not a JSON object with an "error" field is dropped without a toast.
    if (!parsed || !parsed->is_object() || !parsed->contains("error")) return;
    const fb::Json& answer = *parsed;
    auto game = Game::instance();
    if (!game) return;
    const auto error = whole_number(answer["error"]);
    // The text "0" counts as success just like the number. An error value that cannot be read as a
    // number is treated as a failure, so nothing is granted on an unclear answer.
    if (!error || *error != 0) {
        const auto text = answer.contains("message") ? text_of(answer["message"]) : std::string();
        if (!text.empty()) game->show_error_message(text);
        return;
    }
    auto tools = ToolManager::instance();
    std::string lines;
    if (answer.contains("content_obj") && answer["content_obj"].is_array()) {
        for (const auto& entry : answer["content_obj"]) {
            if (!entry.is_object()) continue;
            const std::string name = entry.contains("name") ? text_of(entry["name"]) : std::string();
            // A missing number becomes a JSON null, which amount_of turns into nothing, so the
            // entry is logged and skipped while the others go on.
            const fb::Json number = entry.contains("number") ? entry["number"] : fb::Json();
            const auto amount = amount_of(number);
            // The total is checked with the same count of 1 that buffUpdate gets below, so the
            // check matches what would be granted.
            if (!amount || !ToolManager::named_bonus_total(*amount, 1)) {
                fb::log::warning(fb::fmt("礼包奖励数量无效: %s", name));
                continue;
            }
            // Only what is granted is listed: a bonus of another name, or
            // any bonus without a run, grants nothing.
            if (!tools || !game->game_main_data || !ToolManager::is_named_bonus(name)) continue;
            // A new map for each entry means that a name appearing twice is granted twice and
            // listed twice; in one shared map the later amount would replace the earlier one.
            fb::OrderedMap<std::string, double> bonus;
            bonus.set(name, *amount);
            tools->buffUpdate(bonus, 1);
            lines += fb::fmt("%s X %s\n", name, text_of(number));
        }
    }
    game->show_error_message("获得：" + lines);
}

void SettingUi::close() {
    // The return of a second close request, for example from the backdrop, must not queue the page
    // again.
    if (is_alive()) queue_free();
}
