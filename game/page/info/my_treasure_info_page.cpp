/*
 * Builds a list item for each treasure of the run and routes an item's select signal through
 * show_treasure_info, which records the selection, fills the detail panel and ends in
 * update_upgrade_button. The upgrade button spends modules from the run's counter, passes the same
 * amount to add_exp, then takes that display path again so the texts and the button follow the new
 * numbers. The run is fetched afresh wherever it is needed; without one the page shows zero
 * modules and an empty list.
 */
#include "page/info/my_treasure_info_page.h"

#include <algorithm>

#include "data/Treasure/treasure.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/building/home_services.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "global/backdrop_close.h"
#include "global/item/other_item_120.h"
#include "global/tool_manager/tool_manager.h"
#include "page/info/info_view_fields.h"

FB_REGISTER_NODE(MyTreasureInfoPage);

namespace {

constexpr const char* WHO = "MyTreasureInfoPage";
constexpr const char* LIST = "Panel/Scroll/List";
constexpr const char* UPGRADE_ROW = "Panel/Detail/UpgradeRow";
constexpr const char* UPGRADE_BUTTON = "Panel/Detail/UpgradeRow/Upgrade";

std::shared_ptr<GameMainData> run() {
    return HomeServices::get().run();
}

void toast(const std::string& text) {
    HomeServices::get().show_error_message(text);
}

void show_at(const fb::Node& from, const char* path, bool visible) {
    if (auto item = from.get_node_as<fb::CanvasItem>(path)) item->set_visible(visible);
}

}  // namespace

std::shared_ptr<MyTreasureInfoPage> MyTreasureInfoPage::make() {
    return fb::layout::instantiate_as<MyTreasureInfoPage>(LAYOUT);
}

// A level above the top one also counts as full.
bool MyTreasureInfoPage::is_treasure_max_level(const Treasure& treasure) {
    return treasure.level >= Treasure::top_level();
}

// With max_exp 100 and now_exp 35 the price is 65. Once now_exp reaches or passes max_exp the
// clamp gives 0, so upgrade() never subtracts a negative price and hands out modules.
int MyTreasureInfoPage::upgrade_price(const Treasure& treasure) {
    return std::max(0, treasure.max_exp - treasure.now_exp);
}

// Walks the list's children in order, skipping other node types and items no longer alive; a
// missing list gives an empty vector.
std::vector<std::shared_ptr<OtherItem120>> MyTreasureInfoPage::items() const {
    std::vector<std::shared_ptr<OtherItem120>> out;
    if (auto list = get_node(LIST)) {
        for (auto& child : list->children()) {
            if (auto item = std::dynamic_pointer_cast<OtherItem120>(child); item && item->is_alive())
                out.push_back(item);
        }
    }
    return out;
}

void MyTreasureInfoPage::_ready() {
    if (auto button = fb::bind_node<fb::BaseButton>(*this, UPGRADE_BUTTON, WHO)) {
        button->pressed.connect(this, [this] { upgrade(); });
        if (auto tools = ToolManager::instance()) tools->apply_barracks_button_styles(button);
    }
    // Connected before the early return below, so the page can still be closed when the run or the
    // list is absent.
    close_on_backdrop_press(*this, WHO, [this] { close(); });
    show_module_count();
    show_at(*this, UPGRADE_ROW, false);
    auto list = fb::bind_node<fb::Control>(*this, LIST, WHO);
    auto r = run();
    if (!list || !r || !r->treasure_trigger) return;
    for (const auto& [id, treasure] : r->treasure_trigger->all_treasure_dic) {
        if (!treasure) continue;
        auto item = OtherItem120::make();
        item->object = treasure;
        item->is_show_border = true;
        // An object that is not a Treasure casts to null, which show_treasure_info ignores.
        item->select.connect(this, [this](const std::shared_ptr<fb::Record>& object) {
            show_treasure_info(std::dynamic_pointer_cast<Treasure>(object));
        });
        list->add_child(item);
    }
}

void MyTreasureInfoPage::show_module_count() {
    auto r = run();
    info_view::set_text(*this, "Panel/Modules",
                        fb::fmt("万能宝物模组：%s", r ? r->universal_treasure_module_num : 0));
}

// Also serves as the refresh after an upgrade, so it must read all its values from the treasure
// again, even when the selection has not changed.
void MyTreasureInfoPage::show_treasure_info(const std::shared_ptr<Treasure>& treasure) {
    if (!treasure) return;
    for (auto& item : items()) item->close_show_border(treasure);
    select_treasure = treasure;
    for (const char* path : {"Panel/Detail/Name", "Panel/Detail/Desc", "Panel/Detail/LevelRow", UPGRADE_ROW})
        show_at(*this, path, true);
    show_at(*this, "Panel/Detail/Hint", false);
    info_view::set_text(*this, "Panel/Detail/Name", treasure->name);
    info_view::set_text(*this, "Panel/Detail/Desc", treasure->get_desc());
    info_view::set_text(*this, "Panel/Detail/LevelRow/Level", fb::fmt("LV%s：", treasure->level));
    if (auto bar = fb::bind_node<fb::Range>(*this, "Panel/Detail/LevelRow/Exp", WHO)) {
        bar->set_min(0);
        // At least 1, so the bar keeps a non-empty range when max_exp is 0; the text below still
        // prints the real numbers.
        bar->set_max(std::max(1, treasure->max_exp));
        bar->set_value(treasure->now_exp);
    }
    info_view::set_text(*this, "Panel/Detail/LevelRow/ExpText",
                        fb::fmt("%s/%s", treasure->now_exp, treasure->max_exp));
    update_upgrade_button();
}

void MyTreasureInfoPage::update_upgrade_button() {
    if (!select_treasure) {
        show_at(*this, UPGRADE_ROW, false);
        return;
    }
    auto button = fb::bind_node<fb::Button>(*this, UPGRADE_BUTTON, WHO);
    if (!button) return;
    if (is_treasure_max_level(*select_treasure)) {
        button->set_text("已满级");
        button->set_disabled(true);
        return;
    }
    const int price = upgrade_price(*select_treasure);
    auto r = run();
    button->set_text(fb::fmt("升级(消耗%s个模组)", price));
    // At a price of 65, 64 modules disable the button and 65 enable it; without a run it stays
    // disabled.
    button->set_disabled(!r || r->universal_treasure_module_num < price);
}

void MyTreasureInfoPage::upgrade() {
    if (!select_treasure) return;
    auto treasure = select_treasure;
    if (is_treasure_max_level(*treasure)) return toast("已满级");
    auto r = run();
    const int price = upgrade_price(*treasure);
    // The button's state dates from the last refresh, so the count is compared again before
    // modules are taken.
    if (!r || r->universal_treasure_module_num < price) return toast("万能宝物模组不足");
    r->universal_treasure_module_num -= price;
    treasure->add_exp(price);
    // The payment and the experience stand even if the page is gone by now; only the display work
    // is skipped.
    if (!is_alive()) return;
    show_module_count();
    show_treasure_info(treasure);
    // Items hold the same shared treasure object, so comparing pointers finds the one whose
    // display is out of date.
    for (auto& item : items()) {
        if (item->object == treasure) item->refresh_display();
    }
    toast("升级成功");
}

void MyTreasureInfoPage::close() {
    if (is_alive()) queue_free();
}
