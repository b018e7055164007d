#pragma once

#include <memory>

#include "engine/ui/all.h"

class InfoShow;

// The text view of the information popup: a name and a description.
class InfoItem : public fb::Control {
  public:
    FB_CLASS_NAME(InfoItem)
    static constexpr const char* LAYOUT = "page/info/info_item";

    std::shared_ptr<InfoShow> info_show;

    void _ready() override;
};
