/*
 * Shows the run's enemy lord and starts the war against him. _ready() binds the layout nodes and
 * calls refresh(), which takes the lord from the current run and fills the grids, the
 * mode-dependent parts and the title from him. A re-roll replaces the lord in the run and goes
 * through refresh() again, so the page keeps no lord of its own. In fight mode the chosen hero and
 * a line-up built from the lord go to ToolManager. The flags closing_ and rerolling_ keep late or
 * repeated presses from acting twice.
 */
#include "page/EnemyHeroFight/enemy_hero_fight_page.h"

#include <algorithm>

#include "data/EnemySetting.h"
#include "data/Treasure/treasure.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/enemy_hero/EnemyHero.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/layout/layout.h"
#include "global/ItemManager/ItemManager.h"
#include "global/game/game.h"
#include "global/item/hero_select_item.h"
#include "global/tool_manager/tool_manager.h"
#include "page/fight/fight_treasure_item.h"
#include "page/hero/role_battle_show_item.h"

FB_REGISTER_NODE(EnemyHeroFightPage);

namespace {

void toast(const std::string& text) {
    if (auto game = Game::instance()) game->show_error_message(text);
}

// The run's lord, drawn first when the run has none yet (a run made before
// lords were drawn, or a save that lost it).
std::shared_ptr<EnemyHero> current_lord() {
    // Null comes back without a run, and also when no lord could be drawn, so callers check the
    // result.
    auto run = ToolManager::current_run();
    if (!run) return nullptr;
    if (!run->enemy_hero) {
        // The new lord is not returned here but stored in the run, which is why run->enemy_hero is
        // read again below.
        if (auto tools = ToolManager::instance()) tools->create_enemy_hero();
        if (!run->enemy_hero) fb::log::error("领主战争：没有可用的敌方领主");
    }
    return run->enemy_hero;
}

// Gives a catalogue card at the lord's level. The level is set on a deep copy, because the
// catalogue record is shared and would otherwise show the lord's level elsewhere. Null when there
// is no card to copy.
template <class Card>
std::shared_ptr<Card> leveled_copy(const fb::OrderedMap<std::string, std::shared_ptr<Card>>& catalogue,
                                   const std::string& id, int level) {
    auto source = catalogue.get(id);
    auto copy = deep_copy_record(source);
    if (copy) copy->level = level;
    return copy;
}

}  // namespace

EnemyHeroFightPage::EnemyHeroFightPage() : fb::Control("EnemyHeroFightPage") {}

// Nodes are bound before refresh(), since the fill methods work on these members. A node that is
// not found leaves its member null, and each use checks for that, so the rest of the page still
// fills.
void EnemyHeroFightPage::_ready() {
    const char* who = "EnemyHeroFightPage";
    title_ = fb::bind_node<fb::Label>(*this, "Panel/Title", who);
    treasure_grid_ = fb::bind_node<fb::Container>(*this, "Panel/Treasures/Grid", who);
    army_grid_ = fb::bind_node<fb::Container>(*this, "Panel/Army/Scroll/Grid", who);
    hero_section_ = fb::bind_node<fb::CanvasItem>(*this, "Panel/Heroes", who);
    hero_list_ = fb::bind_node<fb::Container>(*this, "Panel/Heroes/Scroll/List", who);
    fight_button_ = fb::bind_node<fb::Button>(*this, "Panel/Buttons/Fight", who);
    query_button_ = fb::bind_node<fb::Button>(*this, "Panel/Buttons/Query", who);
    reroll_button_ = fb::bind_node<fb::Button>(*this, "Panel/Buttons/Reroll", who);
    if (auto backdrop = fb::bind_node<fb::Control>(*this, "Backdrop", who))
        backdrop->gui_input.connect(this, [this](fb::InputEvent& e) { on_background_input(e); });
    if (fight_button_) fight_button_->pressed.connect(this, [this] { press_fight(); });
    if (query_button_) query_button_->pressed.connect(this, [this] { press_query(); });
    if (reroll_button_) reroll_button_->pressed.connect(this, [this] { reroll(); });
    refresh();
}

bool EnemyHeroFightPage::set_prop(const std::string& key, const fb::Variant& value) {
    if (key == "fight") {
        // Before the page is ready the value is only stored, and _ready() then fills the page by
        // it.
        fight = value.to_bool();
        // Openers set the mode after adding the page: fill it again.
        if (is_ready()) refresh();
        return true;
    }
    return fb::Control::set_prop(key, value);
}

