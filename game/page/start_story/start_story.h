#pragma once

#include <memory>
#include <string>

#include "engine/ui/all.h"

namespace fb {
class SceneTreeTimer;
}  // namespace fb

// The opening story of every new run: the prologue scrolls up from the
// middle of the screen at `scroll_speed` units a second; when it has left the
// top edge, or at the skip button, the home-base screen replaces the page,
// once.
class StartStory : public fb::Control {
  public:
    FB_CLASS_NAME(StartStory)
    static constexpr const char* LAYOUT = "page/start_story/canvas_layer";
    static constexpr const char* HOME_BASE_SCREEN = "page/main_land/main_land";
    static constexpr double DEFAULT_SCROLL_SPEED = 32.0;
    static const char* const STORY_TEXT;

    StartStory();

    double scroll_speed = DEFAULT_SCROLL_SPEED;
    std::string story_text = STORY_TEXT;
    double text_offset = 0.0;
    bool _entered = false;

    // Goes on to the home base; only the first call acts.
    void enter_run();
    void press_skip();

    std::shared_ptr<fb::Label> story_label() const { return label_; }
    std::shared_ptr<fb::Button> skip_button() const { return skip_; }
    // The label's height as laid out (its wrapped text).
    float text_height() const;

    void _ready() override;
    bool set_prop(const std::string& key, const fb::Variant& value) override;
    bool get_prop(const std::string& key, fb::Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;

  private:
    void place_label();
    void schedule_step();
    void step_text();

    std::shared_ptr<fb::Label> label_;
    std::shared_ptr<fb::Button> skip_;
    std::shared_ptr<fb::SceneTreeTimer> step_timer_;
    double last_step_time_ = 0.0;
};
