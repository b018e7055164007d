/*
 * Holds the base behaviour of map things: a click that does nothing, the common scaling, removal
 * by signal and the saved fields. A subclass's serialize calls this one first and then adds its
 * own fields.
 */
#include "data/map/map_entity.h"

#include <cmath>

#include "engine/core/format.h"

void MapEntity::chick(const std::shared_ptr<Hero>& /*hero*/) {}

int MapEntity::scale_resource_output(int value) {
    return fb::clamp_to_int(std::round(static_cast<double>(value) * RESOURCE_OUTPUT_MULTIPLIER));
}

std::shared_ptr<MapEntity> MapEntity::keep_alive() {
    // Gives null, where shared_from_this would throw, if no shared_ptr owns the entity.
    return std::static_pointer_cast<MapEntity>(weak_from_this().lock());
}

void MapEntity::request_removal() {
    auto self = keep_alive();
    del_map.emit(self);
}

void MapEntity::serialize(fb::Archive& ar) {
    ar.field("coordinate", coordinate)
        .field("address_name", address_name)
        .field("address_desc", address_desc)
        .field("address_level", address_level)
        .field("address_color", address_color);
}

FB_REGISTER_RECORD(MapEntity);
