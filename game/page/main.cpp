/*
 * Runs the main screen: the map board, the resource bar, the toolbar and the pages opened over
 * them. _ready binds the nodes, enrolls for global events and takes the run state from Game. After
 * that the run drives the screen: each of its signals leads to a method that reads the value again
 * and writes it to its label, while a map change rebuilds the board. Buttons and events meet in
 * the same open methods, which build a page, set its properties and add it to the tree root. The
 * state of the lord war decides whether the next round can be started.
 */
#include "page/main.h"

#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/map/cell.h"
#include "data/map/map_entity.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene_tree.h"
#include "global/event_manager/event_manager.h"
#include "global/game/game.h"
#include "global/tool_manager/tool_manager.h"
#include "page/info/wild_map_page.h"
#include "page/module/module_container.h"

FB_REGISTER_NODE(MainPage);

MainPage::MainPage() : fb::Control("MainPage") {}

void MainPage::_ready() {
    // Comes first because the steps below write into the bound nodes, and because it saves the
    // lord war button's normal colour before _update_lord_war_button overrides it.
    bind_controls();
    enroll_events();
    if (auto game = Game::instance()) game_main_data = game->game_main_data;
    show_map();
    // The signals report only later changes, so the bar and the lord war button are filled once by
    // hand right after this. It needs game_main_data, which is set above, and does nothing without
    // it.
    follow_run();
    fill_top_bar();
    _update_lord_war_button();
    _try_auto_lord_war();
    if (mode_button_ && game_main_data)
        mode_button_->set_text(game_main_data->mode ? MODE_MOVE_TEXT : MODE_EXPLORE_TEXT);
}

void MainPage::bind_controls() {
    const char* who = "MainPage";
    map_scroll_ = fb::bind_node<fb::ScrollContainer>(*this, "MapScroll", who);
    map_grid_ = fb::bind_node<fb::GridContainer>(*this, "MapScroll/Grid", who);
    bount_label_ = fb::bind_node<fb::Label>(*this, "TopBar/Bount/Value", who);
    map_level_label_ = fb::bind_node<fb::Label>(*this, "TopBar/MapLevel/Value", who);
    ep_label_ = fb::bind_node<fb::Label>(*this, "TopBar/Ep/Value", who);
    food_label_ = fb::bind_node<fb::Label>(*this, "TopBar/Food/Value", who);
    wood_label_ = fb::bind_node<fb::Label>(*this, "TopBar/Wood/Value", who);
    stone_label_ = fb::bind_node<fb::Label>(*this, "TopBar/Stone/Value", who);
    iron_ore_label_ = fb::bind_node<fb::Label>(*this, "TopBar/IronOre/Value", who);
    iron_ingot_label_ = fb::bind_node<fb::Label>(*this, "TopBar/IronIngot/Value", who);
    jin_label_ = fb::bind_node<fb::Label>(*this, "TopBar/Jin/Value", who);

    // Finds a toolbar button and connects its action. A button missing from the layout gives null
    // and is not connected, so the code that uses these fields tests them first.
    auto bind_button = [&](const char* name, auto action) {
        auto b = fb::bind_node<fb::Button>(*this, std::string("Toolbar/") + name, who);
        if (b) b->pressed.connect(this, action);
        return b;
    };
    territory_button_ = bind_button("Territory", [this] { open_main_land(); });
    lord_war_button_ = bind_button("LordWar", [this] { open_lord_war_page(false); });
    hero_button_ = bind_button("Hero", [this] { open_page(HERO_INFO_PAGE); });
    shop_button_ = bind_button("Shop", [this] { open_page(SHOP_PAGE); });
    treasure_button_ = bind_button("Treasure", [this] { open_page(TREASURE_PAGE); });
    mode_button_ = bind_button("Mode", [this] { toggle_mode(); });
    settings_button_ = bind_button("Settings", [this] { open_page(SETTINGS_PAGE); });
    support_button_ = bind_button("Support", [this] { open_page(VIDEO_PAGE); });
    next_button_ = bind_button("Next", [this] { _on_next_button_pressed(); });
    // Read while the button still has its theme colour; once an override is set, this call could
    // return the alert colour instead.
    if (lord_war_button_) lord_war_normal_color_ = lord_war_button_->get_theme_color("font_color");
}

