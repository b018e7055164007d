/*
 * Draws one cell of the map and runs what a click or a long press on it sets off. Drawing follows
 * signals: the cell reports found and hero changes, the watched entity its removal, the watched
 * hero its hp and mp. Input goes from on_input to on_click and on to the click_road coroutine,
 * which reveals fog, starts the entity's action or moves a hero, and may wait for an encounter
 * dialog. The cell must be set before _ready runs, because its two signals are connected there and
 * nowhere else.
 */
#include "page/module/module_container.h"

#include <cstdlib>

#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/map/base_beast_map.h"
#include "data/map/boss_map.h"
#include "data/map/cell.h"
#include "data/map/resource_box_map.h"
#include "data/map/space_map.h"
#include "data/map/wild_camp_map.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/layout/layout.h"
#include "engine/scene/scene_tree.h"
#include "global/game/game.h"
#include "global/tool_manager/tool_manager.h"

FB_REGISTER_NODE(ModuleContainer);

namespace {

std::shared_ptr<fb::StyleBoxFlat> flat(const std::shared_ptr<fb::StyleBox>& box) {
    return std::dynamic_pointer_cast<fb::StyleBoxFlat>(box);
}

template <class T>
void set_shown(const std::shared_ptr<T>& item, bool visible) {
    if (item) item->set_visible(visible);
}

}  // namespace

// Keys must match an entity's address_name exactly. Five chest names share one picture, and "下一层"
// is the name del_map gives a beaten boss.
const fb::OrderedMap<std::string, std::string>& ModuleContainer::MAP_TEXTURES() {
    static const fb::OrderedMap<std::string, std::string> table{
        {"白银宝箱", "baiyinbaoxiang.png"},
        {"地图boss", "boss.png"},
        {"下一层", "next_layer.png"},
        {"领地", "chengbao.png"},
        {"果林", "guolin.png"},
        {"黄金宝箱", "huangjinbaoxiang.png"},
        {"金矿", "jinkuang.png"},
        {"矿山", "kuangsan.png"},
        {"魔力井", "molijing.png"},
        {"青铜宝箱", "qingtongbaoxiang.png"},
        {"森林", "senlin.png"},
        {"铁矿", "tiekuang.png"},
        {"野外兵营", "yewaibingying.png"},
        {"野生图书馆", "yewaitushuguan.png"},
        {"游商", "youshang.png"},
        {"食物宝箱", "ziyuanbaox.png"},
        {"木头宝箱", "ziyuanbaox.png"},
        {"石头宝箱", "ziyuanbaox.png"},
        {"铁矿宝箱", "ziyuanbaox.png"},
        {"金矿宝箱", "ziyuanbaox.png"},
    };
    return table;
}

std::string ModuleContainer::map_texture_path(const std::shared_ptr<MapEntity>& entity) {
    if (!entity) return "";
    std::string file;
    // The order of the tests decides the picture. Beasts come first, so their name is never looked
    // up; the name comes before the BossMap test, so a boss renamed to "下一层" gets
    // resource/ui/map/next_layer.png and not boss.png.
    if (auto beast = std::dynamic_pointer_cast<BaseBeastMap>(entity)) {
        file = beast->intensity == 1 ? ELITE_ENEMY_TEXTURE : COMMON_ENEMY_TEXTURE;
    } else if (auto* named = MAP_TEXTURES().get_ptr(entity->address_name)) {
        file = *named;
    } else if (std::dynamic_pointer_cast<ResourceBoxMap>(entity)) {
        file = RESOURCE_BOX_TEXTURE;
    } else if (std::dynamic_pointer_cast<BossMap>(entity)) {
        file = BOSS_TEXTURE;
    }
    return file.empty() ? file : std::string(MAP_TEXTURE_DIR) + file;
}

fb::Color ModuleContainer::ring_border_color(fb::Vector2i coordinate) {
    switch (ToolManager::map_ring(coordinate)) {
        case 1:
            return INNER_RING_BORDER;
        case 2:
            return MIDDLE_RING_BORDER;
        default:
            return OUTER_RING_BORDER;
    }
}

ModuleContainer::ModuleContainer() : fb::Control("ModuleContainer") {}

