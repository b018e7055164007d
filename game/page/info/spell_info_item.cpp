/*
 * Fills the spell view once, when the node becomes ready, so `force` must be set before it is
 * added; without a spell the layout's own contents stay.
 */
#include "page/info/spell_info_item.h"

#include "data/battle/spell.h"
#include "engine/layout/layout.h"
#include "page/info/info_view_fields.h"

FB_REGISTER_NODE(SpellInfoItem);

void SpellInfoItem::_ready() {
    if (!force) return;
    info_view::set_text(*this, "Name", force->name);
    info_view::set_text(*this, "Level", "LV" + std::to_string(force->level));
    info_view::set_picture(*this, "Picture", force->get_spell_texture());
    info_view::set_text(*this, "Desc", force->get_desc());
    info_view::set_text(*this, "Cost", std::to_string(force->costs));
}
