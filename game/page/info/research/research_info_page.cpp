/*
 * Shows the technologies of one tree line and keeps a selection across rebuilds of the list. A tab
 * press goes through switch_line, which drops the selection before rebuilding; a successful
 * research() rebuilds with the selection kept. update_tech_list creates the rows at once but
 * normally defers choosing one to select_after_build, which looks for the remembered technology by
 * id or takes the first row. _on_tech_selected then marks the row and fills the detail.
 * select_tech holds the technology itself, while select_item refers to a row, which a rebuild
 * replaces, and has to be locked before use.
 */
#include "page/info/research/research_info_page.h"

#include "data/building/building_collection.h"
#include "data/building/home_services.h"
#include "data/game_main_data/game_main_data.h"
#include "data/technology/technology_tree.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/style_box.h"
#include "global/backdrop_close.h"
#include "page/hero/list_helpers.h"
#include "page/info/info_view_fields.h"
#include "page/info/research/tech_item.h"

FB_REGISTER_NODE(ResearchInfoPage);

namespace {

constexpr const char* WHO = "ResearchInfoPage";
constexpr const char* TAB_RESOURCE = "Panel/TabResource";
constexpr const char* TAB_COMBAT = "Panel/TabCombat";
constexpr const char* DETAIL = "Panel/Detail";
constexpr const char* RESEARCH_BUTTON = "Panel/Detail/Research";

std::shared_ptr<GameMainData> run() {
    return HomeServices::get().run();
}

// Both branches override the same font size, colours and style boxes, so switching a tab either
// way leaves nothing of its former look. An override added to one branch needs its counterpart in
// the other.
void style_tab(const std::shared_ptr<fb::Button>& tab, bool active) {
    if (!tab) return;
    tab->set_disabled(false);
    std::shared_ptr<fb::StyleBox> box;
    if (active) {
        auto picture = std::make_shared<fb::StyleBoxTexture>();
        picture->texture = fb::textures::load("resource/ui/button_blue.png");
        picture->texture_margin = {28, 28, 28, 28};
        box = picture;
        tab->add_theme_font_size_override("font_size", 28);
        for (const char* key : {"font_color", "font_hover_color", "font_pressed_color"})
            tab->add_theme_color_override(key, fb::Color(1, 1, 1, 1));
    } else {
        auto flat = std::make_shared<fb::StyleBoxFlat>();
        flat->bg_color = fb::Color(0.80f, 0.77f, 0.70f, 1.0f);
        flat->border_color = fb::Color(0.50f, 0.48f, 0.45f, 1.0f);
        flat->set_border_width_all(2);
        flat->set_corner_radius_all(10);
        box = flat;
        tab->add_theme_font_size_override("font_size", 26);
        for (const char* key : {"font_color", "font_hover_color", "font_pressed_color"})
            tab->add_theme_color_override(key, fb::Color(0.30f, 0.30f, 0.30f, 1.0f));
    }
    // A duplicate per state keeps the three overrides independent of one another.
    for (const char* state : {"normal", "hover", "pressed"})
        tab->add_theme_stylebox_override(state, box->duplicate());
}

}  // namespace

std::shared_ptr<ResearchInfoPage> ResearchInfoPage::make() {
    return fb::layout::instantiate_as<ResearchInfoPage>(LAYOUT);
}

// Before the page is ready the building is only stored, since _ready() fills the header itself;
// afterwards the header is refreshed here. A value of another type becomes null, and fill_header()
// then leaves the old texts standing.
bool ResearchInfoPage::set_prop(const std::string& key, const fb::Variant& value) {
    if (key != "bu") return fb::Control::set_prop(key, value);
    bu = std::dynamic_pointer_cast<ResearchInstituteBuilding>(value.to_object());
    if (is_ready()) fill_header();
    return true;
}

bool ResearchInfoPage::get_prop(const std::string& key, fb::Variant& out) const {
    if (key != "bu") return fb::Control::get_prop(key, out);
    out = fb::Variant(bu);
    return true;
}

