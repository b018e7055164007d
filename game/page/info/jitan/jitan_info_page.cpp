/*
 * Builds the list of roles, shows the chosen one in detail and spends the run's items on summoning
 * and reviving. The run, reached through HomeServices, holds the counts, and ItemManager holds the
 * roles and cards. load_unlock_bing rebuilds the whole page and settles the selection; select_role
 * changes only the highlight and the detail. Both end in update_bing_info, which fills the
 * portrait, bars and cards from selectBing. summon and revive change the run first and then call
 * load_unlock_bing, so the page is redrawn from the new state.
 */
#include "page/info/jitan/jitan_info_page.h"

#include <algorithm>

#include "data/Treasure/treasure.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/building/building_collection.h"
#include "data/building/home_services.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/game_main_data/role.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "engine/ui/style_box.h"
#include "global/ItemManager/ItemManager.h"
#include "global/backdrop_close.h"
#include "global/tool_manager/tool_manager.h"
#include "page/hero/list_helpers.h"
#include "page/hero/role_battle_show_item.h"
#include "page/hero/role_treasure_show_item.h"
#include "page/info/info_view_fields.h"

FB_REGISTER_NODE(JitanInfoPage);

namespace {

constexpr const char* WHO = "JitanInfoPage";
constexpr const char* LIST = "Panel/Scroll/List";
constexpr const char* DETAIL = "Panel/Detail";

std::shared_ptr<GameMainData> run() {
    return HomeServices::get().run();
}

void toast(const std::string& text) {
    HomeServices::get().show_error_message(text);
}

void show_at(const fb::Node& from, const std::string& path, bool visible) {
    if (auto item = from.get_node_as<fb::CanvasItem>(path)) item->set_visible(visible);
}

// The two states differ only in colour; radius and border width stay the same, and the unselected
// box is fully transparent.
std::shared_ptr<fb::StyleBoxFlat> highlight_box(bool selected) {
    auto box = std::make_shared<fb::StyleBoxFlat>();
    box->set_corner_radius_all(10);
    box->set_border_width_all(3);
    if (selected) {
        box->bg_color = fb::Color(0.30f, 0.65f, 1.0f, 0.18f);
        box->border_color = fb::Color(0.30f, 0.65f, 1.0f, 1.0f);
    } else {
        box->bg_color = fb::Color(0, 0, 0, 0);
        box->border_color = fb::Color(0, 0, 0, 0);
    }
    return box;
}

// Leaves out null entries, so callers can use each role without a check; the result is empty when
// there is no ItemManager.
std::vector<std::shared_ptr<Role>> catalogue_roles() {
    std::vector<std::shared_ptr<Role>> roles;
    if (auto items = ItemManager::instance()) {
        for (const auto& [id, role] : items->role_all_dic)
            if (role) roles.push_back(role);
    }
    return roles;
}

// Shows the role's portrait scaled into `box`, keeping its aspect, centred;
// hidden (and taking no room) when the file is not there.
void show_portrait(const std::shared_ptr<fb::TextureRect>& portrait, const Role& role, fb::Vector2 box) {
    if (!portrait) return;
    const std::string path = std::string(JitanInfoPage::ROLE_PORTRAIT_DIR) + role.name + ".png";
    std::shared_ptr<fb::Texture> texture;
    if (fb::textures::exists(path)) texture = fb::textures::load(path);
    portrait->texture = texture;
    portrait->set_visible(texture != nullptr);
    if (!texture) {
        portrait->set_custom_minimum_size({0, 0});
        portrait->set_size({0, 0});
        return;
    }
    const fb::Vector2 image = texture->size();
    // The smaller ratio fits both sides: a 136x84 image in a 68x84 box gives min(0.5, 1) = 0.5, so
    // 68x42, placed 21 below the top. An image with a zero side gets scale 0 instead of a division
    // by zero.
    const float scale = (image.x > 0 && image.y > 0) ? std::min(box.x / image.x, box.y / image.y) : 0.0f;
    const fb::Vector2 size = image * scale;
    portrait->expand = true;
    portrait->stretch_mode = fb::StretchMode::Scale;
    portrait->set_custom_minimum_size(size);
    portrait->set_size(size);
    portrait->set_position((box - size) * 0.5f);
}

// The top is at least 1, so a max of 0 does not leave an empty range from 0 to 0.
void set_bar(const fb::Node& from, const std::string& path, int value, int max, const std::string& text) {
    auto bar = from.get_node_as<fb::ProgressBar>(path);
    if (!bar) return;
    bar->set_min(0);
    bar->set_max(std::max(1, max));
    bar->set_value(value);
    bar->text = text;
}

// The width of a card in a list of unlockable cards, two to a row: half the
// list's width in the layout, less the gap between them. The list's size at
// the time is no measure: a scroll bar coming or going changes it, and a card
// sized to the wider list no longer fits two to a row in the narrower one.
float two_column_width(const fb::Control& list) {
    // The layout's minimum width comes first, the current size only when none is set. With 300 and
    // a gap of 10 a card gets (300 - 10) / 2 = 145.
    const float width = list.custom_minimum_size().x > 0 ? list.custom_minimum_size().x : list.size().x;
    return (width - static_cast<float>(list.get_theme_constant("h_separation"))) / 2;
}

}  // namespace

