/*
 * Lets the player browse the roles, unlock one, adjust the shared talent slots and go on to the
 * difficulty page. The arrows move index through id_arr, and show_role_info then redraws every
 * part from role. Talent presses go to ItemManager, which answers whether the change was made; the
 * page then redraws from the stored data instead of tracking it itself. Rows and slot panels are
 * rebuilt on each redraw, not updated in place. The cards and treasures shown are copies, so
 * drawing them does not alter the shared tables.
 */
#include "page/hero/role_select_page.h"

#include <algorithm>

#include "data/Treasure/treasure.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/game_main_data/role.h"
#include "data/game_main_data/role_talent_data.h"
#include "data/talent/Talent.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "engine/ui/style_box.h"
#include "global/ItemManager/ItemManager.h"
#include "global/game/game.h"
#include "page/hero/difficulty_select_page.h"
#include "page/hero/role_battle_show_item.h"
#include "page/hero/role_treasure_show_item.h"

FB_REGISTER_NODE(RoleSelectPage);

namespace {

const fb::Color LOCK_RED(0.92f, 0.22f, 0.22f);
const fb::Color CLOSED_GREY(0.55f, 0.55f, 0.55f);
const fb::Color SLOT_FILL(0.10f, 0.11f, 0.15f, 0.92f);
const fb::Color GREYED(0.5f, 0.5f, 0.5f, 0.8f);

void toast(const std::string& text) {
    if (auto game = Game::instance()) game->show_error_message(text);
}

// Old rows go at the end of the frame; taking them out now lets the
// container lay out the new ones at once (and a row may be the one whose
// press is being handled).
void clear_rows(const std::shared_ptr<fb::Container>& box) {
    if (!box) return;
    for (auto& c : box->children()) c->queue_free();
    box->remove_all_children();
}

// A card row as wide as its grid allows.
void fit_row(const std::shared_ptr<fb::Control>& row, const std::shared_ptr<fb::Container>& grid) {
    // A grid without a minimum width leaves the row as it is. With a grid 400 wide, a row of 180
    // by 48 becomes 400 by 48, so the height is kept.
    const float width = grid->custom_minimum_size().x;
    if (width > 0) row->set_custom_minimum_size({width, row->custom_minimum_size().y});
}

// The fill is the same for all slots; the border alone carries the rarity colour, or the grey of a
// closed slot.
std::shared_ptr<fb::StyleBoxFlat> slot_box(fb::Color border) {
    auto box = std::make_shared<fb::StyleBoxFlat>();
    box->bg_color = SLOT_FILL;
    box->border_color = border;
    box->set_border_width_all(3);
    box->set_corner_radius_all(10);
    return box;
}

std::shared_ptr<fb::Label> slot_label(const std::string& text, fb::Color color) {
    auto label = std::make_shared<fb::Label>("Name");
    label->set_text(text);
    label->set_font_size(24);
    label->set_font_color(color);
    label->horizontal_alignment = fb::HAlign::Center;
    label->vertical_alignment = fb::VAlign::Center;
    label->set_custom_minimum_size({0, 40});
    return label;
}

std::shared_ptr<fb::Button> slot_button(const std::string& name, const std::string& text) {
    auto b = std::make_shared<fb::Button>(name, text);
    b->set_custom_minimum_size({150, 48});
    b->add_theme_font_size_override("font_size", 22);
    return b;
}

}  // namespace

// Rarities outside 0 to 5 take the nearest end: 7 uses entry 5 and -1 uses entry 0. The colour
// table therefore needs at least six entries.
fb::Color RoleSelectPage::rarity_color(int rarity) {
    return TALENT_RARITY_COLORS[static_cast<std::size_t>(std::clamp(rarity, 0, 5))];
}

fb::Vector2 RoleSelectPage::fit_portrait(fb::Vector2 image) {
    // An image without a size would lead to a division by zero below.
    if (image.x <= 0 || image.y <= 0) return {0, 0};
    // The smaller ratio wins, so both sides fit and the proportions stay. If the limit were 300 by
    // 400, a 600 by 400 image would have ratios 0.5 and 1 and become 300 by 200. The scale is not
    // capped at 1, so a small image is enlarged.
    const float scale = std::min(ROLE_PORTRAIT_MAX_SIZE.x / image.x, ROLE_PORTRAIT_MAX_SIZE.y / image.y);
    return image * scale;
}

RoleSelectPage::RoleSelectPage() : fb::Control("RoleSelectPage") {}

