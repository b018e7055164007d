/*
 * Fills the unit view from a deep copy of the unit when the node becomes ready. The copy goes
 * through init_attribute before its description, attack and hp are read, so that order has to
 * stay. Two static helpers shape the description and the entry line; without a unit, or without a
 * copy, the view is left untouched.
 */
#include "page/info/force_info_item.h"

#include <vector>

#include "data/battle/force.h"
#include "engine/core/archive.h"
#include "engine/layout/layout.h"
#include "page/info/info_view_fields.h"

FB_REGISTER_NODE(ForceInfoItem);

namespace {

constexpr std::string_view CLAUSE_MARK = "，";

}  // namespace

// Cuts the text at each full-width comma and joins the pieces from the third on: "a，b，c，d" gives
// "c，d". Fewer than three pieces give an empty string.
std::string ForceInfoItem::trimmed_desc(const std::string& desc) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        auto at = desc.find(CLAUSE_MARK, start);
        if (at == std::string::npos) {
            pieces.push_back(desc.substr(start));
            break;
        }
        pieces.push_back(desc.substr(start, at - start));
        // The mark takes several bytes, so the search moves on by its whole size.
        start = at + CLAUSE_MARK.size();
    }
    std::string out;
    for (std::size_t i = 2; i < pieces.size(); ++i) {
        if (i > 2) out += CLAUSE_MARK;
        out += pieces[i];
    }
    return out;
}

std::string ForceInfoItem::entries_text(const Force& unit) {
    std::string out;
    for (const auto& [key, value] : unit.entry) {
        (void)value;
        out += key + " ";
    }
    return out;
}

void ForceInfoItem::_ready() {
    if (!force) return;
    auto unit = fb::Archive::deep_copy(force);
    if (!unit) return;
    unit->init_attribute();
    info_view::set_text(*this, "Name", unit->name);
    info_view::set_text(*this, "Level", "LV" + std::to_string(unit->level));
    info_view::set_picture(*this, "Picture", info_view::picture_if_exists(unit->back_img));
    info_view::set_text(*this, "Desc", trimmed_desc(unit->get_desc()));
    info_view::set_text(*this, "Ack", std::to_string(unit->get_ack()));
    info_view::set_text(*this, "Hp", std::to_string(unit->get_hp()));
    info_view::set_text(*this, "Cost", std::to_string(unit->costs));
    info_view::set_text(*this, "Entries", entries_text(*unit));
}
