/*
 * Runs the barracks page: one building upgrade, a list of unit cards and a detail area for the
 * selected card. fill draws the building part and ends in build_list, which ends in select_row,
 * which ends in fill_detail, so a refresh started at any step also redraws what follows it.
 * Selection is held twice, as selectBing and as select_index_ counted from 1, and select_row sets
 * both together. Prices are paid through HomeServices, while the recruited stock lives in the
 * run's has_bing_dic.
 */
#include "page/info/binying_info_page.h"

#include <algorithm>

#include "data/battle/force.h"
#include "data/building/bingying_building.h"
#include "data/building/building_collection.h"
#include "data/building/home_services.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "global/backdrop_close.h"
#include "global/tool_manager/tool_manager.h"
#include "page/hero/hold_repeat.h"
#include "page/info/building_cost_text.h"
#include "page/info/info_view_fields.h"

FB_REGISTER_NODE(BinyingInfoPage);

namespace {

constexpr const char* WHO = "BinyingInfoPage";

// Asked for again at each use instead of being kept by the page; it can be null, so each caller
// checks it.
std::shared_ptr<GameMainData> run() {
    return HomeServices::get().run();
}

void toast(const std::string& text) {
    HomeServices::get().show_error_message(text);
}

// A false result means the price was not taken, and callers must then change nothing.
bool pay_food(int amount) {
    return HomeServices::get().resource_cost(HomeServices::Cost{{BinyingInfoPage::FOOD, amount}});
}

}  // namespace

std::shared_ptr<BinyingInfoPage> BinyingInfoPage::make() {
    return fb::layout::instantiate_as<BinyingInfoPage>(LAYOUT);
}

// Handles "bu" itself and passes other keys to the base class. An object of another type, or none,
// leaves bu null after the cast. Before the page is ready the value is only stored, since _ready
// does the first fill.
bool BinyingInfoPage::set_prop(const std::string& key, const fb::Variant& value) {
    if (key != "bu") return fb::Control::set_prop(key, value);
    bu = std::dynamic_pointer_cast<BingyingBuilding>(value.to_object());
    if (is_ready()) {
        // The run's barracks replaces the value just passed in, so that value stays only when the
        // run has none.
        use_run_barracks();
        fill();
    }
    return true;
}

bool BinyingInfoPage::get_prop(const std::string& key, fb::Variant& out) const {
    if (key != "bu") return fb::Control::get_prop(key, out);
    out = fb::Variant(bu);
    return true;
}

std::shared_ptr<fb::Control> BinyingInfoPage::list() const {
    return get_node_as<fb::Control>("Panel/Scroll/List");
}

void BinyingInfoPage::use_run_barracks() {
    auto r = run();
    if (r && r->building_collection && r->building_collection->bingyingBuilding)
        bu = r->building_collection->bingyingBuilding;
}

void BinyingInfoPage::_ready() {
    use_run_barracks();
    if (auto b = fb::bind_node<fb::BaseButton>(*this, "Panel/UpButton", WHO))
        b->pressed.connect(this, [this] { up_building(); });
    if (auto b = fb::bind_node<fb::BaseButton>(*this, "Panel/Detail/LevelUp", WHO))
        b->pressed.connect(this, [this] { up_unit_level(); });
    if (auto b = fb::bind_node<fb::BaseButton>(*this, "Panel/Detail/Recruit", WHO)) {
        // Recruiting goes through HoldRepeat with the button in press mode, unlike the other
        // buttons, which use a plain pressed connection. The helper is kept so that close can stop
        // it.
        b->action_mode = fb::BaseButton::ActionMode::Press;
        recruit_hold_ = HoldRepeat::attach(b, [this] { return recruit(); });
    }
    if (auto b = fb::bind_node<fb::BaseButton>(*this, "Panel/Close", WHO))
        b->pressed.connect(this, [this] { close(); });
    close_on_backdrop_press(*this, WHO, [this] { close(); });
    auto tools = ToolManager::instance();
    for (const char* path : {"Panel/UpButton", "Panel/Detail/LevelUp", "Panel/Detail/Recruit"}) {
        if (auto b = get_node_as<fb::Control>(path); b && tools) tools->apply_barracks_button_styles(b);
    }
    fill();
}

