#pragma once

#include <memory>
#include <string>

#include "engine/core/archive.h"
#include "engine/core/math.h"
#include "engine/core/signal.h"

class Hero;

// What stands on one map cell. Every kind of map thing derives from it and
// overrides the click action `chick`; the map board draws the entity and turns
// clicks into calls of `chick`. Entities are plain saved data.
class MapEntity : public fb::Record {
  public:
    FB_CLASS_NAME(MapEntity)

    // Every resource amount and total of the map kinds is scaled by this.
    static constexpr double RESOURCE_OUTPUT_MULTIPLIER = 1.5;

    // Standard level colours.
    static constexpr fb::Color COLOR_DEFAULT{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr fb::Color COLOR_GREEN{0.0f, 0.675f, 0.0f, 1.0f};
    static constexpr fb::Color COLOR_MAGENTA{1.0f, 0.0f, 1.0f, 1.0f};
    static constexpr fb::Color COLOR_RED{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr fb::Color COLOR_PURPLE{0.572f, 0.0f, 0.572f, 1.0f};
    static constexpr fb::Color COLOR_WHITE{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr fb::Color COLOR_BLUE{0.0f, 0.0f, 1.0f, 1.0f};
    static constexpr fb::Color COLOR_GOLD{1.0f, 0.85f, 0.2f, 1.0f};

    MapEntity() = default;

    fb::Vector2i coordinate;
    std::string address_name;
    std::string address_desc;
    // 0: the entity has no level (no level caption on the map).
    int address_level = 0;
    fb::Color address_color = COLOR_DEFAULT;

    // The entity asks to be taken off its cell; it passes itself.
    fb::Signal<std::shared_ptr<MapEntity>> del_map;

    // The click action, with the hero standing on the cell (or meeting it).
    virtual void chick(const std::shared_ptr<Hero>& hero);
    virtual std::string get_desc() const { return address_desc; }
    virtual void update_level(int new_level) { address_level = new_level; }

    // value x 1.5 to the nearest whole number, halves away from zero.
    static int scale_resource_output(int value);

    void serialize(fb::Archive& ar) override;

  protected:
    // A strong reference to this entity, held by a click action that may take
    // the entity off its cell, so that it outlives its own call.
    std::shared_ptr<MapEntity> keep_alive();
    // Sends del_map with itself.
    void request_removal();
};
