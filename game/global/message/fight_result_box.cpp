/*
 * Fills the battle result dialog from its public values and turns a button press into one
 * result_closed signal. _ready reads the values once, so they must be set beforehand, and
 * fill_rewards() builds the reward rows. confirm() closes at once with true, while retry() starts
 * a coroutine that waits for the ticket payment and closes with false only if it was paid. Both
 * paths check answered_ and paying_ first and end in close_with().
 */
#include "global/message/fight_result_box.h"

#include "data/game_main_data/reward.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "global/game/game.h"
#include "global/tool_manager/tool_manager.h"

FB_REGISTER_NODE(FightResultBox);

namespace {

const fb::Color NEUTRAL_GREY{0.42f, 0.38f, 0.36f, 1.0f};
const fb::Color WARNING_ROSE{0.75f, 0.32f, 0.42f, 1.0f};
const fb::Color WARNING_OUTLINE{0.4f, 0.1f, 0.15f, 1.0f};
const fb::Color TREASURE_GOLD{0.95f, 0.72f, 0.28f, 1.0f};
const fb::Color AMOUNT_BLUE{0.45f, 0.78f, 0.95f, 1.0f};
const fb::Color REWARD_NAME_GREY{0.3f, 0.3f, 0.3f, 1.0f};

struct HeaderLook {
    fb::Color bg, border, outline;
};
const HeaderLook VICTORY_LOOK{
    {0.282353f, 0.760784f, 0.490196f, 1.0f}, {0.1f, 0.45f, 0.28f, 1.0f}, {0.1f, 0.35f, 0.2f, 1.0f}};
const HeaderLook DEFEAT_LOOK{
    {0.85f, 0.25f, 0.35f, 1.0f}, {0.5f, 0.1f, 0.18f, 1.0f}, {0.4f, 0.1f, 0.12f, 1.0f}};

// Marks a value that stands for no loss. The outline width is overridden with 0 so that an outline
// from the layout does not stay around the grey text.
void set_neutral(fb::Label& label) {
    label.set_font_color(NEUTRAL_GREY);
    label.add_theme_constant_override("outline_size", 0);
}

void set_loss_text(const std::shared_ptr<fb::Label>& label, const std::string& text) {
    if (!label) return;
    label->set_text(text);
    // This literal has to equal the header's default for the two loss texts. Any other string, an
    // empty one included, counts as a loss and gets the rose colour.
    if (text == "无") {
        set_neutral(*label);
    } else {
        label->set_font_color(WARNING_ROSE);
        label->set_outline(2, WARNING_OUTLINE);
    }
}

}  // namespace

void FightResultBox::_ready() {
    const char* who = "FightResultBox";
    if (auto header = fb::bind_node<fb::Panel>(*this, "Panel/Header", who)) {
        const HeaderLook& look = is_victory ? VICTORY_LOOK : DEFEAT_LOOK;
        // A style box made for this dialog alone, so colouring the header for a victory or defeat
        // does not alter a style that other panels use.
        auto box = std::make_shared<fb::StyleBoxFlat>();
        box->bg_color = look.bg;
        box->border_color = look.border;
        box->set_border_width_all(3);
        box->set_corner_radius_all(16);
        header->add_theme_stylebox_override("panel", box);
        if (auto title = fb::bind_node<fb::Label>(*this, "Panel/Header/Title", who)) {
            title->set_text(is_victory ? "战斗胜利" : "战斗失败");
            title->set_outline(3, look.outline);
        }
    }
    if (auto exp = fb::bind_node<fb::Label>(*this, "Panel/Rows/Exp/Value", who))
        exp->set_text(fb::fmt("+%s", exp_gained));
    if (auto badge = fb::bind_node<fb::Label>(*this, "Panel/Rows/Badge/Value", who))
        badge->set_text(fb::fmt("+%s", win_badge_gained));
    set_loss_text(fb::bind_node<fb::Label>(*this, "Panel/Rows/ForceLoss/Value", who), force_loss_text);
    set_loss_text(fb::bind_node<fb::Label>(*this, "Panel/Rows/SpellLoss/Value", who), spell_loss_text);
    if (auto hp = fb::bind_node<fb::Label>(*this, "Panel/Rows/HpLost/Value", who)) {
        hp->set_text(fb::fmt("%s", hp_lost));
        if (hp_lost <= 0) set_neutral(*hp);
    }
    fill_rewards();

    if (auto confirm_button = fb::bind_node<fb::Button>(*this, "Panel/Buttons/Confirm", who))
        confirm_button->pressed.connect(this, [this] { confirm(); });
    if (auto retry_button = fb::bind_node<fb::Button>(*this, "Panel/Buttons/Retry", who)) {
        if (requires_ad_ticket) retry_button->set_text(LORD_WAR_RETRY_TEXT);
        retry_button->pressed.connect(this, [this] { retry(); });
    }
}