std::shared_ptr<JitanInfoPage> JitanInfoPage::make() {
    return fb::layout::instantiate_as<JitanInfoPage>(LAYOUT);
}

bool JitanInfoPage::set_prop(const std::string& key, const fb::Variant& value) {
    if (key != "bu") return fb::Control::set_prop(key, value);
    // An object of another type leaves bu null, and fill_header then keeps the title as it was.
    // Only the title depends on bu, so nothing else is refreshed.
    bu = std::dynamic_pointer_cast<JitanBuilding>(value.to_object());
    if (is_ready()) fill_header();
    return true;
}

bool JitanInfoPage::get_prop(const std::string& key, fb::Variant& out) const {
    if (key != "bu") return fb::Control::get_prop(key, out);
    out = fb::Variant(bu);
    return true;
}

std::vector<std::shared_ptr<fb::Control>> JitanInfoPage::rows() const {
    std::vector<std::shared_ptr<fb::Control>> out;
    if (auto list = get_node(LIST)) {
        for (auto& child : list->children()) {
            auto row = std::dynamic_pointer_cast<fb::Control>(child);
            if (row && row->is_alive()) out.push_back(row);
        }
    }
    return out;
}

void JitanInfoPage::_ready() {
    // A building given by the opener wins; the run's own altar is the fallback, and without a run
    // bu stays null.
    if (!bu) {
        auto r = run();
        if (r && r->building_collection) bu = r->building_collection->jitanBuilding;
    }
    auto tools = ToolManager::instance();
    if (auto b = fb::bind_node<fb::BaseButton>(*this, "Panel/Summon", WHO))
        b->pressed.connect(this, [this] { summon(); });
    if (auto b = fb::bind_node<fb::BaseButton>(*this, "Panel/Detail/Revive", WHO))
        b->pressed.connect(this, [this] { revive(); });
    for (const char* path : {"Panel/Summon", "Panel/Detail/Revive"}) {
        if (auto b = get_node_as<fb::Control>(path); b && tools) tools->apply_barracks_button_styles(b);
    }
    if (auto b = fb::bind_node<fb::BaseButton>(*this, "Panel/Close", WHO))
        b->pressed.connect(this, [this] { close(); });
    close_on_backdrop_press(*this, WHO, [this] { close(); });
    fill_header();
    load_unlock_bing();
}

void JitanInfoPage::fill_header() {
    if (!bu) return;
    info_view::set_text(*this, "Panel/Title", fb::fmt("%sLV%s", bu->name, bu->level()));
}

