#pragma once

#include <memory>
#include <string>

#include "engine/core/archive.h"
#include "engine/core/math.h"
#include "engine/ui/all.h"

// A floating number: green with a plus sign above 0, red with its own sign
// otherwise; it drifts 15 units in its direction, fades out, and is gone.
class NumericalChangePage : public fb::Control {
  public:
    FB_CLASS_NAME(NumericalChangePage)
    static constexpr const char* LAYOUT = "global/message/numerical_change_page";
    static std::shared_ptr<NumericalChangePage> make();

    static constexpr float DRIFT = 15.0f;
    static constexpr double MOVE_SECONDS = 0.7;
    static constexpr double FADE_SECONDS = 0.7;
    static constexpr const char* GAIN_COLOR = "#3ee06a";
    static constexpr const char* LOSS_COLOR = "#ff4a4a";

    int num = 100;
    fb::Vector2 show_position;
    // 1 moves down the screen, -1 up.
    int direction = 1;

    // "+5" for 5, "0" for 0, "-5" for -5.
    static std::string display_text(int num);

    void _ready() override;
};