void MainPage::enroll_events() {
    auto bus = EventManager::instance();
    if (!bus) return;
    auto me = self<MainPage>();
    // The bus gets method names as text, and call_method turns them back into calls. A name
    // changed here must be changed there as well, or the event is not handled.
    bus->enroll(EventManager::OPEN_MAIN_LAND, me, "open_main_land");
    bus->enroll(EventManager::WILD_FORCE_MAP, me, "open_wild_map");
    bus->enroll(EventManager::TRAVELING_MERCHANT_MAP, me, "open_traveling_merchant");
    bus->enroll(EventManager::EXPLORATION_NEXT_TURN, me, "_on_next_button_pressed");
}

bool MainPage::call_method(const std::string& method, const fb::VariantArray& args) {
    // The second parameter only tells the compiler the type T; its value is not used. An argument
    // that is absent or of another type becomes null, so a call with too few arguments still
    // reaches the method, which has to accept null.
    auto arg = [&args]<class T>(std::size_t i, T*) -> std::shared_ptr<T> {
        return i < args.size() ? std::dynamic_pointer_cast<T>(args[i].to_object()) : nullptr;
    };
    if (method == "open_main_land") {
        open_main_land();
    } else if (method == "open_wild_map") {
        open_wild_map(arg(0, static_cast<MapEntity*>(nullptr)), arg(1, static_cast<Hero*>(nullptr)));
    } else if (method == "open_traveling_merchant") {
        open_traveling_merchant(arg(0, static_cast<MapEntity*>(nullptr)));
    } else if (method == "_on_next_button_pressed") {
        _on_next_button_pressed();
    } else {
        // False tells the caller that the name is not one of this page's methods.
        return false;
    }
    return true;
}

void MainPage::follow_run() {
    auto run = game_main_data;
    if (!run) return;
    // The round number also decides how many rounds are left until the lord war and whether it is
    // due, so the button is refreshed along with the label.
    run->update_bount.connect(this, [this] {
        update_bount();
        _update_lord_war_button();
    });
    run->update_ep.connect(this, [this] { update_ep(); });
    run->update_food.connect(this, [this] { update_food(); });
    run->update_wood.connect(this, [this] { update_wood(); });
    run->update_stone.connect(this, [this] { update_stone(); });
    run->update_iron_ore.connect(this, [this] { update_iron_ore(); });
    run->update_iron_ingot.connect(this, [this] { update_iron_ingot(); });
    run->update_jin.connect(this, [this] { update_jin(); });
    // Rebuilds the whole board, which also scrolls back to the territory and checks the territory
    // button again.
    run->update_map.connect(this, [this] {
        show_map();
        update_map_level();
    });
    run->lord_war_state_changed.connect(this, [this] { _update_lord_war_button(); });
}

// ---- the top bar ------------------------------------------------------------------

void MainPage::fill_top_bar() {
    update_bount();
    update_map_level();
    update_ep();
    update_wood();
    update_food();
    update_stone();
    update_iron_ore();
    update_iron_ingot();
    update_jin();
}

void MainPage::set_value(const std::shared_ptr<fb::Label>& label, int value) {
    // Full digits here: the short forms belong to the shop pages.
    if (label) label->set_text(std::to_string(value));
}

void MainPage::update_bount() {
    if (game_main_data) set_value(bount_label_, game_main_data->get_bount());
}
void MainPage::update_map_level() {
    if (game_main_data) set_value(map_level_label_, game_main_data->map_level);
}
void MainPage::update_ep() {
    // The only value in the bar shown as a pair, current and maximum, so it doesn't go through
    // set_value.
    if (game_main_data && ep_label_)
        ep_label_->set_text(fb::fmt("%s/%s", game_main_data->get_ep(), game_main_data->get_max_ep()));
}
void MainPage::update_food() {
    if (game_main_data) set_value(food_label_, game_main_data->get_food());
}
void MainPage::update_wood() {
    if (game_main_data) set_value(wood_label_, game_main_data->get_wood());
}
void MainPage::update_stone() {
    if (game_main_data) set_value(stone_label_, game_main_data->get_stone());
}
void MainPage::update_iron_ore() {
    if (game_main_data) set_value(iron_ore_label_, game_main_data->get_iron_ore());
}
void MainPage::update_iron_ingot() {
    if (game_main_data) set_value(iron_ingot_label_, game_main_data->get_iron_ingot());
}
void MainPage::update_jin() {
    if (game_main_data) set_value(jin_label_, game_main_data->get_jin());
}

// Takes the names in lower case with underscores, such as "iron_ore", and gives null for others.
// The round, map level and ep labels can't be reached this way.
std::shared_ptr<fb::Label> MainPage::resource_label(const std::string& name) const {
    if (name == "food") return food_label_;
    if (name == "wood") return wood_label_;
    if (name == "stone") return stone_label_;
    if (name == "iron_ore") return iron_ore_label_;
    if (name == "iron_ingot") return iron_ingot_label_;
    if (name == "jin") return jin_label_;
    return nullptr;
}

