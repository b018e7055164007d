/*
 * Shows one chosen hero out of a list of rows and spends the run's potions on it. _ready binds the
 * nodes and then builds the rows; a picked row leads to update_hero, which stores select_hero and
 * redraws bars, potion counts and army from it. The potion handlers change the run's count and the
 * hero, then redraw bars and counts but leave the army list alone. Labels, bars and buttons are
 * tested for null before they are written to.
 */
#include "page/hero/hero_info.h"

#include "data/battle/battle_entity.h"
#include "data/fight_scene/force_fight.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "global/backdrop_close.h"
#include "global/game/game.h"
#include "global/item/hero_select_item.h"
#include "global/tool_manager/tool_manager.h"
#include "page/hero/have_battle_entity_item.h"
#include "page/hero/list_helpers.h"

FB_REGISTER_NODE(HeroInfo);

namespace {

// With no Game instance the message is dropped silently.
void toast(const std::string& text) {
    if (auto game = Game::instance()) game->show_error_message(text);
}

// The maximum goes in before the value, so a new hero's value is not set against the previous
// hero's range. With value 30 and max 120 the text reads "30/120".
void draw_bar(const std::shared_ptr<fb::ProgressBar>& bar, int value, int max) {
    if (!bar) return;
    bar->set_max(max);
    bar->set_value(value);
    bar->text = fb::fmt(HeroInfo::BAR_FORMAT, value, max);
}

}  // namespace

HeroInfo::HeroInfo() : fb::Control("HeroInfo") {}

void HeroInfo::_ready() {
    const char* who = "HeroInfo";
    hero_list_ = fb::bind_node<fb::Container>(*this, "Panel/Heroes/Scroll/List", who);
    army_list_ = fb::bind_node<fb::Container>(*this, "Panel/Army/Scroll/List", who);
    army_caption_ = fb::bind_node<fb::Label>(*this, "Panel/Army/Caption", who);
    stats_ = fb::bind_node<fb::CanvasItem>(*this, "Panel/Stats", who);
    potions_ = fb::bind_node<fb::CanvasItem>(*this, "Panel/Potions", who);
    hp_bar_ = fb::bind_node<fb::ProgressBar>(*this, "Panel/Stats/HpBar", who);
    mp_bar_ = fb::bind_node<fb::ProgressBar>(*this, "Panel/Stats/MpBar", who);
    exp_bar_ = fb::bind_node<fb::ProgressBar>(*this, "Panel/Stats/ExpBar", who);
    level_ = fb::bind_node<fb::Label>(*this, "Panel/Stats/Level", who);
    treatment_count_ = fb::bind_node<fb::Label>(*this, "Panel/Potions/Treatment/Count", who);
    magic_count_ = fb::bind_node<fb::Label>(*this, "Panel/Potions/Magic/Count", who);
    treatment_button_ = fb::bind_node<fb::Button>(*this, "Panel/Potions/Treatment/Use", who);
    magic_button_ = fb::bind_node<fb::Button>(*this, "Panel/Potions/Magic/Use", who);
    if (auto b = fb::bind_node<fb::BaseButton>(*this, "Panel/Close", who))
        b->pressed.connect(this, [this] { close(); });
    close_on_backdrop_press(*this, who, [this] { close(); });
    if (treatment_button_) treatment_button_->pressed.connect(this, [this] { use_treatment_potion(); });
    if (magic_button_) magic_button_->pressed.connect(this, [this] { use_magic_potion(); });
    // Comes last because it also selects the first hero and so draws into the nodes bound above.
    update_hero_list();
}