void FightResultBox::fill_rewards() {
    auto section = fb::bind_node<fb::CanvasItem>(*this, "Panel/Rewards", "FightResultBox");
    if (!section) return;
    // A defeat hides the whole section even if reward_arr was filled, and so does a victory
    // without rewards.
    bool shown = is_victory && !reward_arr.empty();
    section->set_visible(shown);
    if (!shown) return;
    auto list = fb::bind_node<fb::Node>(*this, "Panel/Rewards/List", "FightResultBox");
    if (!list) return;
    // Rows already in the list go first, so that only the rewards added below are shown.
    list->remove_all_children();
    auto tools = ToolManager::instance();
    if (!tools) return;
    for (const auto& reward : reward_arr) {
        if (!reward) continue;
        auto info = tools->get_reward_display_info(reward);
        bool treasure = info.get("is_treasure").to_bool();
        int amount = static_cast<int>(info.get("amount").to_int());
        // A treasure is listed whatever its amount, because its row shows the name in place of a
        // number. Any other reward at 0 or below is left out instead of reading "+0".
        if (!treasure && amount <= 0) continue;
        std::string name = info.get("name").to_string();
        std::string icon_path = info.get("icon_path").to_string();

        auto row = std::make_shared<fb::HBoxContainer>();
        row->set_separation(10);
        auto icon = std::make_shared<fb::TextureRect>();
        icon->set_name("Icon");
        // The picture is fitted into the 36 x 36 box, whatever its own size.
        icon->expand = true;
        icon->set_custom_minimum_size({36, 36});
        icon->set_size({36, 36});
        icon->stretch_mode = fb::StretchMode::KeepAspectCentered;
        // Without a usable picture the icon stays empty but keeps its 36 x 36 minimum size, so the
        // caption lines up with those of the other rows.
        if (!icon_path.empty() && fb::textures::exists(icon_path)) icon->set_texture_path(icon_path);
        row->add_child(icon);
        auto caption = std::make_shared<fb::Label>();
        caption->set_name("Name");
        caption->set_text(treasure ? "宝物" : name);
        caption->set_font_size(24);
        caption->set_font_color(REWARD_NAME_GREY);
        row->add_child(caption);
        auto value = std::make_shared<fb::Label>();
        value->set_name("Value");
        value->set_font_size(26);
        if (treasure) {
            value->set_text(name);
            value->set_font_color(TREASURE_GOLD);
        } else {
            value->set_text(fb::fmt("+%s", amount));
            value->set_font_color(AMOUNT_BLUE);
        }
        value->set_outline(2, fb::Color{0.15f, 0.15f, 0.2f, 1.0f});
        row->add_child(value);
        list->add_child(row);
    }
}

void FightResultBox::confirm() {
    // paying_ matters here as much as answered_: confirming during a payment would close the
    // dialog with true while the ticket is still being taken for a retry.
    if (answered_ || paying_) return;
    close_with(true);
}

void FightResultBox::retry() {
    if (answered_ || paying_) return;
    fb::spawn(self<FightResultBox>(), retry_async());
}

fb::Task<> FightResultBox::retry_async() {
    auto game = Game::instance();
    if (!game) co_return;
    // Set before the await, so that confirm() and retry() turn away calls while the coroutine is
    // suspended. Disabling the buttons does not cover this alone, since both methods are public.
    paying_ = true;
    set_buttons_disabled(true);
    auto payment = game->try_consume_ad_ticket_for_action();
    bool paid = co_await std::move(payment);
    // Cleared for either outcome. Left set after a refusal, it would make both buttons do nothing
    // even once they are enabled again.
    paying_ = false;
    if (!paid) {
        set_buttons_disabled(false);
        co_return;
    }
    close_with(false);
}

void FightResultBox::close_with(bool confirmed) {
    if (answered_) return;
    // Set before the signal goes out, so a listener that calls confirm() or retry() in response
    // cannot cause a second answer.
    answered_ = true;
    set_buttons_disabled(true);
    // A listener may let go of its reference to the dialog during the emit; this one keeps the
    // object alive until queue_free() has been called.
    auto keep = self();
    result_closed.emit(confirmed);
    queue_free();
}

void FightResultBox::set_buttons_disabled(bool disabled) {
    for (const char* path : {"Panel/Buttons/Confirm", "Panel/Buttons/Retry"})
        if (auto b = get_node_as<fb::Button>(path)) b->set_disabled(disabled);
}
