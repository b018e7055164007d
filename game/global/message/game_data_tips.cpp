/*
 * Shows a tip that looks after itself: _ready copies the text and position into place and starts a
 * tween that ends by freeing the node. Both values must be set before it runs.
 */
#include "global/message/game_data_tips.h"

#include "engine/layout/layout.h"
#include "engine/scene/tween.h"

FB_REGISTER_NODE(GameDataTips);

std::shared_ptr<GameDataTips> GameDataTips::make() {
    return fb::layout::instantiate_as<GameDataTips>(LAYOUT);
}

void GameDataTips::_ready() {
    set_mouse_filter(fb::MouseFilter::Ignore);
    if (auto label = fb::bind_node<fb::Label>(*this, "Label", "GameDataTips")) {
        label->set_text(text);
        label->set_font_size(TIP_FONT_SIZE);
        label->set_outline(TIP_OUTLINE_SIZE, label->get_theme_color("font_outline_color"));
        label->autowrap_mode = fb::AutowrapMode::WordSmart;
        auto min = label->custom_minimum_size();
        // A wrapping label can shrink to a narrow column, so its minimum width is raised to 420; a
        // larger one from the layout stays.
        if (min.x < TIP_MIN_WIDTH) label->set_custom_minimum_size({TIP_MIN_WIDTH, min.y});
    }
    set_position(tip_position);
    auto tween = create_tween();
    tween->set_parallel(true);
    tween->tween_property(self<fb::Node>(), "position:y", tip_position.y - RISE, FADE_SECONDS);
    tween->tween_property(self<fb::Node>(), "modulate:a", 0.0, FADE_SECONDS);
    // Chained, so the node goes only after the rise and the fade have both finished.
    tween->chain().tween_callback([this] { queue_free(); });
}
