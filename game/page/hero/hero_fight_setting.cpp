/*
 * Runs the page that outfits a barracks hero from the home stock and sends the hero out. _ready
 * binds the controls, shows the unit stock and selects the first living hero, which fills the army
 * list and caption. Cards move two ways: a stock row's request goes through add_batt, while an
 * army row moves the card itself and then reports to update_num_sig. Both write to the run and
 * hero first and refresh widgets afterwards, in place where the row is on show and by rebuilding
 * the list where it is not. Departure and closing share closing_, so the page leaves once.
 */
#include "page/hero/hero_fight_setting.h"

#include <algorithm>
#include <array>

#include "data/battle/battle_entity.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/fight_scene/force_fight.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/map/cell.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/layout/layout.h"
#include "global/backdrop_close.h"
#include "global/game/game.h"
#include "global/item/hero_select_item.h"
#include "global/tool_manager/tool_manager.h"
#include "page/hero/battle_entity_item.h"
#include "page/hero/have_battle_entity_item.h"
#include "page/hero/list_helpers.h"

FB_REGISTER_NODE(HeroFightSetting);

namespace {

void toast(const std::string& text) {
    if (auto game = Game::instance()) game->show_error_message(text);
}

// Returns the record as its base type, so that the unit and spell tables, whose value types
// differ, can stand in the two branches of one conditional expression.
template <class Card>
std::shared_ptr<BattleEntity> record_of(const fb::OrderedMap<std::string, std::shared_ptr<Card>>& records,
                                        const std::string& id) {
    return records.get(id);
}

}  // namespace

HeroFightSetting::HeroFightSetting() : fb::Control("HeroFightSetting") {}

void HeroFightSetting::_ready() {
    const char* who = "HeroFightSetting";
    stock_list_ = fb::bind_node<fb::Container>(*this, "Panel/Stock/Scroll/List", who);
    hero_list_ = fb::bind_node<fb::Container>(*this, "Panel/Heroes/Scroll/List", who);
    army_list_ = fb::bind_node<fb::Container>(*this, "Panel/Army/Scroll/List", who);
    army_caption_ = fb::bind_node<fb::Label>(*this, "Panel/Army/Caption", who);
    unit_tab_ = fb::bind_node<fb::Button>(*this, "Panel/Stock/Tabs/Units", who);
    spell_tab_ = fb::bind_node<fb::Button>(*this, "Panel/Stock/Tabs/Spells", who);
    departure_button_ = fb::bind_node<fb::Button>(*this, "Panel/Departure", who);
    if (auto b = fb::bind_node<fb::BaseButton>(*this, "Panel/Close", who))
        b->pressed.connect(this, [this] { close(); });
    close_on_backdrop_press(*this, who, [this] { close(); });
    // The tabs act through pressed, which is why build_stock sets their state without a signal.
    if (unit_tab_) unit_tab_->pressed.connect(this, [this] { update_focre_list(); });
    if (spell_tab_) spell_tab_->pressed.connect(this, [this] { update_spell_list(); });
    if (departure_button_) departure_button_->pressed.connect(this, [this] { press_departure(); });
    // The stock does not depend on the hero; update_hero_list then selects a hero and thereby
    // fills the army list and caption too.
    update_focre_list();
    update_hero_list();
}

// ---- stock list ----------------------------------------------------------------------

void HeroFightSetting::update_focre_list() {
    build_stock(false);
}

void HeroFightSetting::update_spell_list() {
    build_stock(true);
}

void HeroFightSetting::build_stock(bool spells) {
    showing_spells_ = spells;
    // Also called when no tab was pressed, to bring the other kind on show after a card moved, so
    // both tabs are set here to match the list.
    if (unit_tab_) unit_tab_->set_pressed_no_signal(!spells);
    if (spell_tab_) spell_tab_->set_pressed_no_signal(spells);
    clear_hero_list(stock_list_);
    // Cleared together with the list, since the map may name only rows on show: add_batt and
    // update_num_sig take a missing id as the sign to rebuild.
    battle_entity_item.clear();
    auto run = ToolManager::current_run();
    if (!run) return;
    const auto& stock = spells ? run->my_spell_dic : run->has_bing_dic;
    // Grouped by cost, the stock's own order kept within a cost.
    std::array<std::vector<std::shared_ptr<BattleEntity>>, MAX_COST - MIN_COST + 1> by_cost;
    for (const auto& [id, count] : stock) {
        auto card = spells ? record_of(run->spell1_all_dic, id) : record_of(run->bing_all_dic, id);
        // The range check also guards the array index below. With costs 0 to 10 there are 11
        // groups; a card of cost 10 goes to index 10, one of cost 11 gets no row.
        if (!card || card->costs < MIN_COST || card->costs > MAX_COST) continue;
        by_cost[static_cast<std::size_t>(card->costs - MIN_COST)].push_back(card);
    }
    // With A at cost 3, B at 1 and C at 3 in the stock, the rows come out as B, A, C. A kind whose
    // count has fallen to 0 keeps its row as long as its stock entry exists.
    for (const auto& group : by_cost) {
        for (const auto& card : group) {
            auto row = fb::layout::instantiate_as<BattleEntityItem>(BattleEntityItem::LAYOUT);
            row->spell = card;
            row->num = stock.get(card->id, 0);
            row->add_batt.connect(this, [this](std::shared_ptr<BattleEntity> object) { add_batt(object); });
            if (stock_list_) stock_list_->add_child(row);
            battle_entity_item.set(card->id, row);
        }
    }
}

