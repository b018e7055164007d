/*
 * A row of the technology list: setup() fills it and derives its status from the tree, and
 * set_selected() repaints it for either state. A left press only emits the technology, the index
 * and the row itself; the row does not mark itself, so the listener has to call set_selected().
 */
#include "page/info/research/tech_item.h"

#include <algorithm>

#include "data/technology/technology.h"
#include "data/technology/technology_tree.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "engine/ui/style_box.h"

FB_REGISTER_NODE(TechItem);

namespace {

constexpr const char* WHO = "TechItem";

std::shared_ptr<fb::StyleBoxFlat> row_box(fb::Color fill, fb::Color border) {
    auto box = std::make_shared<fb::StyleBoxFlat>();
    box->bg_color = fill;
    box->border_color = border;
    box->set_border_width_all(3);
    box->set_corner_radius_all(10);
    return box;
}

}  // namespace

TechItem::TechItem() : fb::Panel("TechItem") {}

std::shared_ptr<TechItem> TechItem::make() {
    return fb::layout::instantiate_as<TechItem>(LAYOUT);
}

// The tree is read during the call and not kept, so a later change in it shows only after another
// setup(). With a null tree the row reads as locked.
void TechItem::setup(const std::shared_ptr<Technology>& technology, int at, const TechnologyTree* tree) {
    tech = technology;
    index = at;
    set_custom_minimum_size(ITEM_SIZE);
    set_size(ITEM_SIZE);
    size_flags_horizontal = fb::SIZE_SHRINK_BEGIN;
    size_flags_vertical = fb::SIZE_SHRINK_BEGIN;
    // Without a technology the row keeps its size and index but gets no texts and no selection
    // style.
    if (!tech) return;
    if (auto name = fb::bind_node<fb::Label>(*this, "Name", WHO)) name->set_text(tech->name);
    if (auto icon = fb::bind_node<fb::TextureRect>(*this, "Icon", WHO)) {
        const auto path = tech->get_image_texture();
        icon->texture = path.empty() ? nullptr : fb::textures::load(path);
        // The picture keeps its aspect, centred in the icon box.
        icon->expand = true;
        icon->stretch_mode = fb::StretchMode::KeepAspectCentered;
        icon->set_size(ICON_SIZE);
    }
    std::string status = "未解锁";
    fb::Color colour = LOCKED_COLOR;
    // Unlocked is tested before researchable, so a finished technology is never offered as
    // available.
    if (tree && tree->is_unlocked(tech->id)) {
        status = "已研究";
        colour = RESEARCHED_COLOR;
    } else if (tree && tree->can_research(tech->id)) {
        status = "可研究";
        colour = AVAILABLE_COLOR;
    }
    // Must be set before the set_selected() call below, which reads it to decide whether to
    // recolour the status.
    locked_ = status == "未解锁";
    if (auto label = fb::bind_node<fb::Label>(*this, "Status", WHO)) {
        label->set_text(status);
        label->set_font_color(colour);
    }
    if (auto lock = fb::bind_node<fb::CanvasItem>(*this, "Icon/Lock", WHO))
        lock->set_visible(status == "未解锁");
    set_selected(false);
}

void TechItem::set_selected(bool selected) {
    is_selected = selected;
    const fb::Color blue{0.30f, 0.65f, 1.0f, 1.0f};
    if (selected)
        add_theme_stylebox_override("panel", row_box(fb::Color(0.30f, 0.65f, 1.0f, 0.18f), blue));
    else
        add_theme_stylebox_override(
            "panel", row_box(fb::Color(0.76f, 0.74f, 0.72f, 1.0f), fb::Color(0.50f, 0.48f, 0.46f, 1.0f)));
    if (auto name = get_node_as<fb::Label>("Name"))
        name->set_font_color(selected ? blue : fb::Color(0.32f, 0.30f, 0.28f, 1.0f));
    // Only a locked row's status changes colour with the selection; researched and available rows
    // keep the colour setup() gave them.
    if (locked_)
        if (auto status = get_node_as<fb::Label>("Status"))
            status->set_font_color(selected ? LOCKED_SELECTED_COLOR : LOCKED_COLOR);
}

void TechItem::_gui_input(fb::InputEvent& e) {
    if (!e.is_press(fb::MouseButton::Left)) return;
    accept_event();
    // The row passes itself along so the listener can mark it without searching the list.
    select.emit(tech, index, std::static_pointer_cast<TechItem>(shared_from_this()));
}
