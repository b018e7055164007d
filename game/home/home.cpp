/*
 * Drives the title screen from opening to the choice of a run. On ready it binds the layout's
 * nodes, wires the buttons, builds the portrait row and starts the store check, while a spawned
 * task sizes the portraits one frame later. Where a store is available, its login and compliance
 * signals decide when the login box gives way to the menu. Start opens role selection, or first
 * asks about a saved run; a yes loads it and picks the screen to open from the loaded state.
 */
#include "home/home.h"

#include <algorithm>
#include <string>
#include <vector>

#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/role.h"
#include "engine/core/task.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "global/ItemManager/ItemManager.h"
#include "global/game/game.h"
#include "global/game/store_services.h"
#include "global/message/and_not_box.h"
#include "global/saveGame/save_game_manager.h"
#include "global/tool_manager/tool_manager.h"

FB_REGISTER_NODE(Home);

namespace {

// The page is used again after the wait, so it must still exist when the task resumes. The wait is
// needed because size_portraits gives up while the panel has no size.
fb::Task<> size_next_frame(Home* page) {
    co_await fb::next_frame();
    page->size_portraits();
}

}  // namespace

Home::Home() : fb::Control("Home") {}

void Home::_ready() {
    const char* who = "Home";
    menu_ = fb::bind_node<fb::Control>(*this, "Menu", who);
    login_box_ = fb::bind_node<fb::Control>(*this, "LoginBox", who);
    portrait_panel_ = fb::bind_node<fb::Control>(*this, "PortraitPanel", who);
    portrait_row_ = fb::bind_node<fb::BoxContainer>(*this, "PortraitPanel/Row", who);
    start_ = fb::bind_node<fb::Button>(*this, "Menu/Start", who);
    settings_ = fb::bind_node<fb::Button>(*this, "Menu/Settings", who);
    exit_ = fb::bind_node<fb::Button>(*this, "Menu/Exit", who);
    login_ = fb::bind_node<fb::Button>(*this, "LoginBox/Login", who);

    // Start, settings and exit act as soon as they go down.
    for (const auto& b : {start_, settings_, exit_})
        if (b) b->action_mode = fb::BaseButton::ActionMode::Press;
    if (start_) start_->pressed.connect(this, [this] { press_start(); });
    if (settings_) settings_->pressed.connect(this, [this] { press_settings(); });
    if (exit_) exit_->pressed.connect(this, [this] { press_exit(); });
    if (login_) login_->pressed.connect(this, [this] { press_login(); });

    // The row must be filled before the spawned task runs: size_portraits returns at once when the
    // row has no children, and nothing here calls it a second time.
    build_portraits();
    fb::spawn(self(), size_next_frame(this));
    start_login_flow();
}

// ---- portraits ------------------------------------------------------------------

void Home::build_portraits() {
    if (!portrait_row_) return;
    // Clearing first lets a second build replace the portraits instead of doubling them.
    portrait_row_->remove_all_children();
    auto items = ItemManager::instance();
    if (!items) return;
    std::vector<std::shared_ptr<Role>> roles;
    for (const auto& [id, role] : items->role_all_dic)
        if (role) roles.push_back(role);
    // Sorting by id keeps the row's order independent of the order in which the role table is
    // stored.
    std::sort(roles.begin(), roles.end(), [](const auto& a, const auto& b) { return a->id < b->id; });
    // The portraits are decoded together before the row takes them.
    std::vector<std::string> paths;
    // These paths must be built exactly as in the loop below, or the preload would decode files
    // the loop never asks for.
    for (const auto& role : roles) paths.push_back(ROLE_PORTRAIT_DIR + role->name + ".png");
    fb::textures::preload(paths);
    for (const auto& role : roles) {
        const std::string path = ROLE_PORTRAIT_DIR + role->name + ".png";
        // A role without a picture is left out, so the row can hold fewer portraits than there are
        // roles.
        if (!fb::textures::exists(path)) continue;
        auto texture = fb::textures::load(path);
        if (!texture) continue;
        auto portrait = std::make_shared<fb::TextureRect>(role->name);
        portrait->texture = texture;
        portrait->expand = true;
        portrait->stretch_mode = fb::StretchMode::KeepAspectCentered;
        portrait->size_flags_vertical = fb::SIZE_SHRINK_CENTER;
        portrait->corner_radius = PORTRAIT_CORNER_RADIUS;
        portrait->set_mouse_filter(fb::MouseFilter::Ignore);
        // The picture's own size serves as the minimum until size_portraits replaces it.
        portrait->set_custom_minimum_size(texture->size());
        portrait_row_->add_child(portrait);
    }
}

// Works in two passes: each picture is scaled to one common height while the widths are summed,
// then all shrink by one factor if the sum is too wide. With a 1000 x 500 panel the height is 460,
// so a 300 x 600 picture becomes 230 x 460. Five of them with a separation of 10 need 1190, the
// room is 968, and the factor of about 0.81 brings each to roughly 187 x 374. The first pass
// starts from the texture, so repeated calls do not shrink the portraits further.
void Home::size_portraits() {
    if (!portrait_row_ || !portrait_panel_ || portrait_row_->child_count() == 0) return;
    const fb::Vector2 panel = portrait_panel_->size();
    if (panel.x <= 0 || panel.y <= 0) return;
    const float target_h = PORTRAIT_HEIGHT_RATIO * panel.y;
    std::vector<std::shared_ptr<fb::TextureRect>> portraits;
    float total = 0;
    for (const auto& c : portrait_row_->children()) {
        auto p = std::dynamic_pointer_cast<fb::TextureRect>(c);
        if (!p) continue;
        portraits.push_back(p);
        // A texture of zero height would cause a division by zero below. Such a portrait keeps its
        // minimum size, but still counts for the gaps and for the shrinking.
        if (!p->texture || p->texture->height() <= 0) continue;
        const fb::Vector2 img = p->texture->size();
        const fb::Vector2 scaled(img.x * target_h / img.y, target_h);
        p->set_custom_minimum_size(scaled);
        total += scaled.x;
    }
    // The row puts a gap between neighbours only, so n portraits have n - 1 gaps.
    if (portraits.size() > 1)
        total += static_cast<float>(portraits.size() - 1) *
                 static_cast<float>(portrait_row_->get_theme_constant("separation"));
    const float room = panel.x - PORTRAIT_SIDE_ALLOWANCE;
    if (total <= room || total <= 0) return;
    const float factor = room / total;
    for (const auto& p : portraits) p->set_custom_minimum_size(p->custom_minimum_size() * factor);
}

