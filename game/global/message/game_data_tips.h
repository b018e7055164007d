#pragma once

#include <memory>
#include <string>

#include "engine/core/archive.h"
#include "engine/core/math.h"
#include "engine/ui/all.h"

// A floating tip: the text at a position, rising and fading out over a
// second, then gone.
class GameDataTips : public fb::Control {
  public:
    FB_CLASS_NAME(GameDataTips)
    static constexpr const char* LAYOUT = "global/message/game_data_tips";
    static std::shared_ptr<GameDataTips> make();

    static constexpr int TIP_FONT_SIZE = 32;
    static constexpr float TIP_MIN_WIDTH = 420.0f;
    static constexpr int TIP_OUTLINE_SIZE = 3;
    static constexpr float RISE = 40.0f;
    static constexpr double FADE_SECONDS = 1.0;

    std::string text;
    fb::Vector2 tip_position;

    void _ready() override;
};
