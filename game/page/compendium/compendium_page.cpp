/*
 * Builds the compendium's card list and the detail view beside it. Both tabs gather their
 * catalogue into the same id-and-card pairs and hand them to build_list(), which adds the rows by
 * cost and opens the first card. Pressing a row leads to show_detail(), which replaces the view on
 * the right. The run is only read, for stock and unlock state, and may be absent.
 */
#include "page/compendium/compendium_page.h"

#include <string>
#include <vector>

#include "data/battle/battle_entity.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "global/ItemManager/ItemManager.h"
#include "global/backdrop_close.h"
#include "global/game/game.h"
#include "page/compendium/compendium_list_item.h"
#include "page/info/info_page.h"

FB_REGISTER_NODE(CompendiumPage);

CompendiumPage::CompendiumPage() : fb::Control("CompendiumPage") {}

void CompendiumPage::_ready() {
    const char* who = "CompendiumPage";
    scroll_ = fb::bind_node<fb::ScrollContainer>(*this, "Panel/ListScroll", who);
    list_ = fb::bind_node<fb::Container>(*this, "Panel/ListScroll/List", who);
    detail_ = fb::bind_node<fb::Control>(*this, "Panel/Detail", who);
    detail_title_ = fb::bind_node<fb::Label>(*this, "Panel/DetailTitle", who);
    if (auto tab = fb::bind_node<fb::BaseButton>(*this, "Panel/ForceTab", who))
        tab->pressed.connect(this, [this] { update_force_list(); });
    if (auto tab = fb::bind_node<fb::BaseButton>(*this, "Panel/SpellTab", who))
        tab->pressed.connect(this, [this] { update_spell_list(); });
    if (auto b = fb::bind_node<fb::BaseButton>(*this, "Panel/Close", who))
        b->pressed.connect(this, [this] { close(); });
    close_on_backdrop_press(*this, who, [this] { close(); });
    // Comes last, as building the list needs the nodes bound above.
    update_force_list();
}

int CompendiumPage::owned_count_of(const GameMainData* run, const std::string& id, bool is_unit) {
    if (!run) return 0;
    return is_unit ? run->has_bing_dic.get(id, 0) : run->my_spell_dic.get(id, 0);
}

// The two kinds are recorded differently: a spell is unlocked by its id being present, while a
// unit needs a copy in the run whose un_lock flag is set.
bool CompendiumPage::is_unlocked_in(const GameMainData* run, const std::string& id, bool is_unit) {
    if (!run) return true;
    if (!is_unit) return run->unlock_spell1_dic.contains(id);
    auto copy = run->bing_all_dic.get(id, nullptr);
    return copy && copy->un_lock;
}

// The pairs hold base-class pointers, so one builder serves units and spells. Without an
// ItemManager the list is empty and the detail title shows its prompt.
void CompendiumPage::update_force_list() {
    Cards cards;
    if (auto items = ItemManager::instance())
        for (const auto& [id, unit] : items->battle_entity_all_dic) cards.emplace_back(id, unit);
    build_list(cards, true);
}

void CompendiumPage::update_spell_list() {
    Cards cards;
    if (auto items = ItemManager::instance())
        for (const auto& [id, spell] : items->spell1_all_dic) cards.emplace_back(id, spell);
    build_list(cards, false);
}

