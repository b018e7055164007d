#pragma once

#include <memory>
#include <string>

#include "engine/core/archive.h"
#include "engine/core/signal.h"
#include "engine/ui/all.h"

class MapEntity;
class Hero;

// The encounter dialog as the controller opens it: the entity met and the
// hero, set before it is added, and its one answer ("fight" or "escape").
// The battle screen gives it its looks and buttons.
class MapEnemyBox : public fb::Control {
  public:
    FB_CLASS_NAME(MapEnemyBox)
    static constexpr const char* LAYOUT = "global/message/map_enemy_box";

    std::shared_ptr<MapEntity> map_entity;
    std::shared_ptr<Hero> hero;

    fb::Signal<std::string> choice_closed;
};