void ModuleContainer::_ready() {
    const char* who = "ModuleContainer";
    background_ = fb::bind_node<fb::Panel>(*this, "Background", who);
    fog_ = fb::bind_node<fb::Control>(*this, "Fog", who);
    entity_area_ = fb::bind_node<fb::Control>(*this, "Entity", who);
    picture_ = fb::bind_node<fb::TextureRect>(*this, "Entity/Picture", who);
    level_label_ = fb::bind_node<fb::Label>(*this, "Entity/Level", who);
    name_label_ = fb::bind_node<fb::Label>(*this, "Name", who);
    stock_label_ = fb::bind_node<fb::Label>(*this, "Stock", who);
    portrait_ = fb::bind_node<fb::TextureRect>(*this, "Portrait", who);
    status_ = fb::bind_node<fb::Control>(*this, "Status", who);
    hp_bar_ = fb::bind_node<fb::ProgressBar>(*this, "Status/Hp", who);
    mp_bar_ = fb::bind_node<fb::ProgressBar>(*this, "Status/Mp", who);
    // A private copy: every cell colours its own background and border.
    if (background_) background_->own_style();

    gui_input.connect(this, [this](fb::InputEvent& e) { on_input(e); });

    // Changes made before this point reached no handler, so each part is drawn once by hand after
    // connecting.
    if (cell) {
        cell->update_hero.connect(this, [this] { update_hero(); });
        cell->update_found.connect(this, [this] { update_cell_show(); });
    }
    update_cell_show();
    update_hero();
    update_danger_zone();
    apply_input_filter();
}

long long ModuleContainer::now_msec() const {
    if (auto* t = tree()) return t->ticks_msec();
    if (auto* s = fb::Scheduler::current()) return s->ticks_msec();
    return 0;
}

// ---- drawing ----------------------------------------------------------------------

void ModuleContainer::watch_entity() {
    // A redraw of the same entity ends here, so del_map is connected once per entity however often
    // the cell is drawn.
    if (!cell || watched_entity_ == cell->data) return;
    watched_entity_ = cell->data;
    entity_conn_ = fb::ScopedConnection();
    if (watched_entity_)
        entity_conn_ = watched_entity_->del_map.connect(
            this, [this](std::shared_ptr<MapEntity> sender) { del_map(sender); });
}

void ModuleContainer::update_cell_show() {
    if (!cell || !cell->data) return;
    watch_entity();
    set_shown(name_label_, false);
    if (cell->found()) {
        set_shown(fog_, false);
        if (std::dynamic_pointer_cast<SpaceMap>(cell->data)) {
            set_shown(entity_area_, false);
            _update_wild_stock_label();
        } else {
            update_map_point_show();
        }
    } else {
        set_shown(fog_, true);
        set_shown(entity_area_, false);
        set_shown(level_label_, false);
        // Nothing of what stands on a fogged cell shows.
        if (stock_label_) {
            stock_label_->set_text("");
            stock_label_->set_visible(false);
        }
    }
    apply_input_filter();
}

void ModuleContainer::update_map_point_show() {
    if (!cell || !cell->data) return;
    const auto& entity = cell->data;
    const std::string path = map_texture_path(entity);
    // Level is a child of the Entity node, so hiding the area hides the picture and the level
    // together.
    if (path.empty()) {
        set_shown(entity_area_, false);
        _update_wild_stock_label();
        return;
    }
    set_shown(entity_area_, true);
    if (picture_) picture_->set_texture_path(path);
    if (level_label_) {
        level_label_->set_text(fb::fmt("LV%s", entity->address_level));
        level_label_->set_visible(entity->address_level != 0);
        level_label_->set_font_color(entity->address_color);
    }
    _update_wild_stock_label();
}

void ModuleContainer::_update_wild_stock_label() {
    if (!stock_label_) return;
    // Only a camp with a non-empty un_lock_id shows its stock; otherwise the caption is emptied,
    // so an earlier entity's text cannot linger.
    auto camp = cell ? std::dynamic_pointer_cast<WildCampMap>(cell->data) : nullptr;
    if (camp && !camp->un_lock_id.empty()) {
        stock_label_->set_text(fb::fmt("库存:%s", camp->get_total_stock()));
        stock_label_->horizontal_alignment = fb::HAlign::Center;
        stock_label_->vertical_alignment = fb::VAlign::Top;
        stock_label_->set_visible(true);
    } else {
        stock_label_->set_text("");
        stock_label_->set_visible(false);
    }
}

void ModuleContainer::watch_hero(const std::shared_ptr<Hero>& shown) {
    // The hp and mp connections are replaced as a pair, so the two bars never follow different
    // heroes. Null leaves both disconnected.
    if (watched_hero_ == shown) return;
    watched_hero_ = shown;
    hero_hp_conn_ = fb::ScopedConnection();
    hero_mp_conn_ = fb::ScopedConnection();
    if (!shown) return;
    hero_hp_conn_ = shown->update_hp.connect(this, [this] { update_hero_hp(); });
    hero_mp_conn_ = shown->update_mp.connect(this, [this] { update_hero_mp(); });
}

