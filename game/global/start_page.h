#pragma once

#include <memory>
#include <string>

#include "engine/ui/all.h"

namespace fb {
class SceneTree;
class Timer;
}  // namespace fb

// The splash page shown once at launch: when its first delay ends the
// content fades out, when its second delay ends the title screen replaces
// it. Both delays are timers of the layout.
class StartPage : public fb::Control {
  public:
    FB_CLASS_NAME(StartPage)
    static constexpr const char* LAYOUT = "global/start_page";
    // The fade runs toward -1, so the content is clear halfway through.
    static constexpr double FADE_SECONDS = 1.8;
    static constexpr double FADE_TARGET = -1.0;

    StartPage();

    // The first screen of the game: the splash page, or the title screen
    // when the splash layout is missing.
    static void open_first_screen(fb::SceneTree& tree);

    std::shared_ptr<fb::CanvasItem> content() const { return content_; }

    void _ready() override;

  private:
    void fade_content();
    void show_title();

    std::shared_ptr<fb::CanvasItem> content_;
    bool title_shown_ = false;
};