// ---- heroes --------------------------------------------------------------------------

void HeroFightSetting::update_hero_list() {
    clear_hero_list(hero_list_);
    hero_items_.clear();
    // Dropped before the list is filled, so a hero who is no longer in the barracks does not stay
    // selected.
    select_hero = nullptr;
    auto tools = ToolManager::instance();
    std::vector<std::shared_ptr<Hero>> heroes;
    if (tools) heroes = tools->get_alive_heroes_at_sorted(ToolManager::BARRACKS_COORD);
    for (const auto& hero : heroes) {
        auto item = HeroSelectItem::make();
        item->object = hero;
        item->is_show_border = true;
        // A picked record that is not a Hero casts to null, which update_hero ignores, leaving the
        // selection as it was.
        item->select.connect(this, [this](std::shared_ptr<fb::Record> picked) {
            update_hero(std::dynamic_pointer_cast<Hero>(picked));
        });
        if (hero_list_) hero_list_->add_child(item);
        hero_items_.push_back(item);
    }
    // The first hero is selected at once. With none waiting, the army list and caption are still
    // refreshed, which empties them because select_hero is null.
    if (!heroes.empty()) {
        update_hero(heroes.front());
    } else {
        update_hero_battle();
        refresh_caption();
    }
}

void HeroFightSetting::update_hero(const std::shared_ptr<Hero>& hero) {
    if (!hero) return;
    // Every item gets the picked hero, not just the pressed one, so the previous choice can lose
    // its border.
    for (const auto& item : hero_items_) item->close_show_border(hero);
    // Set before the two refreshes, as both read select_hero instead of taking a parameter.
    select_hero = hero;
    refresh_caption();
    update_hero_battle();
}

void HeroFightSetting::update_hero_battle() {
    // The null map entity makes these rows trade with the home stock, and false leaves their
    // buttons enabled. Each rebuild makes new rows, so the signal has to be connected again each
    // time.
    for (auto& item : HaveBattleEntityItem::fill_army_list(army_list_, ff_dic, select_hero, nullptr, false))
        item->update_num_sig.connect(this,
                                     [this](std::shared_ptr<BattleEntity> card) { update_num_sig(card); });
}

// Read from the container itself, so the result follows each rebuild without a second list to
// maintain.
std::vector<std::shared_ptr<HaveBattleEntityItem>> HeroFightSetting::army_items() const {
    return list_rows<HaveBattleEntityItem>(army_list_);
}

void HeroFightSetting::refresh_caption() {
    if (!army_caption_) return;
    if (!select_hero) {
        army_caption_->set_text("");
        return;
    }
    // A hero carrying 4 cards with room for 20 shows 4/20 between the brackets.
    army_caption_->set_text(
        fb::fmt(ARMY_CAPTION_FORMAT, select_hero->get_battle_num(), select_hero->get_force_max_num()));
}

// ---- moving cards --------------------------------------------------------------------