bool EnemyHeroFightPage::get_prop(const std::string& key, fb::Variant& out) const {
    if (key == "fight") {
        out = fight;
        return true;
    }
    return fb::Control::get_prop(key, out);
}

void EnemyHeroFightPage::list_properties(std::vector<std::string>& out) const {
    fb::Control::list_properties(out);
    out.push_back("fight");
}

// ---- filling ----------------------------------------------------------------------

void EnemyHeroFightPage::refresh() {
    // The local pointer keeps the lord alive while the fill methods work on a reference to him.
    auto lord = current_lord();
    if (!lord) {
        // Without a lord the buttons and the hero list still follow the mode; the grids and the
        // title stay as they were.
        fill_mode();
        return;
    }
    fill_treasures(*lord);
    fill_army(*lord);
    fill_mode();
    fill_text();
}

void EnemyHeroFightPage::fill_treasures(const EnemyHero& lord) {
    if (!treasure_grid_) return;
    treasure_grid_->remove_all_children();
    auto items = ItemManager::instance();
    if (!items) return;
    for (int id : lord.treasure_arr) {
        // The copy takes the lord's treasure level without changing the catalogue. An id that
        // gives no treasure is skipped and leaves no gap in the grid.
        auto treasure = deep_copy_record(items->treasure_all_dic.get(id));
        if (!treasure) continue;
        treasure->level = lord.treasure_level;
        auto item = fb::layout::instantiate_as<FightTreasureItem>(FightTreasureItem::LAYOUT);
        item->treasure = treasure;
        item->set_custom_minimum_size({TREASURE_ITEM_SIZE, TREASURE_ITEM_SIZE});
        item->set_size({TREASURE_ITEM_SIZE, TREASURE_ITEM_SIZE});
        item->select.connect(this, [this](std::shared_ptr<Treasure> t) { show_treasure_info(t); });
        treasure_grid_->add_child(item);
    }
}

void EnemyHeroFightPage::fill_army(const EnemyHero& lord) {
    if (!army_grid_) return;
    army_grid_->remove_all_children();
    auto items = ItemManager::instance();
    if (!items) return;
    // The larger of the two widths is taken, as the grid may not have been laid out yet: a minimum
    // of 300 with a size of 0 gives rows 300 wide.
    const float width = std::max(army_grid_->custom_minimum_size().x, army_grid_->size().x);
    auto add_row = [&](std::shared_ptr<BattleEntity> card) {
        if (!card) return;
        auto row = fb::layout::instantiate_as<RoleBattleShowItem>(RoleBattleShowItem::LAYOUT);
        row->battle = std::move(card);
        // The same count that build_enemy_setting() uses, so the row shows what is fought.
        row->num = LORD_CARD_COUNT;
        row->set_custom_minimum_size({width, ARMY_ROW_HEIGHT});
        row->set_size({width, ARMY_ROW_HEIGHT});
        army_grid_->add_child(row);
    };
    for (const auto& id : lord.force_arr)
        add_row(leveled_copy(items->battle_entity_all_dic, id, lord.force_level));
    // Spells come at the lord's unit level too.
    for (const auto& id : lord.spell_arr) add_row(leveled_copy(items->spell1_all_dic, id, lord.force_level));
}

void EnemyHeroFightPage::fill_mode() {
    if (hero_section_) hero_section_->set_visible(fight);
    if (fight_button_) fight_button_->set_visible(fight);
    if (query_button_) query_button_->set_visible(!fight);
    // The hero list is built in fight mode only; in query mode its section is just hidden.
    if (fight) fill_heroes();
}

void EnemyHeroFightPage::fill_heroes() {
    // The old items and the old choice go first, so select_hero cannot point to a hero who is no
    // longer listed. A refresh therefore also drops the player's pick and returns to the first
    // hero.
    hero_items_.clear();
    listed_heroes_.clear();
    select_hero = nullptr;
    if (hero_list_) hero_list_->remove_all_children();
    auto tools = ToolManager::instance();
    if (!tools) return;
    listed_heroes_ = tools->get_all_alive_heroes_sorted();
    for (const auto& hero : listed_heroes_) {
        auto item = fb::layout::instantiate_as<HeroSelectItem>(HeroSelectItem::LAYOUT);
        item->object = hero;
        item->is_show_border = true;
        item->select.connect(this, [this](std::shared_ptr<fb::Record> picked) {
            // The item announces a plain record. If it is no Hero the cast gives null, which
            // select() ignores.
            select(std::dynamic_pointer_cast<Hero>(picked));
        });
        if (hero_list_) hero_list_->add_child(item);
        hero_items_.push_back(item);
    }
    // With no living hero select_hero stays null, and press_fight() answers with a message.
    if (!listed_heroes_.empty()) select(listed_heroes_.front());
}