// Level 1 gives no bonus: at level 3 the result is two times CARRY_BONUS_PER_LEVEL. Without a
// barracks it is 0.
int BinyingInfoPage::carry_bonus() const {
    return bu ? BingyingBuilding::CARRY_BONUS_PER_LEVEL * (bu->level() - 1) : 0;
}

// The position of a list is the level it belongs to, so a unit named in the list at index 2
// unlocks at level 2. The search goes upward, so a unit named twice gets the lower level.
int BinyingInfoPage::unlock_level(const std::string& unit_id) const {
    if (!bu) return -1;
    for (std::size_t x = 0; x < bu->uncolockBingLevelList.size(); ++x) {
        const auto& ids = bu->uncolockBingLevelList[x];
        if (std::find(ids.begin(), ids.end(), unit_id) != ids.end()) return static_cast<int>(x);
    }
    return -1;
}

void BinyingInfoPage::fill() {
    if (!bu) return;
    info_view::set_text(*this, "Panel/Title", bu->name + "LV" + std::to_string(bu->level()));
    info_view::set_text(*this, "Panel/Header", fb::fmt("每级提升英雄10点领兵上限，当前：%s", carry_bonus()));
    auto cost = get_node_as<fb::Label>("Panel/Cost");
    auto button = fb::bind_node<fb::Button>(*this, "Panel/UpButton", WHO);
    // Both branches set text, visibility and the disabled state in full, because fill runs again
    // on the same controls after an upgrade.
    if (bu->level() >= bu->max_level) {
        if (cost) {
            cost->set_text("");
            cost->set_visible(false);
        }
        if (button) {
            button->set_text("已满级");
            button->set_disabled(true);
        }
    } else {
        if (cost) {
            cost->set_text(building_cost_text(*bu));
            cost->set_visible(true);
        }
        if (button) {
            button->set_text("兵营升级");
            button->set_disabled(false);
        }
    }
    build_list();
}

void BinyingInfoPage::build_list() {
    if (!bu) return;
    // Has to run before the unlock state of the units is read below.
    bu->init_unlock_bing();
    auto holder = list();
    if (holder) {
        // The loop walks its own copy of the children, because remove_child changes the holder's
        // list. Removing each row at once, besides queueing it, keeps old rows from standing
        // beside the new ones.
        auto old_rows = holder->children();
        for (auto& child : old_rows) {
            child->queue_free();
            holder->remove_child(child.get());
        }
    }
    // The selection is remembered by id, since a row's position can change when the list is built
    // again.
    const auto previous = selectBing ? selectBing->id : std::string{};
    rows_.clear();
    select_index_ = 0;

    std::vector<std::shared_ptr<Force>> units;
    if (auto r = run()) {
        for (const auto& [id, unit] : r->bing_all_dic) {
            // A unit is listed when it is unlocked or when some barracks level names it. A locked
            // unit that no level names is left out, so a locked row has a real level to show.
            if (unit && (unit->un_lock || unlock_level(id) >= 0)) units.push_back(unit);
        }
    }
    // Cheapest first; units of equal cost keep the order they have in bing_all_dic.
    std::stable_sort(units.begin(), units.end(),
                     [](const auto& a, const auto& b) { return a->costs < b->costs; });

    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto& unit = units[i];
        auto panel = std::dynamic_pointer_cast<fb::Control>(fb::layout::instantiate(ROW_LAYOUT));
        // A plain panel stands in when the row layout gives no control, so the unit still has a
        // row that can be pressed.
        if (!panel) panel = std::make_shared<fb::Panel>();
        panel->set_name(fb::fmt("Row%s", i + 1));
        Row row{unit, panel};
        if (auto lock = panel->get_node_as<fb::CanvasItem>("Lock")) lock->set_visible(!unit->un_lock);
        info_view::set_text(*panel, "Cost", std::to_string(unit->costs));
        info_view::set_picture(*panel, "Head", info_view::picture_if_exists(unit->head_img));
        info_view::set_text(*panel, "Name", unit->name + " lv." + std::to_string(unit->level));
        show_count(row);
        // Counted from 1 to match select_row, where 0 means no selection. The handler captures the
        // number by value, so each row keeps its own.
        const int index = static_cast<int>(i) + 1;
        panel->gui_input.connect(this, [this, index](fb::InputEvent& e) {
            if (e.is_press(fb::MouseButton::Left)) select_row(index);
        });
        if (holder) holder->add_child(panel);
        rows_.push_back(row);
    }

    // The first row is the default and 0 stands for an empty list. If the remembered unit was in
    // row 2 and now sorts into row 3, chosen becomes 3; if it is gone, the first row is taken.
    int chosen = rows_.empty() ? 0 : 1;
    for (std::size_t i = 0; i < rows_.size() && !previous.empty(); ++i) {
        if (rows_[i].unit->id == previous) chosen = static_cast<int>(i) + 1;
    }
    select_row(chosen);
}

