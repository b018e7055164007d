/*
 * Runs the page on which a hero takes cards from a wild camp's stock. open_page first cleans the
 * camp's lists, then builds the header, the stock rows and the hero's army from them. A press on a
 * stock row reaches add_batt, which changes the hero and the camp first and the widgets after; a
 * change in the army comes back through update_num_sig. Both update single widgets where they can
 * and rebuild a list where they can't, using battle_entity_item and ff_dic to find the widget of a
 * card id.
 */
#include "page/info/wild_map_page.h"

#include <array>
#include <set>

#include "data/battle/battle_entity.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/fight_scene/force_fight.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/map/wild_force_map.h"
#include "data/map/wild_library_map.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "global/backdrop_close.h"
#include "global/game/game.h"
#include "global/item/hero_select_item.h"
#include "global/tool_manager/tool_manager.h"
#include "page/hero/battle_entity_item.h"
#include "page/hero/have_battle_entity_item.h"
#include "page/hero/list_helpers.h"

FB_REGISTER_NODE(WildMapPage);

namespace {

void toast(const std::string& text) {
    if (auto game = Game::instance()) game->show_error_message(text);
}

// The first entry wins when an id is listed twice. camp_count and add_batt both rely on this, so
// the count that is read is the one that is lowered.
int first_index(const WildCampMap& camp, const std::string& id) {
    for (std::size_t i = 0; i < camp.un_lock_id.size(); ++i)
        if (camp.un_lock_id[i] == id) return static_cast<int>(i);
    return -1;
}

}  // namespace

WildMapPage::WildMapPage() : fb::Control("WildMapPage") {}

void WildMapPage::_ready() {
    const char* who = "WildMapPage";
    title_ = fb::bind_node<fb::Label>(*this, "Panel/Title", who);
    stock_ = fb::bind_node<fb::Label>(*this, "Panel/Stock", who);
    list_button_ = fb::bind_node<fb::Button>(*this, "Panel/Camp/ListButton", who);
    stock_list_ = fb::bind_node<fb::Container>(*this, "Panel/Camp/Scroll/List", who);
    hero_list_ = fb::bind_node<fb::Container>(*this, "Panel/Hero/List", who);
    army_caption_ = fb::bind_node<fb::Label>(*this, "Panel/Army/Caption", who);
    army_list_ = fb::bind_node<fb::Container>(*this, "Panel/Army/Scroll/List", who);
    close_button_ = fb::bind_node<fb::Button>(*this, "Panel/Close", who);
    if (close_button_) close_button_->pressed.connect(this, [this] { close(); });
    close_on_backdrop_press(*this, who, [this] { close(); });
    // Comes last because it writes into the nodes bound above. It also runs with no camp or hero
    // set; the lists then stay empty until setup is called.
    open_page();
}

void WildMapPage::_exit_tree() {
    fb::Control::_exit_tree();
    // The flag is set before the signal goes out, so leaving the tree again, even from a handler
    // of `departure`, sends nothing more.
    if (departed_) return;
    departed_ = true;
    departure.emit();
}

void WildMapPage::setup(std::shared_ptr<MapEntity> camp, std::shared_ptr<Hero> hero) {
    map_entity = std::move(camp);
    select_hero = std::move(hero);
    if (is_ready()) open_page();
}

// Each property goes through setup with the other field passed unchanged, so the two can come in
// either order. On a page already shown, each one opens the page anew.
bool WildMapPage::set_prop(const std::string& key, const fb::Variant& value) {
    if (key == "map_entity") {
        setup(value.as<MapEntity>(), select_hero);
        return true;
    }
    if (key == "select_hero") {
        setup(map_entity, value.as<Hero>());
        return true;
    }
    return fb::Control::set_prop(key, value);
}

bool WildMapPage::get_prop(const std::string& key, fb::Variant& out) const {
    if (key == "map_entity") {
        out = fb::Variant(map_entity);
        return true;
    }
    if (key == "select_hero") {
        out = fb::Variant(select_hero);
        return true;
    }
    return fb::Control::get_prop(key, out);
}

void WildMapPage::list_properties(std::vector<std::string>& out) const {
    fb::Control::list_properties(out);
    out.push_back("map_entity");
    out.push_back("select_hero");
}

// ---- the camp --------------------------------------------------------------------------

std::shared_ptr<WildCampMap> WildMapPage::camp() const {
    return std::dynamic_pointer_cast<WildCampMap>(map_entity);
}

// A map entity that is neither a wild barracks nor a wild library stocks no kind, so the answer is
// false for units and spells alike.
bool WildMapPage::of_camp_kind(const BattleEntity& card) const {
    if (std::dynamic_pointer_cast<WildForceMap>(map_entity)) return !card.is_spell();
    if (std::dynamic_pointer_cast<WildLibraryMap>(map_entity)) return card.is_spell();
    return false;
}