// The names are the node names used in bind_controls, and case matters: "Shop" finds the button,
// "shop" gives null.
std::shared_ptr<fb::Button> MainPage::button(const std::string& name) const {
    if (name == "Territory") return territory_button_;
    if (name == "LordWar") return lord_war_button_;
    if (name == "Hero") return hero_button_;
    if (name == "Shop") return shop_button_;
    if (name == "Treasure") return treasure_button_;
    if (name == "Mode") return mode_button_;
    if (name == "Settings") return settings_button_;
    if (name == "Support") return support_button_;
    if (name == "Next") return next_button_;
    return nullptr;
}

// ---- the map board ----------------------------------------------------------------

void MainPage::show_map() {
    // queue_free deletes the cells later, so the list is cleared at once to keep board_cell_at
    // from finding a cell that is about to go.
    for (auto& old : board_cells_) old->queue_free();
    board_cells_.clear();
    auto run = game_main_data;
    if (run && map_grid_) {
        // Row by row, x running fastest, so the children enter the grid in reading order.
        for (int y = 0; y < ToolManager::MAP_SIZE; ++y) {
            for (int x = 0; x < ToolManager::MAP_SIZE; ++x) {
                auto cell = run->map_resource_point.get(fb::Vector2i{x, y}, nullptr);
                if (!cell) continue;
                auto board_cell = fb::layout::instantiate_as<ModuleContainer>(ModuleContainer::LAYOUT);
                // Set before the cell is added to the grid, so it already knows its map cell when
                // it enters the tree.
                board_cell->cell = cell;
                map_grid_->add_child(board_cell);
                board_cells_.push_back(board_cell);
            }
        }
    }
    scroll_to_territory();
    _update_territory_button();
}

void MainPage::scroll_to_territory() {
    if (!map_scroll_) return;
    // Kept by the scroll view and fitted once the grid has its size.
    map_scroll_->set_scroll_horizontal(0.0f);
    // The target is the top of the last row: with a MAP_SIZE of 5, for instance, it would be 4
    // times CELL_PITCH. The first column and the last row are thus brought into view.
    map_scroll_->set_scroll_vertical(static_cast<float>(ToolManager::MAP_SIZE - 1) * CELL_PITCH);
}

// Searches the shown cells by the coordinate of their map cell. Null means that nothing is shown
// there, and _refresh_map_cell then does nothing.
std::shared_ptr<ModuleContainer> MainPage::board_cell_at(fb::Vector2i coordinate) const {
    for (const auto& board_cell : board_cells_)
        if (board_cell->cell && board_cell->cell->coordinate == coordinate) return board_cell;
    return nullptr;
}

void MainPage::_refresh_map_cell(fb::Vector2i coordinate) {
    if (auto board_cell = board_cell_at(coordinate)) board_cell->update_cell_show();
}

void MainPage::_update_territory_button() {
    if (!territory_button_) return;
    auto tools = ToolManager::instance();
    // Hidden as well when there is no run or no tool manager, since living heroes in the barracks
    // can't be checked then.
    territory_button_->set_visible(game_main_data && tools && tools->has_alive_heroes_in_barracks());
}

// ---- the lord war -----------------------------------------------------------------

void MainPage::_update_lord_war_button() {
    auto run = game_main_data;
    if (!run) return;
    const int bount = run->get_bount();
    // Both questions to ToolManager use the same round and the same lord_war_completed_bount, so
    // the button's countdown and the lock on the next button agree. They have to be asked again
    // when either number changes, which is why follow_run connects two signals to this method.
    const int left = ToolManager::get_rounds_until_lord_war(bount, run->lord_war_completed_bount);
    if (lord_war_button_) {
        lord_war_button_->set_text(fb::fmt(LORD_WAR_FORMAT, left));
        // The normal colour is written back explicitly, because an override from an earlier alert
        // would otherwise stay on the button.
        lord_war_button_->add_theme_color_override(
            "font_color", left <= LORD_WAR_ALERT_ROUNDS ? LORD_WAR_ALERT_COLOR : lord_war_normal_color_);
    }
    const bool pending = ToolManager::is_lord_war_round(bount, run->lord_war_completed_bount);
    if (next_button_) {
        // While a lord war is due, the next button is disabled and its tooltip gives the reason;
        // both are reset as soon as it is no longer pending.
        next_button_->set_disabled(pending);
        next_button_->tooltip_text = pending ? LORD_WAR_PENDING_TOOLTIP : "";
    }
}