// The order counts: nodes are bound first, then the ids are collected and a role is chosen, then
// the shared talents are refreshed, and only then is everything drawn. Drawing before the refresh
// would show slots that are about to change.
void RoleSelectPage::_ready() {
    const char* who = "RoleSelectPage";
    info_box_ = fb::bind_node<fb::Control>(*this, "RolePanel/Info", who);
    name_ = fb::bind_node<fb::Label>(*this, "RolePanel/Info/Name", who);
    desc_ = fb::bind_node<fb::Label>(*this, "RolePanel/Info/Desc", who);
    portrait_frame_ = fb::bind_node<fb::Control>(*this, "RolePanel/PortraitFrame", who);
    portrait_ = fb::bind_node<fb::TextureRect>(*this, "RolePanel/PortraitFrame/Portrait", who);
    // Node names in the layout. Their order must match the values array in show_stats, since both
    // are used with the same index.
    static const char* const kStats[4] = {"Hp", "HpGrowth", "Mp", "MpGrowth"};
    for (int i = 0; i < 4; ++i) {
        stat_bars_[i] =
            fb::bind_node<fb::ProgressBar>(*this, fb::fmt("RolePanel/Stats/%s/Bar", kStats[i]), who);
        stat_values_[i] =
            fb::bind_node<fb::Label>(*this, fb::fmt("RolePanel/Stats/%s/Value", kStats[i]), who);
    }
    army_grid_ = fb::bind_node<fb::Container>(*this, "RolePanel/Army/Scroll/Grid", who);
    treasure_frame_ = fb::bind_node<fb::Control>(*this, "RolePanel/TreasureFrame", who);
    treasure_box_ = fb::bind_node<fb::Container>(*this, "RolePanel/TreasureFrame/Box", who);
    force_grid_ = fb::bind_node<fb::Container>(*this, "UnlockPanel/Forces/Scroll/Grid", who);
    spell_grid_ = fb::bind_node<fb::Container>(*this, "UnlockPanel/Spells/Scroll/Grid", who);
    left_arrow_ = fb::bind_node<fb::Control>(*this, "RolePanel/LeftArrow", who);
    right_arrow_ = fb::bind_node<fb::Control>(*this, "RolePanel/RightArrow", who);
    confirm_ = fb::bind_node<fb::Button>(*this, "Buttons/Confirm", who);
    return_ = fb::bind_node<fb::Button>(*this, "Buttons/Return", who);
    points_ = fb::bind_node<fb::Label>(*this, "TalentPanel/Points", who);
    odds_ = fb::bind_node<fb::Label>(*this, "TalentPanel/Odds", who);
    odds_button_ = fb::bind_node<fb::Button>(*this, "TalentPanel/OddsButton", who);
    reroll_button_ = fb::bind_node<fb::Button>(*this, "TalentPanel/RerollButton", who);
    slots_ = fb::bind_node<fb::Container>(*this, "TalentPanel/Slots", who);

    // Gives a plain control the behaviour of a button: it stops the mouse, and a press runs the
    // given member function.
    auto on_press = [this](const std::shared_ptr<fb::Control>& c, void (RoleSelectPage::*fn)()) {
        if (!c) return;
        c->set_mouse_filter(fb::MouseFilter::Stop);
        // The handler lives in the control's own signal: a plain pointer, no cycle.
        fb::Control* raw = c.get();
        c->gui_input.connect(this, [this, raw, fn](fb::InputEvent& e) {
            if (!e.is_press()) return;
            // Accepted before the member function runs, which may redraw the whole page.
            raw->accept_event();
            (this->*fn)();
        });
    };
    on_press(left_arrow_, &RoleSelectPage::press_left);
    on_press(right_arrow_, &RoleSelectPage::press_right);
    if (confirm_) confirm_->pressed.connect(this, [this] { press_confirm(); });
    if (return_) return_->pressed.connect(this, [this] { press_return(); });
    if (odds_button_) odds_button_->pressed.connect(this, [this] { press_odds(); });
    if (reroll_button_) reroll_button_->pressed.connect(this, [this] { press_reroll(); });

    // 1. the lock label, below the name and the description
    lock_label_ = std::make_shared<fb::Label>("LockLabel");
    lock_label_->set_font_size(LOCK_LABEL_FONT_SIZE);
    lock_label_->set_font_color(LOCK_RED);
    // Hidden until update_lock_view has decided whether the role is locked.
    lock_label_->set_visible(false);
    if (info_box_) info_box_->add_child(lock_label_);

    // 2. the roles in table order, the first one shown
    id_arr.clear();
    // Only ids are kept; role_at looks the record up in the table each time.
    if (auto items = ItemManager::instance())
        for (const auto& [id, r] : items->role_all_dic) id_arr.push_back(id);
    index = 0;
    // With an empty table this is null, and the drawing methods below allow for that.
    role = role_at(index);

    // 3. open slots without a talent get one
    if (auto items = ItemManager::instance()) items->refresh_shared_talents();

    // 4.
    show_role_info();
}

