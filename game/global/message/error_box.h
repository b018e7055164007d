#pragma once

#include <memory>
#include <string>

#include "engine/core/archive.h"
#include "engine/ui/all.h"

// The toast: one line of text over everything. A left press closes it at
// once; otherwise, when its timer fires, it rises and fades out, then closes.
// Toasts shown in a row stack (Game::show_error_message places them).
class ErrorBox : public fb::Control {
  public:
    FB_CLASS_NAME(ErrorBox)
    static constexpr const char* LAYOUT = "global/message/error_box";
    static std::shared_ptr<ErrorBox> make();

    static constexpr float RISE = 50.0f;
    static constexpr double FADE_SECONDS = 1.5;

    std::string err_massage;

    void _ready() override;
    void close();
    bool is_fading() const { return fading_; }
    // Shown and not closing.
    bool is_showing() const { return is_alive() && is_inside_tree() && !is_queued_for_deletion(); }

    // The panel's rectangle on the screen (as laid out in the layout until
    // the toast is shown).
    fb::Rect2 box_rect() const;
    // Moves the panel so that its top is at `y`.
    void set_box_top(float y);

  private:
    void start_fade();

    std::shared_ptr<fb::Control> box_;
    bool fading_ = false;
};