void HeroInfo::update_hero_list() {
    clear_hero_list(hero_list_);
    // These are shared pointers of our own, apart from the container's; left in place, they would
    // make update_hero go on calling rows that have left the list.
    hero_items_.clear();
    // Stays null when no living hero is found, and the potion handlers then return without doing
    // anything.
    select_hero = nullptr;
    std::vector<std::shared_ptr<Hero>> heroes;
    if (auto tools = ToolManager::instance()) heroes = tools->get_all_alive_heroes_sorted();
    for (const auto& hero : heroes) {
        auto item = HeroSelectItem::make();
        item->object = hero;
        item->is_show_border = true;
        // The signal carries a plain record. If the cast to Hero fails the result is null, which
        // update_hero ignores.
        item->select.connect(this, [this](std::shared_ptr<fb::Record> picked) {
            update_hero(std::dynamic_pointer_cast<Hero>(picked));
        });
        if (hero_list_) hero_list_->add_child(item);
        hero_items_.push_back(item);
    }
    if (!heroes.empty()) update_hero(heroes.front());
}

void HeroInfo::update_hero(const std::shared_ptr<Hero>& hero) {
    if (!hero) return;
    // Every row is told, because this method also runs from update_hero_list, where no row was
    // pressed.
    for (const auto& item : hero_items_) item->close_show_border(hero);
    // Must be set before the drawing calls below: draw_bars and update_hero_battle read
    // select_hero, not the argument.
    select_hero = hero;
    draw_bars();
    if (stats_) stats_->set_visible(true);
    if (potions_) potions_->set_visible(true);
    draw_potions();
    if (army_caption_)
        army_caption_->set_text(
            fb::fmt(ARMY_CAPTION_FORMAT, hero->get_battle_num(), hero->get_force_max_num()));
    update_hero_battle();
}

void HeroInfo::update_hero_battle() {
    // Read-only and not connected: this page changes no army.
    HaveBattleEntityItem::fill_army_list(army_list_, ff_dic, select_hero, nullptr, true);
}

std::vector<std::shared_ptr<HaveBattleEntityItem>> HeroInfo::army_items() const {
    // Read from the container on each call, so the result follows the latest fill.
    return list_rows<HaveBattleEntityItem>(army_list_);
}

void HeroInfo::draw_bars() {
    if (!select_hero) return;
    const auto& hero = *select_hero;
    draw_bar(hp_bar_, hero.get_hp(), hero.max_hp);
    draw_bar(mp_bar_, hero.get_mp(), hero.max_mp);
    draw_bar(exp_bar_, hero.now_exp, hero.max_exp);
    if (level_) level_->set_text(fb::fmt(LEVEL_FORMAT, hero.level));
}

void HeroInfo::draw_potions() {
    // Without a current run both counts are shown as 0.
    auto run = ToolManager::current_run();
    const int treatment = run ? run->treatment_potion_num : 0;
    const int magic = run ? run->magic_potion_num : 0;
    if (treatment_count_) treatment_count_->set_text(fb::fmt(POTION_FORMAT, treatment));
    if (magic_count_) magic_count_->set_text(fb::fmt(POTION_FORMAT, magic));
}

// With no hero chosen the potions stay where they are.
void HeroInfo::use_treatment_potion() {
    auto run = ToolManager::current_run();
    if (!run || !select_hero) return;
    if (run->treatment_potion_num <= 0) {
        toast(NO_TREATMENT_TEXT);
        return;
    }
    // One potion goes whatever the hero's hp is: with 3 left, the count becomes 2 and add_hp
    // receives TREATMENT_HP. Any limit on the result is up to add_hp.
    run->treatment_potion_num -= 1;
    select_hero->add_hp(TREATMENT_HP);
    draw_bars();
    draw_potions();
}

void HeroInfo::use_magic_potion() {
    auto run = ToolManager::current_run();
    // A missing run or hero ends quietly; only an empty stock shows a message.
    if (!run || !select_hero) return;
    if (run->magic_potion_num <= 0) {
        toast(NO_MAGIC_TEXT);
        return;
    }
    run->magic_potion_num -= 1;
    select_hero->add_mp(MAGIC_MP);
    draw_bars();
    draw_potions();
}

void HeroInfo::close() {
    // Both the close button and the backdrop lead here, so a second call while the page is waiting
    // to be freed does nothing.
    if (is_queued_for_deletion()) return;
    queue_free();
}