// Prunes the cell's hero list, then picks afresh who is drawn, so the portrait may change without
// any hero having moved. The bar updates at the end call back here only for a dead hero, and the
// picked one has just passed is_alive, so the calls don't loop.
void ModuleContainer::update_hero() {
    if (!cell) return;
    // A reference, so dead heroes leave the cell's own list and not a copy. Walking from the end
    // keeps the remaining indexes valid: erasing entry 1 of 3 shifts only entry 2, which was
    // already checked.
    auto& list = cell->hero_arr;
    for (std::size_t i = list.size(); i-- > 0;)
        if (!list[i] || !list[i]->is_alive()) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    if (list.empty()) {
        set_shown(portrait_, false);
        set_shown(status_, false);
        watch_hero(nullptr);
        hero = nullptr;
        return;
    }
    // Which hero shows is for the eye only: it draws nothing from the rules' generator.
    hero = *fb::cosmetic_random().pick(list);
    watch_hero(hero);
    set_shown(portrait_, true);
    set_shown(status_, true);
    // A hero without a portrait keeps the picture shown before.
    if (portrait_)
        if (auto tex = hero->get_portrait_texture()) portrait_->texture = tex;
    update_hero_hp();
    update_hero_mp();
}

void ModuleContainer::update_hero_hp() {
    // A dead hero's bar isn't drawn: update_hero drops the hero from the list and shows another
    // living one, or none.
    if (!hero || !hero->is_alive()) {
        update_hero();
        return;
    }
    if (!hp_bar_) return;
    hp_bar_->set_max(hero->max_hp);
    hp_bar_->set_value(hero->get_hp());
}

void ModuleContainer::update_hero_mp() {
    if (!hero || !hero->is_alive()) {
        update_hero();
        return;
    }
    if (!mp_bar_) return;
    mp_bar_->set_max(hero->max_mp);
    mp_bar_->set_value(hero->get_mp());
}

void ModuleContainer::update_danger_zone() {
    auto tools = ToolManager::instance();
    apply_danger_zone(tools ? tools->get_enemy_danger_zone() : fb::OrderedMap<fb::Vector2i, bool>{});
}

// Only the zone's keys count, not the bool stored with them. Tint and ring border live in the same
// style box, and both are written on each call.
void ModuleContainer::apply_danger_zone(const fb::OrderedMap<fb::Vector2i, bool>& zone) {
    if (!background_ || !cell) return;
    auto box = flat(background_->own_style());
    if (!box) return;
    box->bg_color = zone.contains(cell->coordinate) ? DANGER_PANEL_BG : DEFAULT_PANEL_BG;
    box->border_color = ring_border_color(cell->coordinate);
}

fb::Color ModuleContainer::background_color() const {
    if (!background_) return {};
    auto box = flat(background_->own_style());
    return box ? box->bg_color : fb::Color{};
}

fb::Color ModuleContainer::border_color() const {
    if (!background_) return {};
    auto box = flat(background_->own_style());
    return box ? box->border_color : fb::Color{};
}

// One change can alter the tint of other cells, so the zone is worked out once and handed to each
// ModuleContainer under the same parent.
void ModuleContainer::_refresh_danger_zones() {
    auto tools = ToolManager::instance();
    const auto zone = tools ? tools->get_enemy_danger_zone() : fb::OrderedMap<fb::Vector2i, bool>{};
    auto* board = parent();
    if (!board) {
        apply_danger_zone(zone);
        return;
    }
    for (const auto& child : board->children())
        if (auto other = std::dynamic_pointer_cast<ModuleContainer>(child)) other->apply_danger_zone(zone);
}

// The comparison with cell->data ignores a sender that no longer stands on the cell; without it, a
// late signal would wipe the successor.
void ModuleContainer::del_map(const std::shared_ptr<MapEntity>& map_entity) {
    if (!cell || !map_entity || map_entity != cell->data) return;
    if (auto boss = std::dynamic_pointer_cast<BossMap>(map_entity)) {
        // The beaten boss stays as the way down to the next level.
        boss->enemy = nullptr;
        boss->address_name = "下一层";
    } else {
        // The new ground takes over the coordinate, and update_cell_show below moves the watch to
        // it and sets the input filter anew.
        auto ground = std::make_shared<SpaceMap>();
        ground->coordinate = cell->coordinate;
        cell->data = ground;
    }
    update_cell_show();
    _refresh_danger_zones();
}