// Rebuilds the list from scratch, so it also serves after a summon or a revival. Without a run
// both counts show 0.
void JitanInfoPage::load_unlock_bing() {
    auto r = run();
    info_view::set_text(*this, "Panel/SummonCount", fb::fmt("%s", r ? r->hero_summon_num : 0));
    info_view::set_text(*this, "Panel/ResurrectionCount", fb::fmt("%s", r ? r->hero_resurrection_num : 0));
    auto list = fb::bind_node<fb::Control>(*this, LIST, WHO);
    clear_hero_list(list);
    // The old highlight belonged to a row just cleared; it is forgotten so that select_role does
    // not restyle it.
    selectPannel = {};

    auto roles = catalogue_roles();
    if (auto tools = ToolManager::instance()) roles = tools->sort_roles_by_hero_level_desc(roles);
    std::shared_ptr<Role> active;
    // A selected role stays selected if it is unlocked. Otherwise the first unlocked role in list
    // order takes over, so a locked role picked by hand is dropped at the next rebuild; with none
    // unlocked the selection becomes null and the detail is hidden.
    if (selectBing && selectBing->get_is_unlock()) {
        active = selectBing;
    } else {
        for (const auto& role : roles) {
            if (role->get_is_unlock()) {
                active = role;
                break;
            }
        }
    }
    selectBing = active;

    for (const auto& role : roles) {
        auto row = std::dynamic_pointer_cast<fb::Control>(fb::layout::instantiate(ROW_LAYOUT));
        if (!row) continue;
        row->set_name(role->id);
        // No hero in the run means locked: the row shows the lock and a text in place of the
        // level.
        auto hero = role->get_hero();
        auto highlight = row->get_node_as<fb::Panel>("Highlight");
        const bool is_active = active && role->id == active->id;
        if (highlight) highlight->add_theme_stylebox_override("panel", highlight_box(is_active));
        if (is_active) selectPannel = highlight;
        show_at(*row, "Lock", hero == nullptr);
        show_portrait(row->get_node_as<fb::TextureRect>("PortraitBox/Portrait"), *role, LIST_PORTRAIT_MAX);
        info_view::set_text(*row, "Name", role->name);
        info_view::set_text(*row, "Level", hero ? fb::fmt("LV%s", hero->level) : std::string("未解锁"));
        // The handler keeps only a weak reference to the panel, which lock() turns into null once
        // the panel is gone; select_role accepts null.
        fb::Ref<fb::Panel> highlight_ref(highlight);
        row->gui_input.connect(this, [this, role, highlight_ref](fb::InputEvent& e) {
            if (e.is_press(fb::MouseButton::Left)) select_role(role, highlight_ref.lock());
        });
        if (list) list->add_child(row);
    }
    update_bing_info();
}

// Moves the highlight from the old row to the new one without rebuilding the list. Locked roles
// can be selected too; their detail shows the role's base values.
void JitanInfoPage::select_role(const std::shared_ptr<Role>& role,
                                const std::shared_ptr<fb::Panel>& highlight) {
    if (!role) return;
    selectBing = role;
    if (auto previous = selectPannel.lock(); previous && previous != highlight)
        previous->add_theme_stylebox_override("panel", highlight_box(false));
    if (highlight) highlight->add_theme_stylebox_override("panel", highlight_box(true));
    selectPannel = highlight;
    update_bing_info();
}