// An id beyond the end of the counts is treated as 0, so a short `num` list is never read past its
// end.
int WildMapPage::camp_count(const WildCampMap& camp, const std::string& id) {
    const int at = first_index(camp, id);
    if (at < 0 || static_cast<std::size_t>(at) >= camp.num.size()) return 0;
    return camp.num[static_cast<std::size_t>(at)];
}

void WildMapPage::open_page() {
    const bool library = std::dynamic_pointer_cast<WildLibraryMap>(map_entity) != nullptr;
    if (list_button_) list_button_->set_text(library ? "法术列表" : "兵种列表");
    // Must run before the header and the stock list are drawn, since it can remove entries and so
    // change both the total and the rows.
    _sanitize_map_inventory();
    _update_header_and_stock();
    update_focre_list();
    update_hero_list();
}

// Rebuilds the two parallel lists side by side, so afterwards they have the same length. Example:
// a library listing a unit with count 3 and a spell with count 2 keeps only the spell, and 3 is
// added to the unit's entry in has_bing_dic. Running it again changes nothing more, because the
// moved ids are no longer in the camp.
void WildMapPage::_sanitize_map_inventory() {
    auto c = camp();
    auto run = ToolManager::current_run();
    if (!c || !run) return;
    const bool library = std::dynamic_pointer_cast<WildLibraryMap>(c) != nullptr;
    std::vector<std::string> ids;
    std::vector<int> counts;
    for (std::size_t i = 0; i < c->un_lock_id.size(); ++i) {
        const auto& id = c->un_lock_id[i];
        // A list of counts shorter than the list of ids counts 0 for the rest.
        const int count = i < c->num.size() ? c->num[i] : 0;
        const bool unit = run->bing_all_dic.contains(id);
        const bool spell = run->spell1_all_dic.contains(id);
        // The camp's own kind is tested first, so an id known both as a unit and as a spell stays
        // in the camp.
        if (library ? spell : unit) {
            ids.push_back(id);
            counts.push_back(count);
        } else if (library ? unit : spell) {
            auto& home = unit ? run->has_bing_dic : run->my_spell_dic;
            home.set(id, home.get(id, 0) + count);
        }
    }
    c->un_lock_id = std::move(ids);
    c->num = std::move(counts);
}

void WildMapPage::_update_header_and_stock() {
    auto c = camp();
    if (title_) {
        if (std::dynamic_pointer_cast<WildForceMap>(c))
            title_->set_text("野外兵营");
        else if (std::dynamic_pointer_cast<WildLibraryMap>(c))
            title_->set_text("野生图书馆");
        else if (map_entity)
            title_->set_text(map_entity->address_name);
    }
    if (stock_) stock_->set_text(c ? fb::fmt(STOCK_CAPTION_FORMAT, c->get_total_stock()) : std::string());
}

// Clears the rows and the id lookup together, so battle_entity_item never points at a row of the
// previous list. Without a camp or a run both stay empty.
void WildMapPage::update_focre_list() {
    clear_hero_list(stock_list_);
    battle_entity_item.clear();
    auto c = camp();
    auto run = ToolManager::current_run();
    if (!c || !run) return;
    const bool library = std::dynamic_pointer_cast<WildLibraryMap>(c) != nullptr;
    // Grouped by cost, the camp's own order kept within a cost; one row per id.
    std::array<std::vector<std::shared_ptr<BattleEntity>>, MAX_COST - MIN_COST + 1> by_cost;
    std::set<std::string> seen;
    for (const auto& id : c->un_lock_id) {
        if (!seen.insert(id).second) continue;
        std::shared_ptr<BattleEntity> card;
        if (library)
            card = run->spell1_all_dic.get(id);
        else
            card = run->bing_all_dic.get(id);
        if (!card || card->costs < MIN_COST || card->costs > MAX_COST) continue;
        by_cost[static_cast<std::size_t>(card->costs - MIN_COST)].push_back(card);
    }
    for (const auto& group : by_cost) {
        for (const auto& card : group) {
            auto row = fb::layout::instantiate_as<BattleEntityItem>(BattleEntityItem::LAYOUT);
            // The card and its count are set before the row is added to the list, so the row has
            // them when it enters the tree.
            row->spell = card;
            row->num = camp_count(*c, card->id);
            row->add_batt.connect(this, [this](std::shared_ptr<BattleEntity> object) { add_batt(object); });
            if (stock_list_) stock_list_->add_child(row);
            battle_entity_item.set(card->id, row);
        }
    }
}

// ---- the hero --------------------------------------------------------------------------