std::shared_ptr<Role> RoleSelectPage::role_at(int i) const {
    auto items = ItemManager::instance();
    // The negative test has to come before the cast, which would turn -1 into a huge index.
    if (!items || i < 0 || static_cast<std::size_t>(i) >= id_arr.size()) return nullptr;
    return items->role_all_dic.get(id_arr[static_cast<std::size_t>(i)]);
}

std::string RoleSelectPage::role_id() const {
    return role ? role->id : std::string();
}

// ---- showing a role ------------------------------------------------------------------------

void RoleSelectPage::show_role_info() {
    // Each part copes with a null role by itself, so the page can still be drawn with zero stats,
    // an empty name and empty lists.
    show_stats();
    if (name_) name_->set_text(role ? role->name : std::string());
    show_portrait();
    if (desc_) {
        const bool has_desc = role && !role->desc.empty();
        // An empty description hides the label rather than leaving a blank one visible.
        desc_->set_visible(has_desc);
        desc_->set_text(has_desc ? role->desc : std::string());
    }
    fill_army();
    fill_treasure();
    fill_unlock_grids();
    _update_talent_view();
    update_lock_view();
}

void RoleSelectPage::show_stats() {
    const int values[4] = {role ? role->hp : 0, role ? role->hp_growth : 0, role ? role->mp : 0,
                           role ? role->mp_growth : 0};
    for (int i = 0; i < 4; ++i) {
        // Only the value is set. The bar's maximum is not touched here, so it does not change from
        // role to role.
        if (stat_bars_[i]) stat_bars_[i]->set_value(values[i]);
        if (stat_values_[i]) stat_values_[i]->set_text(fb::fmt("%s", values[i]));
    }
}

void RoleSelectPage::show_portrait() {
    std::shared_ptr<fb::Texture> texture;
    if (role) {
        // The file is found by the role's name, not its id, so a renamed role needs its picture
        // renamed too.
        const std::string path = ROLE_PORTRAIT_DIR + role->name + ".png";
        if (fb::textures::exists(path)) texture = fb::textures::load(path);
    }
    // The frame goes together with the picture; without a texture neither is visible.
    if (portrait_frame_) portrait_frame_->set_visible(texture != nullptr);
    if (!portrait_) return;
    portrait_->texture = texture;
    portrait_->set_visible(texture != nullptr);
    if (!texture) return;
    const fb::Vector2 size = fit_portrait(texture->size());
    portrait_->expand = true;
    portrait_->stretch_mode = fb::StretchMode::Scale;
    portrait_->corner_radius = ROLE_PORTRAIT_CORNER_RADIUS;
    portrait_->set_custom_minimum_size(size);
    portrait_->set_size(size);
    // Centres the picture: a frame of 400 by 500 and a picture of 300 by 400 give the position 50,
    // 50. This uses the frame's current size, and is not recalculated here if the frame is resized
    // later.
    if (portrait_frame_) portrait_->set_position((portrait_frame_->size() - size) * 0.5f);
}

void RoleSelectPage::fill_army() {
    // Cleared before the early return, so a missing role leaves an empty list and not the previous
    // role's cards.
    clear_rows(army_grid_);
    auto items = ItemManager::instance();
    if (!role || !army_grid_ || !items) return;
    for (std::size_t i = 0; i < role->init_force.size(); ++i) {
        // The item builds picture paths on its card: give it a copy.
        auto card = deep_copy_record(items->battle_entity_all_dic.get(role->init_force[i]));
        // A card that can't be found is left out, and the loop goes on with the next one.
        if (!card) continue;
        auto item = fb::layout::instantiate_as<RoleBattleShowItem>(CARD_ITEM);
        item->battle = card;
        // Ids and counts are parallel lists that may differ in length. With three ids and the
        // counts 5 and 2, the third card gets 0, and the item then draws an icon in place of a
        // count.
        item->num = i < role->init_force_num.size() ? role->init_force_num[i] : 0;
        item->compact = true;
        fit_row(item, army_grid_);
        army_grid_->add_child(item);
    }
}