// ---- input ------------------------------------------------------------------------

void ModuleContainer::apply_input_filter() {
    auto run = ToolManager::current_run();
    bool passes = false;
    if (run && run->mode) {
        passes = true;
    } else if (cell && cell->found() && std::dynamic_pointer_cast<SpaceMap>(cell->data)) {
        // Found empty ground lets presses go on to the scrolling map.
        passes = true;
    }
    set_mouse_filter(passes ? fb::MouseFilter::Pass : fb::MouseFilter::Stop);
}

// A press starts the timer, and its release is either a click or the end of a long press. Released
// after 300 ms it reaches on_click; after 1500 ms _process has opened the popup in between, and
// the release only clears is_press_start.
void ModuleContainer::on_input(fb::InputEvent& e) {
    if (e.type != fb::InputEvent::Type::MouseButton || e.button != fb::MouseButton::Left) return;
    auto run = ToolManager::current_run();
    if (run && run->mode) {
        // Move mode: the board only hands the event on.
        map_input.emit(e);
        apply_input_filter();
        return;
    }
    apply_input_filter();
    if (e.pressed) {
        // A press on fog isn't timed, so it never opens the popup; its release still counts as a
        // click and can reveal the cell.
        if (cell && cell->found()) {
            press_start_msec_ = now_msec();
            // 0 stands for "no press"; a press at the very first tick still counts.
            if (press_start_msec_ == 0) press_start_msec_ = 1;
            press_start_time = static_cast<double>(press_start_msec_) / 1000.0;
            // The long-press check runs every frame, only while a press is timed.
            set_process(true);
        }
        return;
    }
    if (is_press_start) {
        is_press_start = false;
        return;
    }
    press_start_time = 0.0;
    press_start_msec_ = 0;
    set_process(false);
    // A release handed over to a scroll or a drag is no click.
    if (e.canceled) return;
    on_click();
}

void ModuleContainer::_process(double /*delta*/) {
    if (press_start_msec_ == 0) {
        set_process(false);
        return;
    }
    // Strictly longer: a press begun at 5000 still waits at 6000 and opens the popup at 6001.
    if (now_msec() - press_start_msec_ <= LONG_PRESS_MSEC) return;
    press_start_time = 0.0;
    press_start_msec_ = 0;
    set_process(false);
    is_press_start = true;
    open_info_popup();
}

void ModuleContainer::open_info_popup() {
    if (!cell || !cell->data) return;
    auto game = Game::instance();
    if (!game) return;
    if (auto page = game->open_on_top(INFO_PAGE)) page->set_property("object", fb::Variant(cell->data));
}

void ModuleContainer::on_click() {
    auto run = ToolManager::current_run();
    auto tools = ToolManager::instance();
    if (!run || !tools || !cell) return;
    // is_nearby gives the coordinate of a group that can act here, with BARRACKS_COORD standing
    // for none. A click also counts when the cell has its own entry in play_map_point.
    const bool reach = tools->is_nearby(cell->coordinate) != ToolManager::BARRACKS_COORD;
    if (!reach && !run->play_map_point.contains(cell->coordinate)) return;
    fb::spawn(self<ModuleContainer>(), click_road());
}

// ---- the click road ---------------------------------------------------------------

fb::Task<> ModuleContainer::click_road() {
    // The flag spans the waits below: a click made while a reveal or a dialog is pending starts a
    // coroutine that ends here at once.
    if (_is_handling_click) co_return;
    _is_handling_click = true;
    // Holds this node alive while the coroutine is suspended.
    auto keep = self<ModuleContainer>();
    auto run = ToolManager::current_run();
    auto tools = ToolManager::instance();
    if (run && tools && cell) {
        const fb::Vector2i here = cell->coordinate;
        // Heroes on the cell come before heroes nearby, and a cell with only dead ones is treated
        // as unoccupied.
        auto on_cell = ToolManager::get_alive_heroes_from_arr(run->play_map_point.get(here, {}));
        if (!on_cell.empty()) {
            // This choice matters to the game, so it comes from fb::random() and not from the
            // cosmetic generator update_hero uses.
            auto by = *fb::random().pick(on_cell);
            if (!cell->found()) {
                co_await _try_reveal_fog(by);
            } else if (auto entity = cell->data) {
                // Not waited for: the entity's action runs on by itself.
                entity->chick(by);
            }
        } else {
            // Nobody alive stands here, so the nearby group acts: a fogged cell is revealed
            // without a move, and a found one is entered by a single hero. A refused move returns
            // null and skips the enemy check.
            const fb::Vector2i group = tools->is_nearby(here);
            if (group != ToolManager::BARRACKS_COORD) {
                if (!cell->found()) {
                    auto living = ToolManager::get_alive_heroes_from_arr(run->play_map_point.get(group, {}));
                    if (!living.empty()) co_await _try_reveal_fog(*fb::random().pick(living));
                } else if (auto mover = _move_hero_to_cell(group)) {
                    co_await _check_enemies_after_move(mover);
                }
            }
        }
    }
    // The branches above all run on to here, so a refused reveal or move doesn't leave the cell
    // deaf to clicks.
    _is_handling_click = false;
    apply_input_filter();
}

