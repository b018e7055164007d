/*
 * Runs a page where magic is spent on making and levelling spells and the tower itself can be
 * raised. The tower comes from the run, the payer from the hero list, the spell from the spell
 * list; select_hero, select_spell, selectindex and selectPanel hold those choices. Clicks on rows
 * go through update_hero and update_spell, which also restyle the rows. Making or levelling a
 * spell passes _consume_magic before the stock or level changes, and the texts are rewritten
 * afterwards from the changed data.
 */
#include "page/info/magic/magic_tower.h"

#include <algorithm>

#include "data/battle/spell.h"
#include "data/building/building_collection.h"
#include "data/building/home_services.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/layout/layout.h"
#include "global/backdrop_close.h"
#include "global/item/hero_select_item.h"
#include "global/tool_manager/tool_manager.h"
#include "page/hero/hold_repeat.h"
#include "page/hero/list_helpers.h"
#include "page/info/building_cost_text.h"
#include "page/info/info_view_fields.h"
#include "page/info/magic/magic_item.h"

FB_REGISTER_NODE(MagicTower);

namespace {

constexpr const char* WHO = "MagicTower";
constexpr const char* HERO_LIST = "Panel/HeroScroll/List";
constexpr const char* SPELL_LIST = "Panel/SpellScroll/List";
constexpr const char* UP_BUTTON = "Panel/UpButton";
constexpr const char* MAKE_BUTTON = "Panel/Detail/Make";
constexpr const char* LEVEL_UP_BUTTON = "Panel/Detail/LevelUp";
// Tower levels whose unlock lists the spell list walks.
constexpr int TOWER_LEVELS = 11;

std::shared_ptr<GameMainData> run() {
    return HomeServices::get().run();
}

void toast(const std::string& text) {
    HomeServices::get().show_error_message(text);
}

// The id's presence is what counts; the value stored with it is not looked at.
bool unlocked(const Spell& spell) {
    auto r = run();
    return r && r->unlock_spell1_dic.contains(spell.id);
}

int owned(const Spell& spell) {
    auto r = run();
    return r ? r->my_spell_dic.get(spell.id, 0) : 0;
}

}  // namespace

std::shared_ptr<MagicTower> MagicTower::make() {
    return fb::layout::instantiate_as<MagicTower>(LAYOUT);
}

bool MagicTower::set_prop(const std::string& key, const fb::Variant& value) {
    if (key != "magic") return fb::Control::set_prop(key, value);
    magic = std::dynamic_pointer_cast<MagicTowerBuilding>(value.to_object());
    if (is_ready()) {
        use_run_tower();
        update_magic_tower();
        update_spell_list();
    }
    return true;
}

std::shared_ptr<HoldRepeat> MagicTower::make_hold() const {
    return make_hold_.lock();
}

bool MagicTower::get_prop(const std::string& key, fb::Variant& out) const {
    if (key != "magic") return fb::Control::get_prop(key, out);
    out = fb::Variant(magic);
    return true;
}

// The run's tower replaces whatever the opener set; the opener's stays only when the run has none.
void MagicTower::use_run_tower() {
    auto r = run();
    if (r && r->building_collection && r->building_collection->magicTwoerBuilding)
        magic = r->building_collection->magicTwoerBuilding;
}

void MagicTower::_ready() {
    use_run_tower();
    auto tools = ToolManager::instance();
    if (auto b = fb::bind_node<fb::BaseButton>(*this, UP_BUTTON, WHO))
        b->pressed.connect(this, [this] { up_tower(); });
    if (auto b = fb::bind_node<fb::BaseButton>(*this, LEVEL_UP_BUTTON, WHO))
        b->pressed.connect(this, [this] { up_spell_level(); });
    // The make button is not wired to pressed like the others: the hold calls _try_create_spell on
    // the press and again while it is kept down, as long as it returns true.
    if (auto b = fb::bind_node<fb::BaseButton>(*this, MAKE_BUTTON, WHO))
        make_hold_ = HoldRepeat::attach(b, [this] { return _try_create_spell(); });
    for (const char* path : {UP_BUTTON, LEVEL_UP_BUTTON, MAKE_BUTTON}) {
        if (auto b = get_node_as<fb::Control>(path); b && tools) tools->apply_barracks_button_styles(b);
    }
    if (auto b = fb::bind_node<fb::BaseButton>(*this, "Panel/Close", WHO))
        b->pressed.connect(this, [this] { close(); });
    close_on_backdrop_press(*this, WHO, [this] { close(); });
    update_magic_tower();
    update_hero_list();
    update_spell_list();
}