void EnemyHeroFightPage::fill_text() {
    auto run = ToolManager::current_run();
    if (!title_ || !run) return;
    // The count depends on the current round and on the round of the last completed war.
    int left = ToolManager::get_rounds_until_lord_war(run->get_bount(), run->lord_war_completed_bount);
    title_->set_text(fb::fmt(TITLE_FORMAT, left));
}

void EnemyHeroFightPage::select(const std::shared_ptr<Hero>& hero) {
    if (!hero) return;
    // Each item is told the chosen hero, not only the one pressed, so that the borders agree with
    // the single choice.
    for (const auto& control : hero_items_)
        if (auto item = std::dynamic_pointer_cast<HeroSelectItem>(control)) item->close_show_border(hero);
    select_hero = hero;
}

void EnemyHeroFightPage::show_treasure_info(const std::shared_ptr<Treasure>& treasure) {
    if (!treasure || !fb::layout::exists(INFO_PAGE)) return;
    if (auto game = Game::instance())
        if (auto page = game->open_on_top(INFO_PAGE)) page->set_property("object", fb::Variant(treasure));
}

// ---- controls ------------------------------------------------------------------------

void EnemyHeroFightPage::on_background_input(fb::InputEvent& e) {
    if (!e.is_press()) return;
    // In fight mode a press beside the panel does nothing, so the preparation cannot be dismissed
    // by accident.
    if (!fight) close();
}

void EnemyHeroFightPage::press_query() {
    if (!fight) close();
}

void EnemyHeroFightPage::reroll() {
    // One payment at a time: while the first is awaited, further presses are dropped.
    if (closing_ || rerolling_) return;
    fb::spawn(self<EnemyHeroFightPage>(), reroll_async());
}

fb::Task<> EnemyHeroFightPage::reroll_async() {
    auto game = Game::instance();
    if (!game) co_return;
    // Set before the payment begins and cleared as soon as its answer is in, whether paid or not,
    // so a refused payment can be tried again.
    rerolling_ = true;
    auto payment = game->try_consume_ad_ticket_for_action();
    bool paid = co_await std::move(payment);
    rerolling_ = false;
    // The wait can span many frames, so the page's state, the tools and the run are checked after
    // it and not before.
    if (!paid || closing_) co_return;
    auto tools = ToolManager::instance();
    if (!tools || !ToolManager::current_run()) co_return;
    tools->create_enemy_hero();
    refresh();
}

// Turns the lord into the form create_fight() takes. The id and count arrays run in parallel:
// three units give three ids and the counts 10, 10, 10.
std::shared_ptr<EnemySetting> EnemyHeroFightPage::build_enemy_setting(const EnemyHero& lord) {
    auto enemy = std::make_shared<EnemySetting>();
    enemy->force_id_arr = lord.force_arr;
    enemy->force_num_arr.assign(lord.force_arr.size(), LORD_CARD_COUNT);
    enemy->spell_id_arr = lord.spell_arr;
    enemy->spell_num_arr.assign(lord.spell_arr.size(), LORD_CARD_COUNT);
    // Units and spells share this one level, as they do in the army rows.
    enemy->level = lord.force_level;
    enemy->treasure_level = lord.treasure_level;
    enemy->treasure_arr = lord.treasure_arr;
    enemy->is_enemy_hero = true;
    enemy->hp = lord.hp;
    return enemy;
}

void EnemyHeroFightPage::press_fight() {
    if (closing_ || !fight) return;
    if (!select_hero) {
        toast(NO_HERO_TEXT);
        return;
    }
    auto run = ToolManager::current_run();
    // Stops a second war in the same round. If round 20 is a war round and the last completed war
    // was in round 20, the message appears and the page stays open; with 10 as the last completed
    // round the fight goes on.
    if (run && ToolManager::is_lord_war_calendar_round(run->get_bount()) &&
        run->lord_war_completed_bount == run->get_bount()) {
        toast(WAR_DONE_TEXT);
        return;
    }
    auto tools = ToolManager::instance();
    auto lord = current_lord();
    if (tools && lord) tools->create_fight(select_hero, build_enemy_setting(*lord));
    // Closed also when the battle was refused: the main screen opens the
    // page again while the war is still due.
    close();
}

void EnemyHeroFightPage::close() {
    if (closing_) return;
    // The node lives on until the queued free takes place, so the flag makes presses that arrive
    // before then do nothing.
    closing_ = true;
    queue_free();
}
