/*
 * Fills one row from its spell and the run, and passes on clicks. setup stores the spell and place
 * and writes all fields; show_count and show_selected rewrite only a part, so an owner can refresh
 * stock or colours without building the row anew. A left press emits the spell, the place and the
 * frame.
 */
#include "page/info/magic/magic_item.h"

#include <utility>
#include "data/battle/spell.h"
#include "data/building/home_services.h"
#include "data/game_main_data/game_main_data.h"

#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "page/info/info_view_fields.h"

FB_REGISTER_NODE(MagicItem);

MagicItem::MagicItem() : fb::Control("MagicItem") {}

std::shared_ptr<MagicItem> MagicItem::make() {
    return fb::layout::instantiate_as<MagicItem>(LAYOUT);
}

std::shared_ptr<fb::Control> MagicItem::frame() const {
    return get_node_as<fb::Control>("Frame");
}

void MagicItem::setup(const std::shared_ptr<Spell>& card, int at) {
    spell = card;
    index = at;
    if (!spell) return;
    // Without a run the stock reads 0 and the lock is shown.
    auto run = HomeServices::get().run();
    info_view::set_text(*this, "Frame/Cost", fb::fmt("%s", spell->costs));
    info_view::set_text(*this, "Frame/Name", fb::fmt("%sLV%s", spell->name, spell->level));
    show_count();
    if (auto lock = get_node_as<fb::CanvasItem>("Frame/Lock"))
        lock->set_visible(!run || !run->unlock_spell1_dic.contains(spell->id));
}

void MagicItem::show_count() {
    if (!spell) return;
    auto run = HomeServices::get().run();
    info_view::set_text(*this, "Frame/Count",
                        fb::fmt("拥有(%s)", run ? run->my_spell_dic.get(spell->id, 0) : 0));
}

void MagicItem::show_selected(bool selected) {
    const std::pair<const char*, const char*> colours[] = {
        {"Frame/Name", selected ? "#ffffff" : "#1e2332"},
        {"Frame/Count", selected ? "#cfe3ff" : "#3a3f55"},
        {"Frame/Cost", selected ? "#9fc8ff" : "#2d5fa8"},
    };
    for (const auto& [path, colour] : colours) {
        if (auto label = get_node_as<fb::Label>(path)) label->set_font_color(fb::Color::html(colour));
    }
}

// Other input is left unaccepted. The frame sent may be null when the layout lacks it.
void MagicItem::_gui_input(fb::InputEvent& e) {
    if (!e.is_press(fb::MouseButton::Left)) return;
    accept_event();
    select.emit(spell, index, frame());
}