void HeroFightSetting::add_batt(const std::shared_ptr<BattleEntity>& object) {
    // All refusals come before the first change, so a refused card stays in the stock. Their order
    // decides which message appears: a full hero is told of the limit even when the stock is empty
    // too.
    if (!select_hero) {
        toast(NO_HERO_TEXT);
        return;
    }
    if (!object) return;
    auto& hero = *select_hero;
    if (hero.get_battle_num() >= hero.get_force_max_num()) {
        toast(LIMIT_TEXT);
        return;
    }
    const bool spell = object->is_spell();
    const std::string id = object->id;
    auto run = ToolManager::current_run();
    // Null without a run, which is then reported in the same way as a kind the stock does not
    // list.
    auto* stock = run ? (spell ? &run->my_spell_dic : &run->has_bing_dic) : nullptr;
    if (!stock || !stock->contains(id)) {
        toast(spell ? "无此法术" : "无此兵种");
        return;
    }
    if (stock->get(id) <= 0) {
        toast(spell ? "法术数量不足" : "兵种数量不足");
        return;
    }
    auto& carried = spell ? hero.my_spell : hero.my_force;
    // Units and spells count together. With 6 unit kinds and 4 spell kinds, an eleventh kind is
    // refused, but another copy of a carried kind still passes, subject to the total checked
    // above.
    const auto kinds = static_cast<int>(hero.my_force.size() + hero.my_spell.size());
    if (!carried.contains(id) && kinds >= MAX_KINDS) {
        toast(KIND_LIMIT_TEXT);
        return;
    }
    // The hero's map and the stock change before any widget does, because the rebuilds below read
    // their counts from these two.
    carried.set(id, carried.get(id, 0) + 1);
    (*stock)[id] -= 1;

    // The map is keyed by id alone, so the kind is compared as well. If the row is not on show,
    // build_stock switches the page to the tab of this card's kind.
    if (auto row = battle_entity_item.get(id); row && row->spell && row->spell->is_spell() == spell)
        row->update_num(stock->get(id, 0));
    else
        build_stock(spell);
    // A kind already shown only needs its stack raised to match the carried count. A new kind has
    // no stack yet, so the army list is rebuilt from the hero's map, which already holds the card.
    if (auto ff = ff_dic.get(id); ff && ff->force && ff->force->is_spell() == spell)
        ff->set_num(ff->get_num() + 1);
    else
        update_hero_battle();
    refresh_caption();
}

void HeroFightSetting::update_num_sig(const std::shared_ptr<BattleEntity>& battle) {
    // The army row has already moved the card by the time it emits, so this only brings the
    // display up to date and must not change any count itself.
    if (!battle) return;
    const bool spell = battle->is_spell();
    auto run = ToolManager::current_run();
    // Read afresh from the run instead of adjusting the number on the row; it stays 0 without a
    // run or without a stock entry.
    int home = 0;
    if (run) home = (spell ? run->my_spell_dic : run->has_bing_dic).get(battle->id, 0);
    if (auto row = battle_entity_item.get(battle->id); row && row->spell && row->spell->is_spell() == spell)
        row->update_num(home);
    else
        build_stock(spell);
    auto ff = ff_dic.get(battle->id);
    // When the last card of a kind has left, the hero's map no longer has the kind and the rebuild
    // removes its row. That row is the one emitting at this moment and holds a reference to itself
    // until it is done.
    if (!ff || ff->get_num() <= 0) update_hero_battle();
    refresh_caption();
}

// ---- leaving -------------------------------------------------------------------------

void HeroFightSetting::press_departure() {
    if (closing_) return;
    if (!select_hero) {
        toast(NO_HERO_TEXT);
        return;
    }
    // Checked again at the press, since the hero list was filtered for living heroes only when it
    // was built.
    if (!select_hero->is_alive()) {
        toast(DEAD_HERO_TEXT);
        return;
    }
    auto hero = select_hero;
    if (auto run = ToolManager::current_run()) {
        auto* barracks = run->play_map_point.get_ptr(ToolManager::BARRACKS_COORD);
        // The move is made only if the barracks list still holds the hero. Otherwise, or without a
        // run, the map is left as it is and the page still goes on to the main screen.
        if (barracks && std::find(barracks->begin(), barracks->end(), hero) != barracks->end()) {
            auto& territory = run->play_map_point[ToolManager::TERRITORY_COORD];
            // Guards against listing the hero twice if the territory already has this hero.
            if (std::find(territory.begin(), territory.end(), hero) == territory.end())
                territory.push_back(hero);
            // The hero is recorded in two places, the run's list for the coordinate and the cell
            // itself. Without a cell only the list entry is made and a warning is logged.
            if (auto cell = run->map_resource_point.get(ToolManager::TERRITORY_COORD))
                cell->add_hero(hero);
            else
                fb::log::warning("出发：地图上没有领地格");
            // The lists may have moved when the territory entry was made.
            barracks = run->play_map_point.get_ptr(ToolManager::BARRACKS_COORD);
            barracks->erase(std::remove(barracks->begin(), barracks->end(), hero), barracks->end());
            // An emptied list is removed with its key, so the map does not keep an entry for a
            // barracks where nobody waits.
            if (barracks->empty()) run->play_map_point.erase(ToolManager::BARRACKS_COORD);
        }
    }
    // Set before the signal and the scene change, so a listener that calls close() or
    // press_departure() in response returns at once.
    closing_ = true;
    departure.emit();
    if (auto game = Game::instance()) game->setScene(MAIN_SCREEN);
    queue_free();
}

void HeroFightSetting::close() {
    // Also turns away a close that follows a departure, such as a backdrop press arriving while
    // the page is already on its way out.
    if (closing_) return;
    closing_ = true;
    queue_free();
}