// ---- store login and the age check ---------------------------------------------------

void Home::start_login_flow() {
    auto store = StoreServices::instance();
    if (store && store->available()) {
        // With a login in place, neither the box nor the menu is touched here; the compliance
        // result decides what shows.
        if (store->is_logged_in()) {
            store->start_age_compliance();
        } else {
            // The menu stays hidden through login and age check, until on_compliance_result
            // receives COMPLIANCE_PASSED.
            if (login_box_) login_box_->set_visible(true);
            if (menu_) menu_->set_visible(false);
        }
    } else {
        if (login_box_) login_box_->set_visible(false);
        if (menu_) menu_->set_visible(true);
    }
    // Both results are heard on every visit; the connections end with the page.
    if (store) {
        store->login_result.connect(this, [this](int code, std::string msg) { on_login_result(code, msg); });
        store->compliance_result.connect(
            this, [this](int code, std::string msg) { on_compliance_result(code, msg); });
    }
}

void Home::press_login() {
    if (auto store = StoreServices::instance()) store->login();
}

// A successful login does not open the menu yet, it only starts the age check. With another code
// the login box stays up for a new try.
void Home::on_login_result(int code, const std::string& /*message*/) {
    if (code != LOGIN_OK) return;
    if (auto store = StoreServices::instance()) store->start_age_compliance();
}

// COMPLIANCE_LOG_OUT has the same value as LOGIN_OK, 1001, so the two signals need separate
// handlers: the same number means success in one and logging out in the other.
void Home::on_compliance_result(int code, const std::string& /*message*/) {
    if (code == COMPLIANCE_PASSED) {
        if (login_box_) login_box_->set_visible(false);
        if (menu_) menu_->set_visible(true);
    } else if (code == COMPLIANCE_LOG_OUT) {
        if (auto store = StoreServices::instance()) store->logout();
    }
}

// ---- the menu -----------------------------------------------------------------------------

void Home::press_start() {
    if (asking_) return;
    auto saves = SaveGameManager::instance();
    if (saves && saves->hava_save_game()) {
        auto box = AndNotBox::make();
        box->message = CONTINUE_TEXT;
        // The backdrop keeps a second start press from stacking another question.
        box->must_click = true;
        box->selectResult.connect(this,
                                  [this](bool answer, fb::VariantArray data) { selectResult(answer, data); });
        asking_ = true;
        if (auto* t = tree(); t && t->root()) t->root()->add_child(box);
        return;
    }
    open_role_select();
}

// The flag is cleared for both answers, so Start works again if the player comes back to this
// page. A no leaves the save file alone; nothing on this path deletes it.
void Home::selectResult(bool reslut, const fb::VariantArray& /*data*/) {
    asking_ = false;
    if (reslut) {
        continue_saved_run();
    } else {
        open_role_select();
    }
}

void Home::open_role_select() {
    if (auto game = Game::instance()) game->open_on_top(ROLE_SELECT_PAGE);
}

void Home::continue_saved_run() {
    auto game = Game::instance();
    auto saves = SaveGameManager::instance();
    if (!game || !saves) return;
    // A failed load has shown its toast; the title stays as it is.
    if (!saves->load_game() || !game->game_main_data) return;
    // A run whose last hero fell is saved with its defeat before the run-end page
    // awards its talent points; closing the game on that page leaves it behind.
    // It cannot be played on, and its points are already paid: clear it and go
    // on to a new run instead of opening a board without a living hero.
    if (auto tools = ToolManager::instance(); tools && tools->check_game_over()) {
        // Both copies of the finished run have to go, the loaded one and its file. With the file
        // left in place, the next Start would offer the same run again.
        game->game_main_data = nullptr;
        saves->del_game_file();
        game->show_error_message(RUN_OVER_TEXT);
        open_role_select();
        return;
    }
    auto run = game->game_main_data;
    const auto& points = run->play_map_point;
    // Only a run whose single point is the barracks counts as being at home. The barracks plus one
    // more point, one point elsewhere, or no point at all lead to the map.
    const bool on_map = points.size() > 1 || !points.contains(GameMainData::BARRACKS_COORD);
    const bool in_battle = run->play_fight_scene != nullptr;
    if (on_map) {
        // Without the main screen the title stays, so the player is never left on nothing.
        if (!game->open_on_top(MAIN_SCREEN)) return;
        // The page is freed only after the main screen has opened.
        queue_free();
    } else {
        game->setScene(HOME_BASE_SCREEN);
    }
    // The fight page is opened last so that it lies above the map or the home base.
    if (in_battle) game->open_on_top(ToolManager::FIGHT_PAGE);
}

void Home::press_settings() {
    if (auto game = Game::instance()) game->open_on_top(SETTINGS_PAGE);
}

void Home::press_exit() {
    if (auto* t = tree()) t->quit();
}