void RoleSelectPage::fill_treasure() {
    clear_rows(treasure_box_);
    auto items = ItemManager::instance();
    // An init_treasure of 0 means the role has none, and the frame is hidden as well.
    const bool has = role && role->init_treasure != 0;
    if (treasure_frame_) treasure_frame_->set_visible(has);
    if (!has || !treasure_box_ || !items) return;
    auto treasure = deep_copy_record(items->treasure_all_dic.get(role->init_treasure));
    if (!treasure) return;
    auto item = fb::layout::instantiate_as<RoleTreasureShowItem>(TREASURE_ITEM);
    // Set before add_child, so the item has its treasure when it enters the tree.
    item->treasure = treasure;
    treasure_box_->add_child(item);
}

void RoleSelectPage::fill_unlock_grids() {
    clear_rows(force_grid_);
    clear_rows(spell_grid_);
    auto items = ItemManager::instance();
    if (!role || !items) return;
    // Leaves num at 0, which makes the item show the unlocked or locked icon instead of a count
    // and picture.
    auto add = [](const std::shared_ptr<fb::Container>& grid, std::shared_ptr<BattleEntity> card,
                  bool unlocked) {
        if (!grid || !card) return;
        auto item = fb::layout::instantiate_as<RoleBattleShowItem>(CARD_ITEM);
        item->battle = std::move(card);
        item->unlock = unlocked;
        item->compact = true;
        fit_row(item, grid);
        grid->add_child(item);
    };
    for (const auto& id : role->init_unlock_force)
        add(force_grid_, deep_copy_record(items->battle_entity_all_dic.get(id)), true);
    // The level is the key of each group and is not shown; the ids of every group are added as
    // locked, after the unlocked ones.
    for (const auto& [level, ids] : role->bing_can_unlock_force)
        for (const auto& id : ids)
            add(force_grid_, deep_copy_record(items->battle_entity_all_dic.get(id)), false);
    // Spells are looked up in a table of their own, not in the one used for the units above.
    for (const auto& id : role->init_unlock_spell)
        add(spell_grid_, deep_copy_record(items->spell1_all_dic.get(id)), true);
    for (const auto& [level, ids] : role->magic_can_unlock_spell)
        for (const auto& id : ids) add(spell_grid_, deep_copy_record(items->spell1_all_dic.get(id)), false);
}

// ---- lock view and confirm ------------------------------------------------------------------

void RoleSelectPage::update_lock_view() {
    auto items = ItemManager::instance();
    // No role counts as unlocked, which hides the label and keeps the normal button text. A role
    // without an ItemManager to ask counts as locked.
    const bool unlocked = !role || (items && items->is_role_unlocked(role->id));
    if (lock_label_) {
        lock_label_->set_visible(!unlocked);
        lock_label_->set_text(unlocked
                                  ? std::string()
                                  : fb::fmt("未解锁 · 需 %s 天赋点永久解锁", ItemManager::ROLE_UNLOCK_COST));
    }
    // The text follows what press_confirm will do: go on with an unlocked role, or pay to unlock a
    // locked one.
    if (confirm_)
        confirm_->set_text(unlocked ? std::string(CONFIRM_TEXT)
                                    : fb::fmt("解锁(%s)", ItemManager::ROLE_UNLOCK_COST));
}

void RoleSelectPage::press_left() {
    if (id_arr.empty()) return;
    const int n = static_cast<int>(id_arr.size());
    // Adding n keeps the result from going negative: with 5 roles and index 0, (0 - 1 + 5) % 5 is
    // 4, the last role.
    show_role_at((index - 1 + n) % n);
}

void RoleSelectPage::press_right() {
    if (id_arr.empty()) return;
    const int n = static_cast<int>(id_arr.size());
    // Wraps the other way: with 5 roles, index 4 leads back to 0.
    show_role_at((index + 1) % n);
}

void RoleSelectPage::show_role_at(int i) {
    index = i;
    role = role_at(index);
    show_role_info();
    // Another role's cards are read from their start.
    for (const auto& grid : {army_grid_, force_grid_, spell_grid_}) {
        // The grid is expected to sit directly in its scroll container. With another parent the
        // cast gives null and the scroll position is left alone.
        auto* scroll = grid ? dynamic_cast<fb::ScrollContainer*>(grid->parent()) : nullptr;
        if (scroll) scroll->set_scroll_vertical(0);
    }
}