// At the top level the cost is hidden and the button disabled. The other branch sets both back,
// since the same nodes are reused when another tower is set.
void MagicTower::update_magic_tower() {
    if (!magic) return;
    info_view::set_text(*this, "Panel/Title", fb::fmt("魔法塔LV%s:%s", magic->level(), magic->get_desc()));
    auto cost = get_node_as<fb::Label>("Panel/Cost");
    auto button = fb::bind_node<fb::Button>(*this, UP_BUTTON, WHO);
    if (magic->level() >= magic->max_level) {
        info_view::set_text(*this, "Panel/NextUnlock", "下一级解锁：无");
        if (cost) {
            cost->set_text("");
            cost->set_visible(false);
        }
        if (button) {
            button->set_text("已满级");
            button->set_disabled(true);
        }
    } else {
        info_view::set_text(*this, "Panel/NextUnlock", fb::fmt("下一级解锁：%s", magic->get_next_desc()));
        if (button) {
            button->set_text("升级");
            button->set_disabled(false);
        }
        if (cost) {
            cost->set_text(building_cost_text(*magic));
            cost->set_visible(true);
        }
    }
    update_magic_line();
}

// With a hero the line shows the hero's magic plus the store, such as 30+120, in the order
// _consume_magic draws on them; without one, the store alone.
void MagicTower::update_magic_line() {
    const int store = magic ? magic->store_magic : 0;
    if (select_hero)
        info_view::set_text(*this, "Panel/MagicLine",
                            fb::fmt("法术详情(剩余魔力：%s+%s)", select_hero->get_mp(), store));
    else
        info_view::set_text(*this, "Panel/MagicLine", fb::fmt("法术详情(剩余魔力：%s)", store));
}

void MagicTower::up_tower() {
    if (!magic) return;
    // up_level may refuse, and the page may no longer be alive afterwards; in both cases nothing
    // is redrawn. The spell list is rebuilt as well, so that the locks follow the run's unlocks.
    if (!magic->up_level() || !is_alive()) return;
    update_magic_tower();
    update_spell_list();
}

std::vector<std::shared_ptr<HeroSelectItem>> MagicTower::hero_items() const {
    std::vector<std::shared_ptr<HeroSelectItem>> out;
    if (auto list = get_node(HERO_LIST)) {
        for (auto& child : list->children()) {
            if (auto item = std::dynamic_pointer_cast<HeroSelectItem>(child); item && item->is_alive())
                out.push_back(item);
        }
    }
    return out;
}

void MagicTower::update_hero_list() {
    auto list = fb::bind_node<fb::Control>(*this, HERO_LIST, WHO);
    clear_hero_list(list);
    // Dropped first, so that a hero who is no longer listed cannot go on paying.
    select_hero = nullptr;
    std::vector<std::shared_ptr<Hero>> heroes;
    if (auto tools = ToolManager::instance(); tools && run()) heroes = tools->get_all_alive_heroes_sorted();
    for (const auto& hero : heroes) {
        auto item = HeroSelectItem::make();
        item->object = hero;
        item->is_show_border = true;
        item->select.connect(this, [this](const std::shared_ptr<fb::Record>& object) {
            update_hero(std::dynamic_pointer_cast<Hero>(object));
        });
        if (list) list->add_child(item);
    }
    // The items are in the list by now, as update_hero walks them to pass on the choice. The first
    // hero in the sorted order pays by default; with none, only the magic line needs refreshing.
    if (!heroes.empty())
        update_hero(heroes.front());
    else
        update_magic_line();
}

void MagicTower::update_hero(const std::shared_ptr<Hero>& hero) {
    if (!hero) return;
    for (auto& item : hero_items()) item->close_show_border(hero);
    select_hero = hero;
    update_magic_line();
}

