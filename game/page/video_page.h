#pragma once

#include <memory>
#include <string>

#include "engine/core/task.h"
#include "engine/ui/all.h"

// The rewarded-video dialog: shows the ad tickets held and lets the player
// watch a video for 3 more. It keeps no state of its own.
class VideoPage : public fb::Control {
  public:
    FB_CLASS_NAME(VideoPage)
    static constexpr const char* LAYOUT = "page/video_page";

    static constexpr int TITLE_FONT_SIZE = 36;
    static constexpr int REWARD_FONT_SIZE = 26;
    static constexpr int COUNT_FONT_SIZE = 24;
    static constexpr int DESC_FONT_SIZE = 22;
    static constexpr int HINT_FONT_SIZE = 18;

    static std::shared_ptr<VideoPage> make();

    void _ready() override;

    // The ticket count line, redrawn from the game's tickets.
    void refresh_count();
    // The view button: one video; a completed view pays 3 tickets.
    void _on_view_pressed();
    void close();

  private:
    void style_label(const char* path, int font_size);
    void style_buttons();
};
