/*
 * Shows the page of one building and runs its upgrade button. The building arrives in `bu`, as a
 * field or through set_prop, and fill writes it into the layout's nodes. _ready wires the button
 * and the backdrop and fills once; up_level changes the building and fills again.
 */
#include "page/info/resource_building_info_page.h"

#include "data/building/building.h"
#include "engine/layout/layout.h"
#include "global/backdrop_close.h"
#include "global/tool_manager/tool_manager.h"
#include "page/info/building_cost_text.h"
#include "page/info/info_view_fields.h"

FB_REGISTER_NODE(ResourceBuildingInfoPage);

namespace {
constexpr const char* WHO = "ResourceBuildingInfoPage";
}

std::shared_ptr<ResourceBuildingInfoPage> ResourceBuildingInfoPage::make() {
    return fb::layout::instantiate_as<ResourceBuildingInfoPage>(LAYOUT);
}

// Before the page is ready the building is only stored, and _ready does the filling; later a new
// one redraws the page at once. A value of another type leaves `bu` null, and fill then keeps the
// old texts.
bool ResourceBuildingInfoPage::set_prop(const std::string& key, const fb::Variant& value) {
    if (key != "bu") return fb::Control::set_prop(key, value);
    bu = std::dynamic_pointer_cast<Building>(value.to_object());
    if (is_ready()) fill();
    return true;
}

bool ResourceBuildingInfoPage::get_prop(const std::string& key, fb::Variant& out) const {
    if (key != "bu") return fb::Control::get_prop(key, out);
    out = fb::Variant(bu);
    return true;
}

std::shared_ptr<fb::Button> ResourceBuildingInfoPage::button() const {
    return fb::bind_node<fb::Button>(*this, "Panel/UpButton", WHO);
}

void ResourceBuildingInfoPage::_ready() {
    if (auto b = button()) {
        // Saved before fill can put the top-level text on the button, so that a building below its
        // top level gets the layout's caption back.
        button_caption_ = b->text();
        b->pressed.connect(this, [this] { up_level(); });
    }
    close_on_backdrop_press(*this, WHO, [this] { close(); });
    fill();
}

void ResourceBuildingInfoPage::fill() {
    auto b = button();
    if (auto tools = ToolManager::instance(); tools && b) tools->apply_barracks_button_styles(b);
    if (!bu) return;
    info_view::set_text(*this, "Panel/Title", bu->name + "LV" + std::to_string(bu->level()));
    info_view::set_picture(*this, "Panel/Picture", info_view::picture_if_exists(bu->get_level_texture()));
    info_view::set_text(*this, "Panel/Desc", bu->get_desc());
    // At the top level the method returns early, so neither the next description nor a price is
    // asked of the building.
    if (bu->level() >= bu->max_level) {
        info_view::set_text(*this, "Panel/NextDesc", "已达到最高等级");
        info_view::set_text(*this, "Panel/Cost", "(无)");
        if (b) {
            b->set_text("已满级");
            b->set_disabled(true);
        }
        return;
    }
    info_view::set_text(*this, "Panel/NextDesc", bu->get_next_desc());
    if (auto next = get_node_as<fb::CanvasItem>("Panel/NextDesc")) next->set_visible(true);
    info_view::set_text(*this, "Panel/Cost", building_cost_text(*bu));
    if (b) {
        b->set_text(button_caption_);
        b->set_disabled(false);
    }
}

void ResourceBuildingInfoPage::up_level() {
    if (!bu) return;
    bu->up_level();
    // The page may be gone once the building's call returns, so it is checked before its nodes are
    // touched.
    if (is_alive()) fill();
}

void ResourceBuildingInfoPage::close() {
    if (is_alive()) queue_free();
}