// Opens the preparation page by itself when a lord war is due, but not while the run is in a fight
// scene.
void MainPage::_try_auto_lord_war() {
    auto run = game_main_data;
    if (!run || run->play_fight_scene) return;
    if (!ToolManager::is_lord_war_round(run->get_bount(), run->lord_war_completed_bount)) return;
    // One preparation page at a time: a second one would only stack on it.
    if (auto open = lord_war_page_.lock(); open && !open->is_queued_for_deletion() && open->is_inside_tree())
        return;
    open_lord_war_page(true);
}

void MainPage::open_lord_war_page(bool fight_mode) {
    auto page = add_page(ToolManager::ENEMY_HERO_FIGHT_PAGE, {{"fight", fb::Variant(fight_mode)}});
    // Only a page opened in fight mode is remembered. One opened from the toolbar passes false and
    // so doesn't count as the open preparation page in _try_auto_lord_war.
    if (fight_mode) lord_war_page_ = page;
}

// ---- pages ------------------------------------------------------------------------

std::shared_ptr<fb::Node> MainPage::add_page(const std::string& path,
                                             const fb::OrderedMap<std::string, fb::Variant>& fields) {
    auto* t = tree();
    if (!t || !t->root()) return nullptr;
    // A missing layout is logged by the loader; the screen stays as it is.
    auto page = fb::layout::instantiate(path);
    if (!page) return nullptr;
    // The properties are set before add_child, so the page has them by the time its _ready runs.
    for (const auto& [key, value] : fields) page->set_property(key, value);
    // Pages go under the root and not under this screen, so they are not its children and are not
    // deleted along with it.
    t->root()->add_child(page);
    if (auto game = Game::instance()) game->dialog_opened.emit(page);
    return page;
}

void MainPage::open_page(const char* path) {
    add_page(path, {});
}

void MainPage::open_main_land() {
    auto* t = tree();
    // queue_free takes effect later, so a second press or event could still arrive here; the
    // deletion check keeps it from adding a second home base.
    if (!t || !t->root() || is_queued_for_deletion()) return;
    // The new screen is built before this one is given up. If its layout is missing, the error is
    // logged and the player stays on the main screen.
    auto home = fb::layout::instantiate(MAIN_LAND);
    if (!home) {
        fb::log::error(fb::fmt("home base not shown, layout missing: %s", MAIN_LAND));
        return;
    }
    t->root()->add_child(home);
    queue_free();
}

// Does the work of add_page itself, because the handler for the page's closing has to be connected
// before the page is added to the tree. A null hero is passed on; a null map entity ends the call.
void MainPage::open_wild_map(const std::shared_ptr<MapEntity>& map_entity,
                             const std::shared_ptr<Hero>& hero) {
    if (!map_entity) return;
    const fb::Vector2i where = map_entity->coordinate;
    // The camp's stock was just rolled: show it now, page or no page.
    _refresh_map_cell(where);
    auto* t = tree();
    if (!t || !t->root()) return;
    auto page = fb::layout::instantiate(WILD_MAP_PAGE);
    if (!page) return;
    page->set_property("map_entity", fb::Variant(map_entity));
    page->set_property("select_hero", fb::Variant(hero));
    // Its departure, however it closes, shows what the hero took.
    if (auto camp_page = std::dynamic_pointer_cast<WildMapPage>(page))
        camp_page->departure.connect(this, [this, where] { _refresh_map_cell(where); });
    else
        page->tree_exiting.connect(this, [this, where] { _refresh_map_cell(where); });
    t->root()->add_child(page);
    if (auto game = Game::instance()) game->dialog_opened.emit(page);
}

void MainPage::open_traveling_merchant(const std::shared_ptr<MapEntity>& map_entity) {
    add_page(TRAVELING_MERCHANT_PAGE, {{"map_entity", fb::Variant(map_entity)}});
}

void MainPage::toggle_mode() {
    auto run = game_main_data;
    if (!run) return;
    // The mode is kept in the run, not in this page, so _ready can show the right caption when the
    // screen is built again. The cells are told afterwards because their input filter has to be
    // applied again under the new mode.
    run->mode = !run->mode;
    if (mode_button_) mode_button_->set_text(run->mode ? MODE_MOVE_TEXT : MODE_EXPLORE_TEXT);
    for (const auto& board_cell : board_cells_) board_cell->apply_input_filter();
}
