#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/ui/all.h"

// A floating change: the number pops up, drifts sideways, drops away and
// fades out, then the label frees itself (2 s in all).
class RealmUpdateShowLabel : public fb::Control {
  public:
    FB_CLASS_NAME(RealmUpdateShowLabel)
    static constexpr const char* LAYOUT = "global/item/realm_update_show_label";
    static std::shared_ptr<RealmUpdateShowLabel> make();

    RealmUpdateShowLabel();

    static constexpr fb::Color GAIN_COLOR{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr fb::Color LOSS_COLOR{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr double RISE_SECONDS = 0.2;
    static constexpr double FALL_SECONDS = 0.6;
    static constexpr double FADE_SECONDS = 1.0;

    int num = 0;
    fb::Vector2 show_position;
    fb::Color text_color;
    // On: `num` as it is, in text_color; off: green "+n" above 0, red otherwise.
    bool show_color = false;
    // Scales the whole flight.
    double multiplier = 1.0;

    // The text and colour the label shows for these fields.
    std::string display_text() const;
    fb::Color display_color() const;
    // The sideways drift d is drawn from these bounds (inclusive).
    int drift_low() const;
    int drift_high() const;
    // The drift drawn when shown.
    int drift() const { return drift_; }

    void _ready() override;

  private:
    int drift_ = 0;
};