// Looked up on each call rather than cached, so the page follows the current run. Null without a
// run, which the callers check for.
std::shared_ptr<TechnologyTree> ResearchInfoPage::tree_of_run() const {
    auto r = run();
    return r ? r->technology_tree : nullptr;
}

std::shared_ptr<fb::Control> ResearchInfoPage::list() const {
    return get_node_as<fb::Control>("Panel/Scroll/List");
}

// Rows no longer alive are left out, so a selection cannot land on one of them.
std::vector<std::shared_ptr<TechItem>> ResearchInfoPage::rows() const {
    std::vector<std::shared_ptr<TechItem>> out;
    if (auto holder = list()) {
        for (auto& child : holder->children()) {
            if (auto item = std::dynamic_pointer_cast<TechItem>(child); item && item->is_alive())
                out.push_back(item);
        }
    }
    return out;
}

void ResearchInfoPage::_ready() {
    // A building given by the opener wins; the run's own is only the fallback.
    if (!bu) {
        auto r = run();
        if (r && r->building_collection) bu = r->building_collection->researchInstituteBuilding;
    }
    if (auto tab = fb::bind_node<fb::BaseButton>(*this, TAB_RESOURCE, WHO))
        tab->pressed.connect(this, [this] { switch_line(TreeLine::RESOURCE); });
    if (auto tab = fb::bind_node<fb::BaseButton>(*this, TAB_COMBAT, WHO))
        tab->pressed.connect(this, [this] { switch_line(TreeLine::COMBAT); });
    if (auto button = fb::bind_node<fb::BaseButton>(*this, RESEARCH_BUTTON, WHO))
        button->pressed.connect(this, [this] { research(); });
    close_on_backdrop_press(*this, WHO, [this] { close(); });
    fill_header();
    style_tabs();
    update_tech_list();
}

void ResearchInfoPage::fill_header() {
    if (!bu) return;
    info_view::set_text(*this, "Panel/Title", fb::fmt("%sLV%s", bu->name, bu->level()));
    info_view::set_text(*this, "Panel/Desc", bu->get_desc());
}

void ResearchInfoPage::style_tabs() {
    style_tab(get_node_as<fb::Button>(TAB_RESOURCE), current_line == TreeLine::RESOURCE);
    style_tab(get_node_as<fb::Button>(TAB_COMBAT), current_line == TreeLine::COMBAT);
}

// Leaves select_tech alone on purpose: select_after_build uses it to find the same technology
// among the new rows. Only the row reference is reset, as the old rows are being cleared.
void ResearchInfoPage::update_tech_list() {
    select_item = {};
    auto holder = list();
    clear_hero_list(holder);
    ++build_serial_;
    auto techs_tree = tree_of_run();
    std::vector<std::shared_ptr<Technology>> techs;
    if (techs_tree) techs = techs_tree->get_techs_by_line(current_line);
    for (std::size_t i = 0; i < techs.size(); ++i) {
        auto item = TechItem::make();
        item->setup(techs[i], static_cast<int>(i), techs_tree.get());
        item->select.connect(
            this, [this](const std::shared_ptr<Technology>& tech, int index,
                         const std::shared_ptr<TechItem>& row) { _on_tech_selected(tech, index, row); });
        if (holder) holder->add_child(item);
    }
    // An empty line has nothing to select, so the detail is hidden and no selection is queued. The
    // serial has already been raised, so a call queued earlier does nothing either.
    if (techs.empty()) {
        if (auto detail = get_node_as<fb::CanvasItem>(DETAIL)) detail->set_visible(false);
        return;
    }
    // The rows are selected once they stand in the list, at the end of the frame.
    const int serial = build_serial_;
    auto* t = tree();
    // Without a scene tree there is no queue to defer to, so the selection is made at once.
    if (!t) return select_after_build();
    fb::Ref<ResearchInfoPage> self(std::static_pointer_cast<ResearchInfoPage>(shared_from_this()));
    // The page is held through a reference that may no longer lock when the call runs. If two
    // rebuilds in one frame raise the serial to 5 and then 6, the call carrying 5 finds 6 and does
    // nothing, and the one carrying 6 makes the selection.
    t->call_deferred([self, serial] {
        auto page = self.lock();
        if (page && page->build_serial_ == serial) page->select_after_build();
    });
}