// Lists the ids of the tower's unlock levels first, then those unlocked in the run, without
// repeats: a, b from the tower and b, c from the run give a, b, c. The tower's current level plays
// no part, so spells still locked are listed too.
std::vector<std::string> MagicTower::spell_ids() const {
    std::vector<std::string> ids;
    auto add = [&ids](const std::string& id) {
        if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    };
    if (magic) {
        const auto levels = std::min<std::size_t>(TOWER_LEVELS, magic->un_lock_id.size());
        for (std::size_t level = 0; level < levels; ++level)
            for (const auto& id : magic->un_lock_id[level]) add(id);
    }
    if (auto r = run()) {
        for (const auto& [id, flag] : r->unlock_spell1_dic) add(id);
    }
    return ids;
}

std::vector<std::shared_ptr<MagicItem>> MagicTower::spell_rows() const {
    std::vector<std::shared_ptr<MagicItem>> out;
    if (auto list = get_node(SPELL_LIST)) {
        for (auto& child : list->children()) {
            if (auto item = std::dynamic_pointer_cast<MagicItem>(child); item && item->is_alive())
                out.push_back(item);
        }
    }
    return out;
}

// Relies on rows standing in the order of their index; a place outside the list gives null.
std::shared_ptr<MagicItem> MagicTower::selected_row() const {
    auto rows = spell_rows();
    if (selectindex < 0 || selectindex >= static_cast<int>(rows.size())) return nullptr;
    return rows[static_cast<std::size_t>(selectindex)];
}

void MagicTower::update_spell_list() {
    auto list = fb::bind_node<fb::Control>(*this, SPELL_LIST, WHO);
    clear_hero_list(list);
    selectPanel = {};
    auto r = run();
    int index = 0;
    for (const auto& id : spell_ids()) {
        auto* card = r ? r->spell1_all_dic.get_ptr(id) : nullptr;
        if (!card || !*card) {
            // A listed id with no card in the run cannot be made or levelled.
            fb::log::warning(fb::fmt("MagicTower: 本局没有法术 %s", id));
            continue;
        }
        auto row = MagicItem::make();
        // The index grows only for rows made, so it equals the row's place: for ids a, x, b with
        // no card for x, b gets 1.
        row->setup(*card, index++);
        row->select.connect(
            this, [this](const std::shared_ptr<Spell>& spell, int at,
                         const std::shared_ptr<fb::Control>& frame) { update_spell(spell, at, frame); });
        if (auto tools = ToolManager::instance()) tools->set_unselect_pannel_style(row->frame());
        if (list) list->add_child(row);
    }
    auto rows = spell_rows();
    if (rows.empty()) {
        select_spell = nullptr;
        selectindex = 0;
        return;
    }
    // The first row when nothing was chosen yet, else the row at the chosen place.
    const int at = select_spell ? std::clamp(selectindex, 0, static_cast<int>(rows.size()) - 1) : 0;
    // A place past the end falls back to the last row: 5 with four rows becomes 3.
    auto& row = rows[static_cast<std::size_t>(at)];
    update_spell(row->spell, at, row->frame());
}

// Sets the selection for a click as well as for a rebuild. The old row is reached through its
// frame's parent and restyled first; the same frame chosen again skips that step.
void MagicTower::update_spell(const std::shared_ptr<Spell>& spell, int index,
                              const std::shared_ptr<fb::Control>& frame) {
    auto tools = ToolManager::instance();
    if (auto previous = selectPanel.lock(); previous && previous != frame) {
        if (tools) tools->set_unselect_pannel_style(previous);
        if (auto row = std::dynamic_pointer_cast<MagicItem>(previous->parent_ptr()))
            row->show_selected(false);
    }
    select_spell = spell;
    selectindex = index;
    selectPanel = frame;
    if (frame) {
        if (tools) tools->set_select_pannel_style(frame);
        if (auto row = std::dynamic_pointer_cast<MagicItem>(frame->parent_ptr())) row->show_selected(true);
    }
    update_spell_info();
}