void CompendiumPage::build_list(const Cards& cards, bool is_unit) {
    // the tab of the list shown stays down
    if (auto tab = get_node_as<fb::BaseButton>("Panel/ForceTab")) tab->set_pressed_no_signal(is_unit);
    if (auto tab = get_node_as<fb::BaseButton>("Panel/SpellTab")) tab->set_pressed_no_signal(!is_unit);
    clear_list();
    // Must be reset before the loop, which sets it only while it is null; otherwise the detail
    // would open on a card of the previous list.
    _first_entity = nullptr;
    // a new list starts at its top
    if (scroll_) scroll_->set_scroll_vertical(0);
    auto game = Game::instance();
    const GameMainData* run = game ? game->game_main_data.get() : nullptr;
    // The icons of a long list are decoded together, on several threads,
    // before the rows take them one by one.
    std::vector<std::string> icons;
    // The same cost range as in the loop below, so that no icon is loaded for a card that gets no
    // row.
    for (const auto& [id, card] : cards)
        if (card && card->costs >= MIN_COST && card->costs <= MAX_COST)
            icons.push_back(CompendiumListItem::icon_path(card));
    fb::textures::preload(icons);
    // One pass per cost sorts the cards into groups and keeps the catalogue order within each.
    // Costs 3, 1, 3 give header 1 with the second card, then header 3 with the first and third. A
    // card costing 11 is not listed.
    for (int cost = MIN_COST; cost <= MAX_COST; ++cost) {
        bool header_added = false;
        for (const auto& [id, card] : cards) {
            if (!card || card->costs != cost) continue;
            if (!list_) break;
            // The header waits for the first card of its cost, so a cost without cards leaves no
            // empty heading.
            if (!header_added) {
                header_added = true;
                auto header = std::make_shared<fb::Label>("CostHeader" + std::to_string(cost),
                                                          fb::fmt("费用 %s", cost));
                header->set_font_size(HEADER_FONT_SIZE);
                header->set_font_color(fb::Color::html(HEADER_COLOR));
                header->set_outline(HEADER_OUTLINE_SIZE, fb::Color::html(HEADER_OUTLINE_COLOR));
                header->vertical_alignment = fb::VAlign::Center;
                header->set_custom_minimum_size({0, 36});
                list_->add_child(header);
            }
            auto item = fb::layout::instantiate_as<CompendiumListItem>(CompendiumListItem::LAYOUT);
            // Set before add_child(), because the row fills its labels from these fields in
            // _ready().
            item->entity = card;
            item->owned_count = owned_count_of(run, id, is_unit);
            item->is_unlocked = is_unlocked_in(run, id, is_unit);
            item->selected.connect(this, [this](std::shared_ptr<BattleEntity> e) { show_detail(e); });
            list_->add_child(item);
            if (!_first_entity) _first_entity = card;
        }
    }
    if (_first_entity) {
        show_detail(_first_entity);
    } else {
        clear_detail();
        if (detail_title_) detail_title_->set_text(EMPTY_DETAIL_TITLE);
    }
}

// The old view is removed first, so a null card or one of another kind leaves the area empty, with
// the title unchanged.
void CompendiumPage::show_detail(const std::shared_ptr<BattleEntity>& entity) {
    clear_detail();
    const bool is_unit = std::dynamic_pointer_cast<Force>(entity) != nullptr;
    const bool is_spell = !is_unit && std::dynamic_pointer_cast<Spell>(entity) != nullptr;
    if (!is_unit && !is_spell) return;
    if (detail_title_) detail_title_->set_text(is_unit ? FORCE_DETAIL_TITLE : SPELL_DETAIL_TITLE);
    auto view = InfoPage::make_view(entity);
    if (!view || !detail_) return;
    view->set_position({0, 0});
    // The view takes the width of the detail area but keeps its own height.
    view->set_size({detail_->size().x, view->size().y});
    detail_->add_child(view);
    // The page holds the view through a reference that must be locked to be used; the detail area
    // is its parent.
    detail_view_ = view;
}

void CompendiumPage::clear_list() {
    if (!list_) return;
    // Rows leave the list at once and are freed at the end of the frame, so the
    // tab whose press caused the rebuild finishes its handler undisturbed.
    const auto rows = list_->children();
    for (const auto& row : rows) row->queue_free();
    list_->remove_all_children();
}

void CompendiumPage::clear_detail() {
    // Forgotten first, so detail_view() gives null even though the old view is freed later.
    detail_view_ = {};
    if (!detail_) return;
    const auto views = detail_->children();
    for (const auto& view : views) view->queue_free();
    detail_->remove_all_children();
}

void CompendiumPage::close() {
    // The backdrop and the close button can both call this, and a page already on its way out is
    // not queued again.
    if (is_alive()) queue_free();
}
