/*
 * Fills the treasure view once, when the node becomes ready, so `treasure` must be set before it
 * is added; without one the layout's contents stay.
 */
#include "page/info/treasure_info_item.h"

#include "data/Treasure/treasure.h"
#include "engine/layout/layout.h"
#include "page/info/info_view_fields.h"

FB_REGISTER_NODE(TreasureInfoItem);

void TreasureInfoItem::_ready() {
    if (!treasure) return;
    info_view::set_text(*this, "Name", treasure->name);
    info_view::set_text(*this, "Level", "LV" + std::to_string(treasure->level));
    info_view::set_picture(*this, "Picture", treasure->get_treasure_texture());
    info_view::set_text(*this, "Desc", treasure->get_desc());
}