void RoleSelectPage::press_confirm() {
    // queue_free does not remove the page at once, so leaving_ stops a second press from opening a
    // second difficulty page.
    if (!role || leaving_) return;
    auto items = ItemManager::instance();
    if (!items) return;
    // A press on a locked role only unlocks it and stays here; it takes another press to go on.
    if (!items->is_role_unlocked(role->id)) {
        if (!items->unlock_role(role->id)) {
            refused();
            return;
        }
        // Both views are redrawn: the talent panel shows the points, and the lock view changes the
        // label and the button text.
        _update_talent_view();
        update_lock_view();
        return;
    }
    leave_for_difficulty();
}

void RoleSelectPage::leave_for_difficulty() {
    auto* t = tree();
    // Returns before leaving_ is set, so the confirm button still works if the page could not be
    // left.
    if (!t || !t->root()) return;
    leaving_ = true;
    auto page = fb::layout::instantiate_as<DifficultySelectPage>(DIFFICULTY_PAGE);
    // Has to be set before add_child, so the page knows its role when it enters the tree.
    page->role = role;
    // Added to the root and not under this page, which is about to be freed and would take its
    // children with it.
    t->root()->add_child(page);
    queue_free();
}

void RoleSelectPage::press_return() {
    queue_free();
}

// ---- the talent panel -------------------------------------------------------------------------

void RoleSelectPage::refused() {
    toast(NOT_ENOUGH_POINTS);
}

void RoleSelectPage::press_odds() {
    auto items = ItemManager::instance();
    // A missing ItemManager and a refused upgrade end in the same message, and nothing is redrawn.
    if (!items || !items->upgrade_talent_odds()) return refused();
    _update_talent_view();
}

void RoleSelectPage::press_reroll() {
    auto items = ItemManager::instance();
    // The reroll is asked for in the name of the shown role, although the talents drawn come from
    // the shared set.
    if (!items || !items->reroll_role_talents(role_id())) return refused();
    _update_talent_view();
}

void RoleSelectPage::press_unlock_slot() {
    auto items = ItemManager::instance();
    if (!items || !items->unlock_role_talent_slot(role_id())) return refused();
    _update_talent_view();
}

void RoleSelectPage::press_lock(int slot) {
    // Redrawn whatever the toggle did, because the button is in toggle mode and its caption is
    // only chosen when the slot is built.
    if (auto items = ItemManager::instance()) items->toggle_role_talent_lock(role_id(), slot);
    _update_talent_view();
}

void RoleSelectPage::press_talent_name(int slot) {
    auto items = ItemManager::instance();
    auto game = Game::instance();
    if (!items || !game) return;
    auto set = items->get_shared_talent_data();
    // The handler carries a slot number and not a talent id, so the number is checked against the
    // set as it is at the time of the press.
    if (!set || slot < 0 || static_cast<std::size_t>(slot) >= set->talent_ids.size()) return;
    auto talent = items->talent_all_dic.get(set->talent_ids[static_cast<std::size_t>(slot)]);
    if (talent) game->show_message_box(talent->desc, talent->name);
}

void RoleSelectPage::_update_talent_view() {
    auto items = ItemManager::instance();
    auto game = Game::instance();
    // Leaves the panel as it was, including the slots drawn earlier.
    if (!items || !game) return;
    if (points_) points_->set_text(fb::fmt("天赋点：%s", game->talent_points));
    const int odds_level = game->talent_odds_level;
    if (odds_) odds_->set_text(fb::fmt("概率等级 Lv%s", odds_level));
    if (odds_button_) {
        // At the highest level the cost is not asked for; the button says so and is disabled.
        const bool full = odds_level >= items->get_talent_odds_max_level();
        odds_button_->set_text(
            full ? std::string("概率已满")
                 : fb::fmt("提升概率(%s)", ItemManager::get_talent_odds_upgrade_cost(odds_level)));
        odds_button_->set_disabled(full);
    }
    auto set = items->get_shared_talent_data();
    // Kept within 0 and TALENT_SLOT_MAX, and 0 without a set. The loop below relies on this: a
    // slot below open means that set is not null.
    const int open = set ? std::clamp(set->unlocked_slots, 0, ItemManager::TALENT_SLOT_MAX) : 0;
    if (reroll_button_) {
        // With no open slot there is nothing to reroll, so the button shows no cost and is
        // disabled.
        reroll_button_->set_text(
            open == 0 ? std::string("重随天赋")
                      : fb::fmt("重随天赋(%s)", items->get_role_talent_reroll_cost(role_id())));
        reroll_button_->set_disabled(open == 0);
    }
    clear_rows(slots_);
    // Cleared together with the container, as the views hold pointers to the panels just removed.
    slot_views_.clear();
    for (int slot = 0; slot < ItemManager::TALENT_SLOT_MAX; ++slot) {
        SlotView view;
        if (slot < open) {
            const auto i = static_cast<std::size_t>(slot);
            // Both lists may be shorter than the number of open slots; a missing entry reads as id
            // 0 and not locked.
            const int id = i < set->talent_ids.size() ? set->talent_ids[i] : 0;
            const bool locked = i < set->locked.size() && set->locked[i];
            view = make_talent_slot(slot, id, locked);
        } else {
            // Only the first closed slot is offered for unlocking. With open at 2, slot 2 gets the
            // button and slot 3 is greyed.
            view = make_closed_slot(slot, slot == open);
        }
        if (slots_) slots_->add_child(view.panel);
        // Stored even without a slot container, so slot_views_ ends up with one entry per slot, in
        // slot order.
        slot_views_.push_back(view);
    }
}

