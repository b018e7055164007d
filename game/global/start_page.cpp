/*
 * Puts the splash page on screen and later hands over to the title screen. Once the page is ready,
 * two layout timers drive it: one starts the fade, the other ends the page. A missing layout or
 * second timer leads to the title at once, while a missing fade piece only drops the fade.
 */
#include "global/start_page.h"

#include "engine/core/log.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene_tree.h"
#include "engine/scene/timer.h"
#include "engine/scene/tween.h"
#include "global/game/game.h"

FB_REGISTER_NODE(StartPage);

StartPage::StartPage() : fb::Control("StartPage") {}

void StartPage::open_first_screen(fb::SceneTree& tree) {
    if (fb::layout::exists(LAYOUT)) {
        if (auto page = fb::layout::instantiate(LAYOUT)) {
            tree.set_scene(page);
            return;
        }
    }
    // Reached both when the layout does not exist and when it exists but yields no page.
    fb::log::warning("splash page missing: the title screen shows at once");
    if (auto game = Game::instance()) game->setScene(Game::TITLE_SCREEN);
}

void StartPage::_ready() {
    const char* who = "StartPage";
    content_ = fb::bind_node<fb::CanvasItem>(*this, "Content", who);
    if (auto fade = fb::bind_node<fb::Timer>(*this, "FadeDelay", who))
        fade->timeout.connect(this, [this] { fade_content(); });
    if (auto next = fb::bind_node<fb::Timer>(*this, "SceneDelay", who)) {
        next->timeout.connect(this, [this] { show_title(); });
    } else {
        // Without its delay the splash page would never end.
        show_title();
    }
}

void StartPage::fade_content() {
    if (!content_) return;
    create_tween()->tween_property(content_, "modulate:a", FADE_TARGET, FADE_SECONDS);
}

void StartPage::show_title() {
    // The flag is set before the scene change, so a repeated call cannot request the title again.
    if (title_shown_) return;
    title_shown_ = true;
    if (auto game = Game::instance()) game->setScene(Game::TITLE_SCREEN);
}
