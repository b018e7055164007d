/*
 * Offers a rewarded video and shows the tickets it has earned. _ready styles the labels and
 * buttons, connects the ways to close and draws the count. A press on the view button starts a
 * coroutine that runs apart from the page: it waits for the video, pays through the game and then
 * redraws the count if the page still exists. The tickets live in the game, so closing the page
 * loses nothing.
 */
#include "page/video_page.h"

#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "global/backdrop_close.h"
#include "global/game/game.h"

FB_REGISTER_NODE(VideoPage);

namespace {

const fb::Color OUTLINE = fb::Color::html("#141018");
constexpr int OUTLINE_SIZE = 4;

// One view, paid even when the page was closed meanwhile: the player has
// watched the video either way. The page, when still open, shows the count.
fb::Task<> watch_and_pay(fb::Ref<VideoPage> page) {
    auto game = Game::instance();
    if (!game) co_return;
    // The coroutine is suspended here for as long as the video takes, and the page or the game may
    // go away meanwhile. It therefore holds the page only by a Ref, and looks both up again
    // afterwards.
    const bool watched = co_await game->watch_reward_ad();
    if (!watched) co_return;
    // Paid before the redraw, because refresh_count reads the game's total.
    if (auto g = Game::instance()) g->grant_ad_reward_tickets();
    if (auto p = page.lock()) p->refresh_count();
}

// Each call makes a new box, so the states of a button share no style and one can be changed
// alone.
std::shared_ptr<fb::StyleBoxFlat> frame(const char* bg, const char* border) {
    auto box = std::make_shared<fb::StyleBoxFlat>();
    box->bg_color = fb::Color::html(bg);
    box->border_color = fb::Color::html(border);
    box->set_border_width_all(3);
    box->set_corner_radius_all(12);
    return box;
}

}  // namespace

std::shared_ptr<VideoPage> VideoPage::make() {
    return fb::layout::instantiate_as<VideoPage>(LAYOUT);
}

void VideoPage::_ready() {
    const char* who = "VideoPage";
    style_label("Panel/Title", TITLE_FONT_SIZE);
    style_label("Panel/Reward", REWARD_FONT_SIZE);
    style_label("Panel/Count", COUNT_FONT_SIZE);
    style_label("Panel/Desc", DESC_FONT_SIZE);
    style_label("Panel/Hint", HINT_FONT_SIZE);
    style_buttons();
    // The action needs only a BaseButton, while style_buttons asks for the narrower Button; the
    // press does not depend on the styling.
    if (auto view = fb::bind_node<fb::BaseButton>(*this, "Panel/ViewButton", who))
        view->pressed.connect(this, [this] { _on_view_pressed(); });
    if (auto button = fb::bind_node<fb::BaseButton>(*this, "Panel/CloseButton", who))
        button->pressed.connect(this, [this] { close(); });
    close_on_backdrop_press(*this, who, [this] { close(); });
    // Drawn once here, so the count is right before any video is watched.
    refresh_count();
}

void VideoPage::style_label(const char* path, int font_size) {
    auto label = fb::bind_node<fb::Label>(*this, path, "VideoPage");
    // A label missing from the layout is left out and the rest are still styled.
    if (!label) return;
    label->set_font_size(font_size);
    label->set_outline(OUTLINE_SIZE, OUTLINE);
}

void VideoPage::style_buttons() {
    if (auto close = fb::bind_node<fb::Button>(*this, "Panel/CloseButton", "VideoPage")) {
        // The three frames keep one hue: hover is brighter than normal, pressed is darker.
        close->add_theme_stylebox_override("normal", frame("#2a2f44", "#c9a55c"));
        close->add_theme_stylebox_override("hover", frame("#3a4160", "#f0d080"));
        close->add_theme_stylebox_override("pressed", frame("#1a1e2c", "#8a7040"));
        close->add_theme_font_size_override("font_size", 28);
        close->add_theme_constant_override("outline_size", OUTLINE_SIZE);
        close->add_theme_color_override("font_outline_color", OUTLINE);
    }
    if (auto view = fb::bind_node<fb::Button>(*this, "Panel/ViewButton", "VideoPage")) {
        view->add_theme_stylebox_override("normal", frame("#2f6a4a", "#7fe0a0"));
        view->add_theme_stylebox_override("hover", frame("#3a825a", "#a8f0c0"));
        view->add_theme_stylebox_override("pressed", frame("#22503a", "#5fb080"));
        view->add_theme_constant_override("outline_size", OUTLINE_SIZE);
        view->add_theme_color_override("font_outline_color", OUTLINE);
    }
}

void VideoPage::refresh_count() {
    auto game = Game::instance();
    // Without a game the line reads 0 tickets. The label is looked up at each call, so no pointer
    // to it has to be kept.
    if (auto label = get_node_as<fb::Label>("Panel/Count"))
        label->set_text(fb::fmt("已积攒广告券：%s", game ? game->view_video_num() : 0));
}

void VideoPage::_on_view_pressed() {
    // Not bound to the page: a view finished after the page closed still pays.
    watch_and_pay(self<VideoPage>()).detach();
}

void VideoPage::close() {
    // The close button and the backdrop both lead here, so a second press can arrive when the page
    // is already on its way out.
    if (is_alive()) queue_free();
}
