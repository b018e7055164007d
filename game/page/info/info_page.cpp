/*
 * Opens a popup around one object and picks the view by the object's runtime type. The object may
 * arrive before the page is ready, when _ready builds the view, or afterwards through set_prop,
 * which then builds it itself. Both paths end in build_view, which asks make_view for the view and
 * does its work only once. Closing, by backdrop or by call, queues the node for freeing.
 */
#include "page/info/info_page.h"

#include "data/InfoShow.h"
#include "data/Treasure/treasure.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/map/map_entity.h"
#include "engine/layout/layout.h"
#include "global/backdrop_close.h"
#include "page/info/force_info_item.h"
#include "page/info/info_item.h"
#include "page/info/map_info_item.h"
#include "page/info/spell_info_item.h"
#include "page/info/treasure_info_item.h"

FB_REGISTER_NODE(InfoPage);

std::shared_ptr<InfoPage> InfoPage::make() {
    return fb::layout::instantiate_as<InfoPage>(LAYOUT);
}

// Each branch sets the view's field before returning it, because a view such as InfoItem reads its
// field in _ready, which runs once the caller has added it.
std::shared_ptr<fb::Control> InfoPage::make_view(const std::shared_ptr<fb::Object>& object) {
    if (!object) return nullptr;
    // The first kind that matches decides.
    if (auto entity = std::dynamic_pointer_cast<MapEntity>(object)) {
        auto view = fb::layout::instantiate_as<MapInfoItem>(MapInfoItem::LAYOUT);
        view->map_entity = entity;
        return view;
    }
    if (auto unit = std::dynamic_pointer_cast<Force>(object)) {
        auto view = fb::layout::instantiate_as<ForceInfoItem>(ForceInfoItem::LAYOUT);
        view->force = unit;
        return view;
    }
    if (auto spell = std::dynamic_pointer_cast<Spell>(object)) {
        auto view = fb::layout::instantiate_as<SpellInfoItem>(SpellInfoItem::LAYOUT);
        view->force = spell;
        return view;
    }
    if (auto treasure = std::dynamic_pointer_cast<Treasure>(object)) {
        auto view = fb::layout::instantiate_as<TreasureInfoItem>(TreasureInfoItem::LAYOUT);
        view->treasure = treasure;
        return view;
    }
    if (auto info = std::dynamic_pointer_cast<InfoShow>(object)) {
        auto view = fb::layout::instantiate_as<InfoItem>(InfoItem::LAYOUT);
        view->info_show = info;
        return view;
    }
    return nullptr;
}

void InfoPage::_ready() {
    close_on_backdrop_press(*this, "InfoPage", [this] { close(); });
    if (object) build_view();
}

bool InfoPage::set_prop(const std::string& key, const fb::Variant& value) {
    if (key != "object") return fb::Control::set_prop(key, value);
    // Before the page is ready the object is only stored, and _ready builds the view from it.
    object = value.to_object();
    // Openers that add the popup first hand over the object just after.
    if (is_ready()) build_view();
    return true;
}

bool InfoPage::get_prop(const std::string& key, fb::Variant& out) const {
    if (key != "object") return fb::Control::get_prop(key, out);
    out = fb::Variant(object);
    return true;
}

void InfoPage::build_view() {
    if (built_) return;
    // Set before the view is made, so the first call settles what is shown: a later object
    // replaces the field but not the view.
    built_ = true;
    auto view = make_view(object);
    if (!view) return;
    if (auto holder = get_node("Holder"))
        holder->add_child(view);
    else
        add_child(view);
    view_ = view;
}

void InfoPage::close() {
    if (is_alive()) queue_free();
}
