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
// A full-screen backdrop takes every press beneath it; only its two buttons
// close it.
class MapEnemyBox : public fb::Control {
  public:
    FB_CLASS_NAME(MapEnemyBox)
    static constexpr const char* LAYOUT = "global/message/map_enemy_box";
    static constexpr const char* DEFAULT_TITLE = "遭遇敌人";
    static constexpr const char* ESCAPE_TEXT = "逃跑(-10体力)";
    static constexpr const char* FIGHT_TEXT = "战斗";

    std::shared_ptr<MapEntity> map_entity;
    std::shared_ptr<Hero> hero;

    fb::Signal<std::string> choice_closed;

    // The enemy description of an entity: the line-up of a beast or the boss
    // followed by the entity's own description; any other entity gives its
    // description alone.
    static std::string enemy_info_text(const std::shared_ptr<MapEntity>& entity);

    void _ready() override;
    // What the two buttons do: one answer, then the dialog goes.
    void choose(const std::string& choice);
    bool answered() const { return answered_; }

  private:
    void close_up_under(fb::Label& message);

    bool answered_ = false;
};
