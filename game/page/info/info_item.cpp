/*
 * Fills the popup's name and description fields from info_show once the node is ready, if it was
 * set.
 */
#include "page/info/info_item.h"

#include "data/InfoShow.h"
#include "engine/layout/layout.h"
#include "page/info/info_view_fields.h"

FB_REGISTER_NODE(InfoItem);

void InfoItem::_ready() {
    if (!info_show) return;
    info_view::set_text(*this, "Name", info_show->name);
    info_view::set_text(*this, "Desc", info_show->desc);
}