RoleSelectPage::SlotView RoleSelectPage::make_talent_slot(int slot, int talent_id, bool locked) {
    auto items = ItemManager::instance();
    auto talent = items ? items->talent_all_dic.get(talent_id) : nullptr;
    // A slot whose talent is not found takes the colour of rarity 0 and the empty text.
    const fb::Color color = rarity_color(talent ? talent->rarity : 0);
    SlotView view;
    view.panel = std::make_shared<fb::Panel>(fb::fmt("Slot%s", slot));
    view.panel->set_custom_minimum_size({190, 130});
    view.panel->add_theme_stylebox_override("panel", slot_box(color));
    auto column = std::make_shared<fb::VBoxContainer>("Column");
    column->set_anchors_and_offsets_preset(fb::LayoutPreset::FullRect, 10);
    column->alignment = fb::BoxContainer::Alignment::Center;
    column->set_separation(8);
    view.panel->add_child(column);

    view.name = slot_label(talent ? talent->name : std::string(EMPTY_TALENT_TEXT), color);
    // Only a name with a talent behind it takes presses, since there is no description to show
    // otherwise.
    if (talent) {
        view.name->set_mouse_filter(fb::MouseFilter::Stop);
        // A plain pointer, as for the arrows in _ready: a shared one held in the label's own
        // signal would keep the label alive.
        fb::Control* name = view.name.get();
        view.name->gui_input.connect(this, [this, name, slot](fb::InputEvent& e) {
            if (!e.is_press()) return;
            name->accept_event();
            press_talent_name(slot);
        });
    }
    column->add_child(view.name);

    view.lock = slot_button("Lock", locked ? "已锁定" : "锁定");
    view.lock->toggle_mode = true;
    // Shows the stored lock without emitting a signal, because drawing a slot must not count as a
    // press.
    view.lock->set_pressed_no_signal(locked);
    view.lock->pressed.connect(this, [this, slot] { press_lock(slot); });
    column->add_child(view.lock);
    return view;
}

RoleSelectPage::SlotView RoleSelectPage::make_closed_slot(int slot, bool next) {
    SlotView view;
    view.panel = std::make_shared<fb::Panel>(fb::fmt("Slot%s", slot));
    view.panel->set_custom_minimum_size({190, 130});
    view.panel->add_theme_stylebox_override("panel", slot_box(CLOSED_GREY));
    auto column = std::make_shared<fb::VBoxContainer>("Column");
    column->set_anchors_and_offsets_preset(fb::LayoutPreset::FullRect, 10);
    column->alignment = fb::BoxContainer::Alignment::Center;
    column->set_separation(8);
    view.panel->add_child(column);
    view.name = slot_label(SLOT_LOCKED_TEXT, CLOSED_GREY);
    column->add_child(view.name);
    if (next) {
        // The cost is indexed by the slot itself, so the table needs an entry for each slot below
        // TALENT_SLOT_MAX.
        const int cost = ItemManager::TALENT_SLOT_UNLOCK_COSTS[slot];
        view.unlock = slot_button("Unlock", fb::fmt("解锁(%s)", cost));
        // No slot number is passed on; this fits because only the next slot to open has this
        // button.
        view.unlock->pressed.connect(this, [this] { press_unlock_slot(); });
        column->add_child(view.unlock);
    } else {
        // The flag records the state in the view, while the modulate dims the panel together with
        // its label.
        view.greyed = true;
        view.panel->set_modulate(GREYED);
    }
    return view;
}
