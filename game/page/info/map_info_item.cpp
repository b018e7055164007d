/*
 * Copies the map entity's name and description into the view once, at ready, so the entity must be
 * set beforehand.
 */
#include "page/info/map_info_item.h"

#include "data/map/map_entity.h"
#include "engine/layout/layout.h"
#include "page/info/info_view_fields.h"

FB_REGISTER_NODE(MapInfoItem);

void MapInfoItem::_ready() {
    if (!map_entity) return;
    info_view::set_text(*this, "Name", map_entity->address_name);
    info_view::set_text(*this, "Desc", map_entity->get_desc());
}