// An unlocked unit shows its stock, with 0 when there is no run or no entry yet; a locked one
// shows the barracks level that unlocks it.
void BinyingInfoPage::show_count(const Row& row) {
    auto panel = row.panel.lock();
    if (!panel || !row.unit) return;
    std::string text;
    if (row.unit->un_lock) {
        auto r = run();
        text = fb::fmt("已拥有(%s)", r ? r->has_bing_dic.get(row.unit->id, 0) : 0);
    } else {
        text = fb::fmt("%s级解锁", unlock_level(row.unit->id));
    }
    info_view::set_text(*panel, "Count", text);
}

void BinyingInfoPage::style_row(const Row& row, bool selected) {
    auto tools = ToolManager::instance();
    auto panel = row.panel.lock();
    if (!tools || !panel) return;
    if (selected)
        tools->set_select_pannel_style(panel);
    else
        tools->set_unselect_pannel_style(panel);
    // The selected look is a see-through blue over the dark page: light text
    // there, dark text on the light unselected rows.
    const std::pair<const char*, const char*> colours[] = {
        {"Name", selected ? "#ffffff" : "#1e2332"},
        {"Count", selected ? "#cfe3ff" : "#3a3f55"},
        {"Cost", selected ? "#f3d98a" : "#7a4f00"},
    };
    for (const auto& [path, colour] : colours) {
        if (auto label = panel->get_node_as<fb::Label>(path)) label->set_font_color(fb::Color::html(colour));
    }
}

void BinyingInfoPage::select_row(int index) {
    // Any index outside 1 to the row count clears the selection: with three rows, 0 and 4 both end
    // here, and fill_detail then hides the detail area.
    if (index < 1 || index > static_cast<int>(rows_.size())) {
        select_index_ = 0;
        selectBing = nullptr;
        for (const auto& row : rows_) style_row(row, false);
        fill_detail();
        return;
    }
    select_index_ = index;
    selectBing = rows_[static_cast<std::size_t>(index - 1)].unit;
    // Every row is styled again, which also takes the selected look off the previous one.
    for (std::size_t i = 0; i < rows_.size(); ++i) style_row(rows_[i], static_cast<int>(i) + 1 == index);
    fill_detail();
}

