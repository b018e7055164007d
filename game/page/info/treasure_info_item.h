#pragma once

#include <memory>

#include "engine/ui/all.h"

class Treasure;

// The treasure view of the information popup.
class TreasureInfoItem : public fb::Control {
  public:
    FB_CLASS_NAME(TreasureInfoItem)
    static constexpr const char* LAYOUT = "page/info/treasure_info_item";

    std::shared_ptr<Treasure> treasure;

    void _ready() override;
};