// Both the dead mark and the revive button appear only for a hero with status 1. A role without a
// hero hides the level row and is shown from the role's own data.
void JitanInfoPage::update_bing_info() {
    show_at(*this, DETAIL, selectBing != nullptr);
    if (!selectBing) return;
    const auto& role = *selectBing;
    show_portrait(get_node_as<fb::TextureRect>("Panel/Detail/PortraitBox/Portrait"), role,
                  DETAIL_PORTRAIT_MAX);
    info_view::set_text(*this, "Panel/Detail/Name", role.name);
    info_view::set_text(*this, "Panel/Detail/Desc", role.desc.empty() ? std::string("暂无介绍") : role.desc);
    auto hero = role.get_hero();
    show_at(*this, "Panel/Detail/Dead", hero && hero->status == 1);
    show_at(*this, "Panel/Detail/LevelRow", hero != nullptr);
    if (hero) {
        info_view::set_text(*this, "Panel/Detail/LevelRow/Level", fb::fmt("LV%s", hero->level));
        set_bar(*this, "Panel/Detail/LevelRow/Exp", hero->now_exp, hero->max_exp, "");
        info_view::set_text(*this, "Panel/Detail/LevelRow/ExpText",
                            fb::fmt("%s/%s", hero->now_exp, hero->max_exp));
    }
    show_stats(hero);
    show_at(*this, "Panel/Detail/Revive", hero && hero->status == 1);
    fill_cards();
}

// Needs selectBing to be set, which update_bing_info checks first. A hero's HP and MP are measured
// against the hero's own maxima, a locked role's against fixed tops: hp 450 fills 450 of 1000 and
// shows plain 450. The growth bars use the same fixed tops, 100 and 20, in both cases, so roles
// can be compared.
void JitanInfoPage::show_stats(const std::shared_ptr<Hero>& hero) {
    const auto& role = *selectBing;
    if (hero) {
        set_bar(*this, "Panel/Detail/Stats/Hp/Bar", hero->get_hp(), hero->max_hp,
                fb::fmt("%s/%s", hero->get_hp(), hero->max_hp));
        set_bar(*this, "Panel/Detail/Stats/HpGrowth/Bar", hero->hp_growth, 100,
                fb::fmt("%s", hero->hp_growth));
        set_bar(*this, "Panel/Detail/Stats/Mp/Bar", hero->get_mp(), hero->max_mp,
                fb::fmt("%s/%s", hero->get_mp(), hero->max_mp));
        set_bar(*this, "Panel/Detail/Stats/MpGrowth/Bar", hero->mp_growth, 20,
                fb::fmt("%s", hero->mp_growth));
    } else {
        set_bar(*this, "Panel/Detail/Stats/Hp/Bar", role.hp, 1000, fb::fmt("%s", role.hp));
        set_bar(*this, "Panel/Detail/Stats/HpGrowth/Bar", role.hp_growth, 100, fb::fmt("%s", role.hp_growth));
        set_bar(*this, "Panel/Detail/Stats/Mp/Bar", role.mp, 100, fb::fmt("%s", role.mp));
        set_bar(*this, "Panel/Detail/Stats/MpGrowth/Bar", role.mp_growth, 20, fb::fmt("%s", role.mp_growth));
    }
}