void BinyingInfoPage::fill_detail() {
    auto level_up = fb::bind_node<fb::Button>(*this, "Panel/Detail/LevelUp", WHO);
    auto recruit_button = fb::bind_node<fb::Button>(*this, "Panel/Detail/Recruit", WHO);
    if (auto detail = get_node_as<fb::CanvasItem>("Panel/Detail")) detail->set_visible(selectBing != nullptr);
    if (!selectBing) {
        if (level_up) level_up->set_disabled(true);
        if (recruit_button) recruit_button->set_disabled(true);
        return;
    }
    const auto& unit = *selectBing;
    // The large picture is preferred, with the head picture as the fallback.
    auto picture = info_view::picture_if_exists(unit.back_img);
    if (!picture) picture = info_view::picture_if_exists(unit.head_img);
    info_view::set_picture(*this, "Panel/Detail/Picture", picture);
    info_view::set_text(*this, "Panel/Detail/Name", unit.name);
    info_view::set_text(*this, "Panel/Detail/Current", "当前:" + selectBing->get_desc());
    std::string next;
    // Three cases: with an effective limit of 5 and a max_level of 10, level 4 shows the next
    // description, level 5 asks for the technology and level 10 shows the full-level text.
    if (unit.level < unit.get_effective_max_level())
        next = "升级后:" + selectBing->get_next_desc();
    else if (unit.level >= unit.max_level)
        next = "已满级";
    else
        next = "等级已达上限（需解锁科技）";
    info_view::set_text(*this, "Panel/Detail/Next", next);
    info_view::set_text(*this, "Panel/Detail/Level", fb::fmt("LV%s", unit.level));
    if (auto bar = fb::bind_node<fb::Range>(*this, "Panel/Detail/Exp", WHO)) {
        // A top of at least 1 keeps the bar's range from being empty and the clamp bounds in
        // order. With 120 of 100 experience the bar stops at 100, while the text below still shows
        // 120/100.
        const int top = std::max(1, unit.max_exp);
        bar->set_min(0);
        bar->set_max(top);
        bar->set_value(std::clamp(unit.now_exp, 0, top));
    }
    info_view::set_text(*this, "Panel/Detail/ExpText", fb::fmt("%s/%s", unit.now_exp, unit.max_exp));
    if (level_up) {
        level_up->set_text(fb::fmt("升级(%s食物)", unit.get_up_level_consumption()));
        level_up->set_disabled(!unit.un_lock);
    }
    if (recruit_button) {
        recruit_button->set_text(fb::fmt("招募(%s食物)", unit.get_buy_consumption()));
        recruit_button->set_disabled(!unit.un_lock);
    }
}

void BinyingInfoPage::up_building() {
    if (!bu) return;
    // The page is filled again only after a successful upgrade, and only if it is still alive by
    // then.
    if (bu->up_level() && is_alive()) fill();
}

// Raises the selected card by granting the experience it still lacks. Both level limits are
// checked before paying, so a refusal costs nothing, and max_level comes first so that a finished
// card gets its own message.
void BinyingInfoPage::up_unit_level() {
    if (!selectBing) return;
    // A local pointer keeps working on the same card even if the selection changes during the
    // calls below.
    auto unit = selectBing;
    if (unit->level >= unit->max_level) return toast("已满级");
    if (unit->level >= unit->get_effective_max_level())
        return toast("等级已达上限，请先研究兵种等级解锁科技");
    // A card that already holds its experience needs no food, and nothing is
    // paid for a negative price.
    const int missing = std::max(0, unit->max_exp - unit->now_exp);
    if (!pay_food(std::max(0, unit->get_up_level_consumption()))) return toast("食物不足");
    unit->add_exp(missing);
    if (!is_alive()) return;
    fill_detail();
    // The row shows the level in its name, so the list is built anew, and the remembered id
    // selects the same card again.
    build_list();
}

// The unlock state is tested here as well as on the button, so a direct call cannot recruit a
// locked unit.
bool BinyingInfoPage::recruit() {
    if (!selectBing || !selectBing->un_lock) return false;
    auto r = run();
    if (!r) return false;
    // Payment comes before the stock changes, so a refused payment leaves the count as it was.
    if (!pay_food(selectBing->get_buy_consumption())) {
        toast("食物不足");
        return false;
    }
    const auto& id = selectBing->id;
    // A unit without an entry counts as 0, so its first recruit stores 1.
    r->has_bing_dic.set(id, r->has_bing_dic.get(id, 0) + 1);
    // Only the selected row's count is redrawn; the list is not rebuilt for each recruit.
    if (select_index_ >= 1 && select_index_ <= static_cast<int>(rows_.size()))
        show_count(rows_[static_cast<std::size_t>(select_index_ - 1)]);
    return true;
}

void BinyingInfoPage::close() {
    // The repeat is stopped before the page is queued for removal, so that it does not go on
    // recruiting for a closing page.
    if (auto hold = recruit_hold_.lock()) hold->stop();
    if (is_alive()) queue_free();
}