void MagicTower::update_spell_info() {
    if (!select_spell) return;
    const auto& spell = *select_spell;
    if (auto detail = get_node_as<fb::CanvasItem>("Panel/Detail")) detail->set_visible(true);
    info_view::set_text(*this, "Panel/Detail/Name", fb::fmt("%s（已拥有%s）", spell.name, owned(spell)));
    info_view::set_text(*this, "Panel/Detail/Cost", fb::fmt("费用：%s", spell.costs));
    info_view::set_text(*this, "Panel/Detail/Desc", select_spell->get_desc());
    info_view::set_text(
        *this, "Panel/Detail/NextDesc",
        spell.level < spell.max_level ? select_spell->get_next_desc() : std::string("已满级"));
    info_view::set_text(*this, "Panel/Detail/Level", fb::fmt("LV%s", spell.level));
    if (auto bar = fb::bind_node<fb::Range>(*this, "Panel/Detail/Exp", WHO)) {
        bar->set_min(0);
        bar->set_max(std::max(1, spell.max_exp));
        bar->set_value(spell.now_exp);
    }
    info_view::set_text(*this, "Panel/Detail/ExpText", fb::fmt("%s/%s", spell.now_exp, spell.max_exp));
    // Both buttons are open only for an unlocked spell, a rule that _try_create_spell and
    // up_spell_level test again on their own.
    const bool open = unlocked(spell);
    if (auto b = fb::bind_node<fb::Button>(*this, LEVEL_UP_BUTTON, WHO)) {
        b->set_text(fb::fmt("升级(%s魔力)", spell.get_up_level_consumption()));
        b->set_disabled(!open);
    }
    if (auto b = fb::bind_node<fb::Button>(*this, MAKE_BUTTON, WHO)) {
        b->set_text(fb::fmt("制造(%s魔力)", spell.get_buy_consumption()));
        b->set_disabled(!open);
    }
    // A spell without a picture keeps the one shown before.
    if (auto picture = select_spell->get_spell_texture())
        info_view::set_picture(*this, "Panel/Detail/Picture", picture);
}

int MagicTower::_get_available_magic() const {
    return (magic ? magic->store_magic : 0) + (select_hero ? select_hero->get_mp() : 0);
}

// Takes the price from the hero first and the rest from the tower's store, or nothing at all when
// the two together fall short. With a price of 50, 30 on the hero and 120 in the store, the hero
// ends at 0 and the store at 100. A negative price counts as 0.
bool MagicTower::_consume_magic(int price) {
    price = std::max(0, price);
    if (_get_available_magic() < price) {
        toast("魔力不足");
        return false;
    }
    int rest = price;
    if (select_hero) {
        const int from_hero = std::clamp(select_hero->get_mp(), 0, rest);
        if (from_hero > 0) select_hero->set_mp(select_hero->get_mp() - from_hero);
        rest -= from_hero;
    }
    if (rest > 0 && magic) magic->store_magic -= rest;
    update_magic_line();
    return true;
}

// The return value steers the hold: false ends the repetition. All refusals come before the stock
// changes, and the payment comes last among them, since nothing here gives magic back.
bool MagicTower::_try_create_spell() {
    if (!select_spell || !unlocked(*select_spell)) return false;
    auto r = run();
    if (!r) return false;
    if (!_consume_magic(select_spell->get_buy_consumption())) return false;
    const auto& id = select_spell->id;
    r->my_spell_dic.set(id, r->my_spell_dic.get(id, 0) + 1);
    // The spell is already paid for and counted, so the answer is true even when the page is gone.
    if (!is_alive()) return true;
    info_view::set_text(*this, "Panel/Detail/Name",
                        fb::fmt("%s（已拥有%s）", select_spell->name, owned(*select_spell)));
    // Only this row's count is rewritten; rebuilding the list at every repeat would throw the rows
    // away. The comparison guards against a place that now holds another spell.
    if (auto row = selected_row(); row && row->spell == select_spell) row->show_count();
    return true;
}

void MagicTower::up_spell_level() {
    if (!select_spell) return;
    auto spell = select_spell;
    if (spell->level >= spell->max_level) return toast("已满级");
    if (!unlocked(*spell)) return;
    if (!_consume_magic(spell->get_up_level_consumption())) return;
    // Adds just what is missing to fill the bar: 30 of 100 gives 70. The max keeps a full or
    // overfull bar from adding a negative amount.
    spell->add_exp(std::max(0, spell->max_exp - spell->now_exp));
    if (!is_alive()) return;
    update_spell_info();
    // Rebuilt because the row's name text contains the level; the selection returns to the same
    // place.
    update_spell_list();
}

void MagicTower::close() {
    // Stopped first, so no repeat buys another spell once closing has begun.
    if (auto hold = make_hold_.lock()) hold->stop();
    if (is_alive()) queue_free();
}