void WildMapPage::update_hero_list() {
    clear_hero_list(hero_list_);
    hero_item_ = nullptr;
    if (!select_hero) {
        update_hero_battle();
        refresh_caption();
        return;
    }
    auto item = HeroSelectItem::make();
    item->object = select_hero;
    // The hero was chosen on the map: the entry only shows it.
    item->set_mouse_filter(fb::MouseFilter::Ignore);
    if (hero_list_) hero_list_->add_child(item);
    hero_item_ = item;
    update_hero(select_hero);
}

void WildMapPage::update_hero(const std::shared_ptr<Hero>& hero) {
    if (!hero) return;
    select_hero = hero;
    refresh_caption();
    update_hero_battle();
}

// The filled list's items are connected on every call, since their signals are what tells this
// page that a carried card has changed.
void WildMapPage::update_hero_battle() {
    for (auto& item :
         HaveBattleEntityItem::fill_army_list(army_list_, ff_dic, select_hero, map_entity, false))
        item->update_num_sig.connect(this,
                                     [this](std::shared_ptr<BattleEntity> card) { update_num_sig(card); });
}

void WildMapPage::refresh_caption() {
    if (!army_caption_) return;
    if (!select_hero) {
        army_caption_->set_text("");
        return;
    }
    army_caption_->set_text(
        fb::fmt(ARMY_CAPTION_FORMAT, select_hero->get_battle_num(), select_hero->get_force_max_num()));
}

std::vector<std::shared_ptr<BattleEntityItem>> WildMapPage::stock_rows() const {
    return list_rows<BattleEntityItem>(stock_list_);
}

std::vector<std::shared_ptr<HaveBattleEntityItem>> WildMapPage::army_items() const {
    return list_rows<HaveBattleEntityItem>(army_list_);
}

// ---- moving cards ----------------------------------------------------------------------

void WildMapPage::add_batt(const std::shared_ptr<BattleEntity>& object) {
    if (!select_hero) {
        toast(NO_HERO_TEXT);
        return;
    }
    auto c = camp();
    if (!object || !c) return;
    auto& hero = *select_hero;
    // The limit is on the total number of cards carried; the number of different kinds is checked
    // separately below.
    if (hero.get_battle_num() >= hero.get_force_max_num()) {
        toast(LIMIT_TEXT);
        return;
    }
    const bool spell = object->is_spell();
    const std::string id = object->id;
    const int at = first_index(*c, id);
    if (at < 0) {
        toast(spell ? "无此法术" : "无此兵种");
        return;
    }
    if (camp_count(*c, id) <= 0) {
        toast(spell ? "法术数量不足" : "兵种数量不足");
        return;
    }
    auto& carried = spell ? hero.my_spell : hero.my_force;
    const auto kinds = static_cast<int>(hero.my_force.size() + hero.my_spell.size());
    // Units and spells share the limit of 10 kinds. With 6 units and 4 spells a new id is refused,
    // but another copy of a carried one is still accepted, as it adds no kind.
    if (!carried.contains(id) && kinds >= MAX_KINDS) {
        toast(KIND_LIMIT_TEXT);
        return;
    }
    carried.set(id, carried.get(id, 0) + 1);
    // `at` is a valid index here: camp_count looked at the same first entry and returned more than
    // 0, which it can't do past the end of `num`.
    c->num[static_cast<std::size_t>(at)] -= 1;

    // Rows are looked up by id alone, so the kind is compared too before a row is trusted to show
    // this card. If no row fits, the whole list is rebuilt from the counts just changed.
    if (auto row = battle_entity_item.get(id); row && row->spell && row->spell->is_spell() == spell)
        row->update_num(camp_count(*c, id));
    else
        update_focre_list();
    _update_header_and_stock();
    // An existing stack is only counted up by one; a card new to the hero has no stack yet, so the
    // army list is built again.
    if (auto ff = ff_dic.get(id); ff && ff->force && ff->force->is_spell() == spell)
        ff->set_num(ff->get_num() + 1);
    else
        update_hero_battle();
    refresh_caption();
}

void WildMapPage::update_num_sig(const std::shared_ptr<BattleEntity>& battle) {
    if (!battle) return;
    const bool spell = battle->is_spell();
    auto c = camp();
    auto row = battle_entity_item.get(battle->id);
    if (row && row->spell && row->spell->is_spell() == spell)
        row->update_num(c ? camp_count(*c, battle->id) : 0);
    else if (of_camp_kind(*battle))
        update_focre_list();
    _update_header_and_stock();
    auto ff = ff_dic.get(battle->id);
    // A stack that is missing or has run down to 0 calls for a new army list; otherwise the stack
    // stays and only the caption changes.
    if (!ff || ff->get_num() <= 0) update_hero_battle();
    refresh_caption();
}

// ---- leaving ---------------------------------------------------------------------------

void WildMapPage::close() {
    // Closing can be asked for by the button and by the backdrop; only the first request queues
    // the page for deletion. `departure` follows from _exit_tree, not from here.
    if (closing_) return;
    closing_ = true;
    queue_free();
}