void ResearchInfoPage::select_after_build() {
    auto all = rows();
    if (all.empty()) return;
    std::shared_ptr<TechItem> chosen = all.front();
    // Matching is by id, not by row, because the row selected earlier belonged to the previous
    // list. With no match, the first row stays chosen.
    if (select_tech) {
        for (auto& row : all) {
            if (row->tech && row->tech->id == select_tech->id) chosen = row;
        }
    }
    _on_tech_selected(chosen->tech, chosen->index, chosen);
}

// Reached both from a row's select signal and from select_after_build, so presses and automatic
// selection update the same state.
void ResearchInfoPage::_on_tech_selected(const std::shared_ptr<Technology>& tech, int /*index*/,
                                         const std::shared_ptr<TechItem>& item) {
    // The earlier row may be gone, hence the lock. Selecting the same row again skips the needless
    // repaint to unselected.
    if (auto previous = select_item.lock(); previous && previous != item) previous->set_selected(false);
    select_tech = tech;
    select_item = item;
    if (item) item->set_selected(true);
    update_tech_info();
}

void ResearchInfoPage::update_tech_info() {
    auto detail = get_node_as<fb::CanvasItem>(DETAIL);
    if (!select_tech) {
        if (detail) detail->set_visible(false);
        return;
    }
    if (detail) detail->set_visible(true);
    auto tree = tree_of_run();
    const auto& tech = *select_tech;
    const auto image = tech.get_image_texture();
    info_view::set_picture(*this, "Panel/Detail/Image", image.empty() ? nullptr : fb::textures::load(image));
    info_view::set_text(*this, "Panel/Detail/Name", tech.name);
    info_view::set_text(*this, "Panel/Detail/Desc", tech.desc);
    info_view::set_text(*this, "Panel/Detail/Prerequisite",
                        fb::fmt("前置：%s", tree ? tech.get_prerequisite_names(*tree) : std::string("无")));
    info_view::set_text(*this, "Panel/Detail/Cost", fb::fmt("消耗：%s", tech.get_cost_text()));
    if (auto button = fb::bind_node<fb::Button>(*this, RESEARCH_BUTTON, WHO)) {
        // The unlocked test comes first, so a finished technology reads as researched whatever
        // can_research says. Without a tree both tests fail and the button ends up disabled.
        if (tree && tree->is_unlocked(tech.id)) {
            button->set_text("已研究");
            button->set_disabled(true);
        } else if (tree && tree->can_research(tech.id)) {
            button->set_text("研究");
            button->set_disabled(false);
        } else {
            button->set_text("条件不足");
            button->set_disabled(true);
        }
    }
}

void ResearchInfoPage::research() {
    if (!select_tech) return;
    auto tree = tree_of_run();
    if (!tree) return;
    // When the tree refuses, the page stays as it was. The is_alive test follows the call, so a
    // page closed in the meantime is not rebuilt.
    if (!tree->research(select_tech->id) || !is_alive()) return;
    update_tech_list();
    // The rebuilt list usually selects its row only later, so the detail is refreshed here to show
    // the new button state right away.
    update_tech_info();
}

void ResearchInfoPage::switch_line(TreeLine line) {
    current_line = line;
    // Cleared before the rebuild, so the new line starts on its first row instead of searching for
    // a technology of the old line.
    select_tech = nullptr;
    select_item = {};
    style_tabs();
    update_tech_list();
}

void ResearchInfoPage::close() {
    if (is_alive()) queue_free();
}