fb::Task<> ModuleContainer::_try_reveal_fog(std::shared_ptr<Hero> by) {
    auto run = ToolManager::current_run();
    auto game = Game::instance();
    if (!run || !cell) co_return;
    if (ToolManager::is_map_enemy(cell->data)) {
        // An enemy shows itself for nothing, and the encounter follows.
        cell->set_found(true);
        _refresh_danger_zones();
        // Two frames pass before the dialog, which leaves room for the revealed cell to be drawn.
        co_await fb::next_frame();
        co_await fb::next_frame();
        co_await _handle_enemy_encounter(cell->data, by);
        co_return;
    }
    if (run->consume_ep(REVEAL_EP)) {
        cell->set_found(true);
        _refresh_danger_zones();
    } else if (game) {
        game->handle_insufficient_ep();
    }
}

// Picks one living hero of the group at `from`, charges the move and shifts the hero here. The
// refusals all come before the first change to the groups, so null means nobody moved.
std::shared_ptr<Hero> ModuleContainer::_move_hero_to_cell(fb::Vector2i from) {
    auto run = ToolManager::current_run();
    auto game = Game::instance();
    if (!run || !cell) return nullptr;
    const fb::Vector2i to = cell->coordinate;
    auto* group = run->play_map_point.get_ptr(from);
    if (!group) return nullptr;
    auto living = ToolManager::get_alive_heroes_from_arr(*group);
    if (living.empty()) return nullptr;
    // Steps are counted along both axes: from (2,3) to (3,3) costs 5, to (3,4) costs 10.
    const int cost = MOVE_EP_PER_STEP * (std::abs(to.x - from.x) + std::abs(to.y - from.y));
    if (!run->consume_ep(cost)) {
        if (game) game->handle_insufficient_ep();
        return nullptr;
    }
    auto mover = living.size() == 1 ? living.front() : *fb::random().pick(living);

    // The run's groups and the cells both track where a hero stands, so old and new place are
    // updated in each. Comparing pointers takes out just this hero and leaves the rest of the
    // group.
    for (auto it = group->begin(); it != group->end(); ++it) {
        if (*it == mover) {
            group->erase(it);
            break;
        }
    }
    // An emptied group loses its key, since on_click takes a key's mere presence as leave to act.
    // `group` points into the map and must not be used from here on.
    if (group->empty()) run->play_map_point.erase(from);
    if (auto origin = run->map_resource_point.get(from, nullptr)) origin->remove_hero(mover);

    run->play_map_point[to].push_back(mover);
    cell->add_hero(mover);
    return mover;
}

fb::Task<> ModuleContainer::_check_enemies_after_move(std::shared_ptr<Hero> mover) {
    auto tools = ToolManager::instance();
    if (!tools || !cell) co_return;
    // The move is already paid for and done when the encounter is looked up, so the dialog
    // concerns the cell just entered.
    auto enemy = tools->get_move_encounter_enemy(cell->coordinate);
    if (!enemy) co_return;
    co_await _handle_enemy_encounter(enemy, mover);
}

// Both pointers are taken by value, so enemy and hero stay alive while the dialog is awaited. Only
// the answer "fight" starts the entity's action; every other string counts as an escape.
fb::Task<> ModuleContainer::_handle_enemy_encounter(std::shared_ptr<MapEntity> enemy,
                                                    std::shared_ptr<Hero> with) {
    auto game = Game::instance();
    if (!game || !enemy) co_return;
    const std::string choice = co_await game->show_map_enemy_box(enemy, with);
    if (choice == "fight") {
        enemy->chick(with);
        co_return;
    }
    // Escaping costs energy; without it the encounter still ends, unpaid.
    auto run = ToolManager::current_run();
    if (run && !run->consume_ep(ESCAPE_EP)) game->handle_insufficient_ep();
}
