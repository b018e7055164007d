/*
 * Runs the placeholder video: _process counts the time down and redraws, and the end is reported
 * through the callback given at construction. Time running out and the close button both pass
 * through finish, which reports at once; removal from outside is caught in _exit_tree, which
 * reports later. All of them share the ended_ flag, and whichever sets it first makes the only
 * report.
 */
#include "platform/ads/rewarded_video_overlay.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/scene/scene_tree.h"
#include "platform/ads/rewarded_video_service.h"

namespace fb::platform {

// A negative duration counts as zero, and such a video ends at the first processed frame. left_ is
// initialised from duration_, so duration_ must stay declared before it.
RewardedVideoOverlay::RewardedVideoOverlay(double duration_seconds, Reporter report)
    : Control("RewardedVideoOverlay"),
      duration_(duration_seconds < 0.0 ? 0.0 : duration_seconds),
      left_(duration_),
      report_(std::move(report)) {}

std::string RewardedVideoOverlay::countdown_text() const {
    // Rounded up, so 29.2 s left reads 30 and 0 appears only when the time is up. The redraw in
    // _process comes before left_ is reset, hence the guard against negative values.
    return fmt("%s 秒", static_cast<int>(std::ceil(left_ > 0.0 ? left_ : 0.0)));
}

void RewardedVideoOverlay::_ready() {
    set_process(true);
    build_view();
    refresh_view();
}

void RewardedVideoOverlay::_process(double delta) {
    if (ended_) return;
    left_ -= delta;
    refresh_view();
    if (left_ <= 0.0) {
        left_ = 0.0;
        // finish comes before queue_free, so _exit_tree later finds ended_ set and does not report
        // again.
        finish();
        queue_free();
    }
}

void RewardedVideoOverlay::close() {
    if (ended_) return;
    finish();
    queue_free();
}

void RewardedVideoOverlay::finish() {
    if (ended_) return;
    // Set before the report, so a callback that calls close() gets no second end.
    ended_ = true;
    set_process(false);
    if (report_) report_(ad_status::kEnded);
}

void RewardedVideoOverlay::_exit_tree() {
    if (ended_) return;
    // Freed from outside (a screen change): the video still ends, one frame
    // later, so that nothing runs while the tree is taking nodes out.
    ended_ = true;
    // The callback is copied because the overlay may be destroyed before the deferred call runs.
    auto report = report_;
    if (auto* t = tree()) {
        t->call_deferred([report] {
            if (report) report(ad_status::kEnded);
        });
    }
}

// A dark full-screen layer that takes every press, a "screen" in the middle
// where a bright band sweeps across as the placeholder picture, the
// countdown and a close button.
void RewardedVideoOverlay::build_view() {
    set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    set_mouse_filter(MouseFilter::Stop);
    auto backdrop = std::make_shared<ColorRect>("Backdrop");
    backdrop->color = Color::html("#050608");
    backdrop->set_anchors_and_offsets_preset(LayoutPreset::FullRect);
    add_child(backdrop);

    screen_ = std::make_shared<ColorRect>("Screen");
    screen_->color = Color::html("#1b2a44");
    screen_->set_size({1280, 720});
    screen_->set_anchors_and_offsets_preset(LayoutPreset::Center);
    // Clipping hides the band while it lies partly or wholly beside the screen.
    screen_->set_clip_contents(true);
    add_child(screen_);
    band_ = std::make_shared<ColorRect>("Band");
    band_->color = Color::html("#e8b04a");
    band_->set_rect({{0, 0}, {160, 720}});
    band_->set_mouse_filter(MouseFilter::Ignore);
    screen_->add_child(band_);
    auto caption = std::make_shared<Label>("Caption", "广告");
    caption->set_font_size(48);
    caption->set_rect({{0, 300}, {1280, 120}});
    caption->horizontal_alignment = HAlign::Center;
    caption->vertical_alignment = VAlign::Center;
    screen_->add_child(caption);

    countdown_ = std::make_shared<Label>("Countdown");
    countdown_->set_font_size(32);
    countdown_->set_rect({{40, 30}, {300, 60}});
    add_child(countdown_);
    close_button_ = std::make_shared<Button>("Close", "关闭");
    close_button_->set_rect({{1700, 24}, {180, 64}});
    close_button_->pressed.connect(this, [this] { close(); });
    add_child(close_button_);
}

void RewardedVideoOverlay::refresh_view() {
    if (countdown_) countdown_->set_text(countdown_text());
    if (band_ && duration_ > 0.0) {
        double played = duration_ - left_;
        // One sweep takes 2 s, from -160, just off the left edge, to 1280, just off the right.
        // After 0.5 s the phase is 0.25 and the band stands at 0.25 * 1440 - 160 = 200.
        double phase = std::fmod(played, 2.0) / 2.0;
        band_->set_position({static_cast<float>(phase * (1280.0 + 160.0) - 160.0), 0.0f});
    }
}

}  // namespace fb::platform
