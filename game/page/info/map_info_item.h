#pragma once

#include <memory>

#include "engine/ui/all.h"

class MapEntity;

// The place view of the information popup: a map entity's name and description.
class MapInfoItem : public fb::Control {
  public:
    FB_CLASS_NAME(MapInfoItem)
    static constexpr const char* LAYOUT = "page/info/map_info_item";

    std::shared_ptr<MapEntity> map_entity;

    void _ready() override;
};