void JitanInfoPage::fill_cards() {
    auto army = get_node_as<fb::Control>("Panel/Detail/Army");
    auto units = get_node_as<fb::Control>("Panel/Detail/UnitsScroll/Units");
    auto spells = get_node_as<fb::Control>("Panel/Detail/SpellsScroll/Spells");
    auto treasures = get_node_as<fb::Control>("Panel/Detail/Treasure");
    // Cleared before the checks, so the last role's cards do not stay when there is nothing to
    // show.
    for (const auto& box : {army, units, spells, treasures}) clear_hero_list(box);
    auto items = ItemManager::instance();
    if (!items || !selectBing) return;
    const auto& role = *selectBing;
    auto add = [](const std::shared_ptr<fb::Control>& box, std::shared_ptr<BattleEntity> card, int num,
                  bool compact, bool unlocked) {
        // An id with no card is skipped, as is a box that the layout lacks.
        if (!box || !card) return;
        auto item = fb::layout::instantiate_as<RoleBattleShowItem>(CARD_ITEM);
        item->battle = std::move(card);
        item->num = num;
        item->compact = compact;
        item->unlock = unlocked;
        // Compact items share a row two by two; the army's take the whole width.
        const float width =
            compact ? two_column_width(*box) : std::max(box->size().x, box->custom_minimum_size().x);
        item->set_custom_minimum_size({std::max(item->custom_minimum_size().x, width), ITEM_SIZE});
        box->add_child(item);
    };
    // The items build picture paths on their cards: they get copies.
    for (std::size_t i = 0; i < role.init_force.size(); ++i) {
        // The counts run parallel to the forces; a shorter list gives 0 for the rest, so with
        // three forces and two counts the third gets 0.
        const int num = i < role.init_force_num.size() ? role.init_force_num[i] : 0;
        add(army, deep_copy_record(items->battle_entity_all_dic.get(role.init_force[i])), num, false, false);
    }
    for (const auto& id : role.init_unlock_force)
        add(units, deep_copy_record(items->battle_entity_all_dic.get(id)), 0, true, true);
    // The level that unlocks a card is not shown: cards of all levels are listed in the map's
    // order, marked as locked, after those open from the start.
    for (const auto& [level, ids] : role.bing_can_unlock_force)
        for (const auto& id : ids)
            add(units, deep_copy_record(items->battle_entity_all_dic.get(id)), 0, true, false);
    for (const auto& id : role.init_unlock_spell)
        add(spells, deep_copy_record(items->spell1_all_dic.get(id)), 0, true, true);
    for (const auto& [level, ids] : role.magic_can_unlock_spell)
        for (const auto& id : ids)
            add(spells, deep_copy_record(items->spell1_all_dic.get(id)), 0, true, false);
    // An id of 0 stands for no starting treasure.
    if (role.init_treasure != 0 && treasures) {
        if (auto treasure = deep_copy_record(items->treasure_all_dic.get(role.init_treasure))) {
            auto item = fb::layout::instantiate_as<RoleTreasureShowItem>(TREASURE_ITEM);
            item->treasure = treasure;
            item->size_flags_vertical = fb::SIZE_SHRINK_BEGIN;
            treasures->add_child(item);
        }
    }
}

// Unlocks one random locked role for one summon item. The checks and the making of the hero come
// before the item count and the bonus are touched, so a refused summon costs nothing.
void JitanInfoPage::summon() {
    auto r = run();
    if (!r || r->hero_summon_num < 1) return toast("道具不足！");
    std::vector<std::shared_ptr<Role>> missing;
    for (const auto& role : catalogue_roles())
        if (!role->get_is_unlock()) missing.push_back(role);
    if (missing.empty()) return toast("已解锁全部英雄！");
    const auto index = fb::random().pick_index(missing.size());
    const auto& role = missing[static_cast<std::size_t>(index)];
    auto tools = ToolManager::instance();
    // Nothing is spent when the hero could not be made.
    if (!tools || !tools->load_hero_from_role(role)) return;
    r->hero_summon_ep_bonus += ShitangBuilding::HERO_SUMMON_EP_BONUS;
    if (r->building_collection && r->building_collection->shitangBuilding)
        r->building_collection->shitangBuilding->apply_max_ep_bonus();
    r->hero_summon_num -= 1;
    toast(fb::fmt("成功召唤英雄：%s", role->name));
    // Redraws the counts and the list, where the new hero now has a level; a page already closed
    // is left alone.
    if (is_alive()) load_unlock_bing();
}

// A living hero is turned away before the item count is looked at. A revived hero returns with
// full HP and MP, the item is taken last, and the rebuild refreshes the count, the dead mark and
// the revive button.
void JitanInfoPage::revive() {
    if (!selectBing) return;
    auto hero = selectBing->get_hero();
    if (!hero) return;
    if (hero->status == 0) return toast("还没死呢");
    auto r = run();
    if (!r || r->hero_resurrection_num < 1) return toast("道具不足！");
    hero->set_hp(hero->max_hp);
    hero->set_mp(hero->max_mp);
    hero->status = 0;
    r->hero_resurrection_num -= 1;
    load_unlock_bing();
}

void JitanInfoPage::close() {
    if (is_alive()) queue_free();
}
