/*
 * Shows one fight and steers it. On entry it binds the laid-out controls, makes nine slots per
 * side and a row of hand cards, then redraws bars, buffs and hand whenever the fight or its stacks
 * signal a change. The fight is held weakly, so handlers lock it first and do nothing once it is
 * gone. Flags for a resolving turn, a handled end, a locked button and the battle look decide what
 * the buttons do; _update_battle_phase_ui has to run after they change. Attacks go in pairs,
 * prepared together and then resolved, and a skip flag on Game cuts their waits short.
 */
#include "page/fight/fight_page.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/Treasure/treasure.h"
#include "data/Treasure/treasure_trigger.h"
#include "data/battle/card_helpers.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/fight_scene/fight_scene.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/files.h"
#include "engine/core/format.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/layout/layout.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_tree.h"
#include "global/ItemManager/ItemManager.h"
#include "global/game/game.h"
#include "global/item/buff_item.h"
#include "global/saveGame/save_game_manager.h"
#include "global/tool_manager/tool_manager_battle.h"
#include "music/music_manager.h"
#include "page/fight/fight_cell.h"
#include "page/fight/fight_treasure_item.h"
#include "page/fight/spell_panel.h"

FB_REGISTER_NODE(FightPage);

namespace {

// Panel and caption get separate greys, the caption the lighter one (0.72 against 0.55), so it
// still stands out while the control is off.
constexpr float GREY_PANEL = 0.55f;
constexpr float GREY_TEXT = 0.72f;

void set_grey(const std::shared_ptr<fb::Control>& panel, const std::shared_ptr<fb::Label>& text, bool grey) {
    if (panel) {
        const float v = grey ? GREY_PANEL : 1.0f;
        panel->set_self_modulate({v, v, v, 1});
    }
    if (text) {
        const float v = grey ? GREY_TEXT : 1.0f;
        text->set_modulate({v, v, v, 1});
    }
}

// With no Game instance this reads as not skipping.
bool game_skipping() {
    auto g = Game::instance();
    return g && g->skip_fight_anim;
}

// The label at `size`, or at the largest size below it at which its text
// takes one line of its width (a caption is not broken inside a word).
void keep_to_one_line(fb::Label& label, int size) {
    // A caption that still breaks at this size stays on several lines.
    constexpr int SMALLEST = 12;
    // Starts from the full size at each call, so a short caption regains what a longer one lost.
    // If the text first fits at 17 and `size` is 20, the label tries 20, 19, 18 and stops at 17.
    label.set_font_size(size);
    while (size > SMALLEST && label.get_line_count() > 1) label.set_font_size(--size);
}

}  // namespace

FightPage::FightPage() : fb::Control("FightPage") {}

bool FightPage::set_prop(const std::string& key, const fb::Variant& value) {
    if (key == "pacing_duration") {
        // A negative duration is stored as 0, which lets the pacing wait end at its first check.
        pacing_duration = std::max(0.0, value.to_real());
        return true;
    }
    return fb::Control::set_prop(key, value);
}

bool FightPage::get_prop(const std::string& key, fb::Variant& out) const {
    if (key == "pacing_duration") {
        out = pacing_duration;
        return true;
    }
    return fb::Control::get_prop(key, out);
}

void FightPage::list_properties(std::vector<std::string>& out) const {
    fb::Control::list_properties(out);
    // The name must match the key that set_prop and get_prop compare against.
    out.push_back("pacing_duration");
}

// Null once the fight has been released, so callers test the result.
std::shared_ptr<FightScene> FightPage::fight() const {
    return fight_.lock();
}

double FightPage::now() const {
    // The page's own tree comes first, then the global one. Without either the time is 0; callers
    // use only differences between two readings.
    auto* t = tree() ? tree() : fb::SceneTree::instance();
    return t ? t->time() : 0.0;
}

void FightPage::log_line(const std::string& line) {
    fb::log::info(line);
}

std::shared_ptr<FightCell> FightPage::cell(int side, int index) const {
    // Sides and slots count from 1 while the array counts from 0: side 2, slot 9 is cells_[1][8].
    // Numbers outside the board answer null, as does a slot not built yet.
    if ((side != 1 && side != 2) || index < 1 || index > 9) return nullptr;
    return cells_[side - 1][index - 1];
}

std::shared_ptr<FightCell> FightPage::hand_card(const std::string& id) const {
    // When several cards share the id, the first in hand order is returned, because sort_hand
    // keeps this list in the order shown.
    for (const auto& c : hand_cards_) {
        if (c->force_fight && c->force_fight->force && c->force_fight->force->id == id) return c;
    }
    return nullptr;
}

// ---- opening ------------------------------------------------------------------------------

void FightPage::_ready() {
    // The pointers bound here are tested for null before each use, so new code that reads them
    // should do the same.
    my_hp_bar_ = fb::bind_node<fb::Control>(*this, "Top/MyHp");
    my_hp_text_ = fb::bind_node<fb::Label>(*this, "Top/MyHp/Text");
    you_hp_bar_ = fb::bind_node<fb::Control>(*this, "Top/YouHp");
    you_hp_text_ = fb::bind_node<fb::Label>(*this, "Top/YouHp/Text");
    round_text_ = fb::bind_node<fb::Label>(*this, "Top/Round/Text");
    my_treasures_ = fb::bind_node<fb::Container>(*this, "Treasures/My");
    you_treasures_ = fb::bind_node<fb::Container>(*this, "Treasures/You");
    my_grid_ = fb::bind_node<fb::Container>(*this, "Field/MyGrid");
    you_grid_ = fb::bind_node<fb::Container>(*this, "Field/YouGrid");
    my_buffs_ = fb::bind_node<fb::Container>(*this, "Field/MyBuffs");
    you_buffs_ = fb::bind_node<fb::Container>(*this, "Field/YouBuffs");
    center_ = fb::bind_node<fb::Panel>(*this, "Field/Center");
    divider_ = fb::bind_node<fb::Control>(*this, "Field/Center/Divider");
    hand_row_ = fb::bind_node<fb::Container>(*this, "Bottom/Hand");
    energy_ = fb::bind_node<fb::Panel>(*this, "Bottom/Energy");
    energy_text_ = fb::bind_node<fb::Label>(*this, "Bottom/Energy/Text");
    confirm_ = fb::bind_node<fb::Panel>(*this, "Bottom/Confirm");
    confirm_text_ = fb::bind_node<fb::Label>(*this, "Bottom/Confirm/Text");
    // Kept because fitting the caption changes the label's own font size; later fits have to start
    // from the layout's size and not from a shrunken one.
    if (confirm_text_) confirm_font_size_ = confirm_text_->font_size();
    escape_ = fb::bind_node<fb::Panel>(*this, "Bottom/Escape");
    escape_text_ = fb::bind_node<fb::Label>(*this, "Bottom/Escape/Text");

    // May be null. The page then still gets its looks and button handlers, and setup stops before
    // anything that needs a fight.
    auto f = current_fight();
    fight_ = f;

    // 1. looks, bottom bar, deployment phase, battle music
    if (center_) {
        center_deploy_style_ = center_->get_theme_stylebox("panel");
        if (center_deploy_style_) {
            // A copy, so that clearing the background's alpha leaves the deployment style as it
            // was. A style that is not flat is copied without this change.
            center_battle_style_ = center_deploy_style_->duplicate();
            if (auto flat = std::dynamic_pointer_cast<fb::StyleBoxFlat>(center_battle_style_))
                flat->bg_color.a = 0;
        }
    }
    const float bar_h = FIGHT_HAND_CARD_SIZE.y;
    if (energy_) energy_->set_custom_minimum_size({FIGHT_SIDE_PANEL_WIDTH, bar_h});
    if (confirm_) confirm_->set_custom_minimum_size({FIGHT_CONFIRM_BTN_WIDTH, bar_h});
    if (escape_) escape_->set_custom_minimum_size({FIGHT_SIDE_PANEL_WIDTH, bar_h});
    if (auto treasure_row = fb::bind_node<fb::Control>(*this, "Treasures"))
        treasure_row->set_size({treasure_row->size().x, FIGHT_TREASURE_ITEM_SIZE.y + FIGHT_HAND_ROW_PADDING});
    if (hand_row_) {
        hand_row_->set_custom_minimum_size({0, FIGHT_HAND_CARD_SIZE.y + FIGHT_HAND_ROW_PADDING});
        hand_row_->add_theme_constant_override("separation", static_cast<int>(FIGHT_HAND_CARD_GAP));
    }
    // The handlers hold the page weakly: a connection does not keep it alive, and an event that
    // arrives late finds null and does nothing.
    std::weak_ptr<FightPage> weak = std::static_pointer_cast<FightPage>(shared_from_this());
    if (confirm_)
        confirm_->gui_input.connect(self(), [weak](fb::InputEvent& e) {
            if (auto p = weak.lock()) p->on_confirm_input(e);
        });
    if (escape_)
        escape_->gui_input.connect(self(), [weak](fb::InputEvent& e) {
            if (auto p = weak.lock()) p->on_escape_input(e);
        });
    // Runs before the check for a fight, so the buttons have a defined state even when there is
    // none.
    _update_battle_phase_ui(false);
    if (auto music = MusicManager::instance()) music->play_fight_bgm();
    if (!f) return;

    // 2. effects go under the page; the bars' centres one frame later
    f->fight_tree = fb::Ref<fb::Node>(std::static_pointer_cast<fb::Node>(shared_from_this()));
    fb::spawn(self(), _store_hp_positions());

    // 3. the seven notifications; the buff items
    f->update_my_energy.connect(self(), [weak] {
        if (auto p = weak.lock()) p->update_bount();
    });
    f->update_my_hp.connect(self(), [weak] {
        if (auto p = weak.lock()) p->update_my_hp();
    });
    f->update_you_hp.connect(self(), [weak] {
        if (auto p = weak.lock()) p->update_you_hp();
    });
    f->update_my_armor.connect(self(), [weak] {
        if (auto p = weak.lock()) p->update_my_armor();
    });
    f->update_you_armor.connect(self(), [weak] {
        if (auto p = weak.lock()) p->update_you_armor();
    });
    f->update_my_spell_hurt_buff.connect(self(), [weak] {
        if (auto p = weak.lock()) p->update_my_spell_hurt_buff();
    });
    f->update_you_spell_hurt_buff.connect(self(), [weak] {
        if (auto p = weak.lock()) p->update_you_spell_hurt_buff();
    });
    // The signals report only later changes, so the values the fight already carries are drawn
    // once by hand. A value of 0 makes no icon.
    update_my_armor();
    update_you_armor();
    update_my_spell_hurt_buff();
    update_you_spell_hurt_buff();

    // 4. the player's treasure lists are made whole
    auto run = current_run();
    // Must precede fight_start below, which runs on the same trigger.
    if (run && run->treasure_trigger) run->treasure_trigger->rebuild_trigger_lists();

    // 5.-7. board slots, hand
    build_cells();
    // Cards are made in the order of my_force; the sort then puts them in display order.
    build_hand();
    sort_hand();

    // 8. energy, round, bars, treasures
    update_bount();
    update_my_hp();
    update_you_hp();
    update_treasure_list();

    // 9. battle-start treasures on the first round only
    if (f->bount == 1) {
        // By now the slots stand in the fight's tables and the signals are connected, so whatever
        // these effects change in hp, armor or energy reaches the display. The argument is the
        // side: 1 for the player, 2 for the enemy.
        if (run && run->treasure_trigger) run->treasure_trigger->fight_start(1);
        if (f->you_treasure_trigger) f->you_treasure_trigger->fight_start(2);
    }
    // 10. the battle guide, once
    if (auto g = Game::instance()) g->try_show_fight_guide();
}

void FightPage::_exit_tree() {
    auto f = fight_.lock();
    if (!f) return;
    for (int side : {1, 2}) {
        auto& table = side == 1 ? f->my_cell : f->you_cell;
        for (int i = 1; i <= 9; ++i) {
            auto mine = cells_[side - 1][i - 1];
            if (!mine || !table.contains(i)) continue;
            auto held = table.at(i).lock();
            // Removes an expired entry or one that names this page's own slot. If another page has
            // since put its slot under the same number, that entry stays. The cast is needed
            // because the FightCellSlot base can lie at a different address than the FightCell
            // itself.
            if (!held || held.get() == static_cast<FightCellSlot*>(mine.get())) table.erase(i);
        }
    }
    // The same rule for the effect root: it is cleared only while it still points to this page.
    if (f->fight_tree.lock().get() == this) f->fight_tree = fb::Ref<fb::Node>();
}

fb::Task<> FightPage::_store_hp_positions() {
    // During _ready the containers may not have placed the bars yet, so their rectangles are read
    // a frame later. The fight is locked after the wait, since it can be gone by then.
    co_await fb::next_frame();
    auto f = fight_.lock();
    if (!f || !my_hp_bar_ || !you_hp_bar_) co_return;
    f->my_hp_global_position = my_hp_bar_->get_global_rect().center();
    f->you_hp_global_position = you_hp_bar_->get_global_rect().center();
}

void FightPage::build_cells() {
    auto f = fight_.lock();
    if (!f) return;
    for (int side : {1, 2}) {
        auto grid = side == 1 ? my_grid_ : you_grid_;
        // Two maps share the numbers 1 to 9: the board holds the stacks, the table holds the slots
        // that show them.
        auto& board = f->fight_cell(side);
        auto& table = side == 1 ? f->my_cell : f->you_cell;
        for (int i = 1; i <= 9; ++i) {
            auto c = fb::layout::instantiate_as<FightCell>(FightCell::LAYOUT);
            c->set_name(fb::fmt("Cell%s", i));
            // Number, side and stack are set before the slot joins the tree, because it draws
            // itself from them when shown.
            c->index = i;
            c->power_type = side;
            if (board.contains(i) && board.at(i)) c->force_fight = board.at(i);
            cells_[side - 1][i - 1] = c;
            if (grid) {
                grid->add_child(c);
            } else {
                add_child(c);
            }
            // The table refers to the slot weakly; cells_ and the parent node keep it alive.
            table.set(i, std::static_pointer_cast<FightCellSlot>(c));
        }
    }
}

void FightPage::build_hand() {
    // The old cards go with their holders. Both lists are emptied at once, so nothing here reaches
    // a card that is waiting to be freed.
    for (const auto& h : hand_holders_) h->queue_free();
    hand_holders_.clear();
    hand_cards_.clear();
    auto f = fight_.lock();
    if (!f || !hand_row_) return;
    std::weak_ptr<FightPage> weak = std::static_pointer_cast<FightPage>(shared_from_this());
    int cards = 0;
    // Counts by the same test as the loop that makes the cards. If the two differed, the width
    // would be shared among the wrong number of cards.
    for (const auto& stack : f->my_force)
        if (stack && stack->force && stack->get_num() > 0) ++cards;
    // A long hand shrinks its cards so that every one stays on the row, clear of
    // the energy panel and the buttons beside it; they sit on the row's floor.
    const float side = hand_card_side(cards, hand_row_->size().x);
    // Cards are laid out at 180 a side, so a side of 135 gives a scale of 0.75.
    const float scale = side / FightCell::CARD_SIZE.x;
    for (const auto& stack : f->my_force) {
        if (!stack || !stack->force || stack->get_num() <= 0) continue;
        if (auto unit = stack->unit()) {
            // The unit is prepared before its card exists, because the card reads it when shown.
            // Image paths are set up only if still empty, while the attributes are initialised at
            // every build. A stack without a unit skips both.
            if (unit->idel_img.empty()) unit->setup_animation_imgs();
            unit->init_attribute();
        }
        // The row arranges its direct children, so the card sits inside a holder, where its own
        // scale and offset are left alone. The holder takes the reduced width but the full card
        // height.
        auto holder = std::make_shared<fb::Control>("HandSlot");
        holder->set_custom_minimum_size({side, FIGHT_HAND_CARD_SIZE.y});
        holder->set_mouse_filter(fb::MouseFilter::Pass);
        auto c = fb::layout::instantiate_as<FightCell>(FightCell::LAYOUT);
        c->set_name("Card");
        // Moves a shrunken card down to the floor of the row: with a card height of 180 and a side
        // of 135 it starts 45 down.
        c->set_position({0.0f, FIGHT_HAND_CARD_SIZE.y - side});
        c->drag_drop_flag = true;
        c->power_type = 0;
        c->index = 0;
        c->force_fight = stack;
        c->set_scale({scale, scale});
        holder->add_child(c);
        hand_row_->add_child(holder);
        hand_holders_.push_back(holder);
        hand_cards_.push_back(c);
        c->copy.connect(self(), [weak](std::shared_ptr<fb::Control> clone) {
            if (auto p = weak.lock()) p->copy(clone);
        });
        c->drop_sig.connect(self(), [weak](fb::Vector2 pos, std::shared_ptr<ForceFight> s) {
            if (auto p = weak.lock()) p->drop(pos, s);
        });
        // Stacks outlive their cards, and a rebuild makes new cards for the same stacks. The set
        // allows one connection for each stack; without it every rebuild would add another sort to
        // each change of number.
        if (!sorted_stacks_.count(stack.get())) {
            sorted_stacks_.insert(stack.get());
            stack->update_num.connect(self(), [weak] {
                if (auto p = weak.lock()) p->sort_hand();
            });
        }
    }
}

float FightPage::hand_card_side(int cards, float row_width) {
    // One card, or a row that has no width yet, gets the full size.
    if (cards <= 1 || row_width <= 0.0f) return FIGHT_HAND_CARD_SIZE.x;
    // The gaps come off first and the rest is shared equally. If the gap were 8, six cards on a
    // row of 1000 would get (1000 - 40) / 6 = 160 each, before the limits below apply.
    const float fit =
        (row_width - FIGHT_HAND_CARD_GAP * static_cast<float>(cards - 1)) / static_cast<float>(cards);
    // Rounding down keeps the sum of the sides within the row; rounding up could push the last
    // card out. The clamp then holds the side between the minimum and the full card.
    return std::clamp(std::floor(fit), FIGHT_HAND_MIN_CARD_SIDE, FIGHT_HAND_CARD_SIZE.x);
}

void FightPage::sort_hand() {
    if (!hand_row_) return;
    // Holders and cards are parallel lists, so they are sorted as pairs to keep each card at the
    // same position as its holder.
    std::vector<std::pair<std::shared_ptr<fb::Control>, std::shared_ptr<FightCell>>> pairs;
    for (size_t i = 0; i < hand_holders_.size(); ++i) pairs.emplace_back(hand_holders_[i], hand_cards_[i]);
    // Stable, so entries that compare equal keep their places and do not jump when a number
    // changes.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
        return ToolManagerBattle::compare_fight_hand_entries(a.second->force_fight, b.second->force_fight);
    });
    for (size_t i = 0; i < pairs.size(); ++i) {
        hand_holders_[i] = pairs[i].first;
        hand_cards_[i] = pairs[i].second;
        // Moving front to back leaves the first i + 1 children in final order after each step.
        hand_row_->move_child(pairs[i].first.get(), static_cast<int>(i));
    }
}

// ---- redraws --------------------------------------------------------------------------------

void FightPage::update_bount() {
    // Energy and round are written together, so an energy signal refreshes the round text too.
    auto f = fight_.lock();
    if (!f) return;
    if (energy_text_) energy_text_->set_text(fb::fmt("%s/%s\n\t能量", f->get_my_energy(), f->max_my_energy));
    if (round_text_) round_text_->set_text(fb::fmt("第%s回合", f->bount));
}

void FightPage::update_hp_bar(const std::shared_ptr<fb::Control>& bar, const std::shared_ptr<fb::Label>& text,
                              int hp, int max_hp) {
    // A blow past zero leaves the life below it; a life never shows less than 0.
    hp = std::max(0, hp);
    // The text shows hp above the maximum as it is, while the fill stops at full: 35 of 30 reads
    // "35/30" with a full bar.
    if (text) text->set_text(fb::fmt("%s/%s", hp, max_hp));
    if (!bar) return;
    if (auto fill = fb::bind_node<fb::Control>(*bar, "Fill")) {
        // A maximum of 0 gives an empty bar instead of a division by zero. With 15 of 60 hp on a
        // bar 208 wide, the inner width is 200 and the fill becomes 50.
        const float ratio = max_hp > 0 ? std::clamp(static_cast<float>(hp) / max_hp, 0.0f, 1.0f) : 0.0f;
        const float inner = std::max(0.0f, bar->size().x - 8);
        fill->set_size({inner * ratio, fill->size().y});
    }
}

void FightPage::update_my_hp() {
    auto f = fight_.lock();
    if (!f) return;
    update_hp_bar(my_hp_bar_, my_hp_text_, f->get_my_hp(), f->get_my_max_hp());
    // This runs inside the signal of an hp change, so the end check is deferred until that change
    // has finished. While a turn resolves nothing is queued, and the end is left to the turn.
    if (f->get_my_hp() <= 0 && !_fight_end_handled && !_is_turn_resolving) _deferred_check_lord_fight_end();
}

void FightPage::update_you_hp() {
    auto f = fight_.lock();
    if (!f) return;
    update_hp_bar(you_hp_bar_, you_hp_text_, f->get_you_hp(), f->get_you_max_hp());
    if (f->get_you_hp() <= 0 && !_fight_end_handled && !_is_turn_resolving) _deferred_check_lord_fight_end();
}

void FightPage::update_my_armor() {
    if (auto f = fight_.lock()) update_buff(1, f->get_my_armor());
}
void FightPage::update_you_armor() {
    if (auto f = fight_.lock()) update_buff(2, f->get_you_armor());
}
void FightPage::update_my_spell_hurt_buff() {
    if (auto f = fight_.lock()) update_buff(3, f->get_my_spell_hurt_buff());
}
void FightPage::update_you_spell_hurt_buff() {
    if (auto f = fight_.lock()) update_buff(4, f->get_you_spell_hurt_buff());
}

void FightPage::update_buff(int key, int value) {
    // The key carries both kind and side: 1 and 2 are armor, 3 and 4 spell damage; odd keys go to
    // the player's column, even ones to the enemy's. Key 3 with value 2 is therefore a "SpellHurt"
    // item in my_buffs_.
    if (buff_dic.contains(key)) {
        if (auto item = buff_dic.at(key).lock()) {
            item->update_num(value);  // 0 frees it
            // Forgotten at once, so the next value other than 0 makes a new icon and does not
            // write to the one being freed.
            if (value == 0) buff_dic.erase(key);
            return;
        }
        buff_dic.erase(key);  // freed earlier: a new one is made below
    }
    if (value == 0) return;
    auto column = (key % 2 == 1) ? my_buffs_ : you_buffs_;
    if (!column) return;
    auto item = BuffItem::make();
    item->set_name(key <= 2 ? "Armor" : "SpellHurt");
    item->buff_name = key <= 2 ? "护甲" : "法术伤害";
    item->buff_num = value;
    auto items = ItemManager::instance();
    if (items) item->texture = key <= 2 ? items->armor : items->spell_hurt_buff;
    // The file is tried only when the item manager is absent or has no texture. If the file is
    // missing too, the item goes up without an image.
    if (!item->texture) {
        const char* fallback = key <= 2 ? "resource/icon/armor.png" : "resource/icon/spell_hurt_buff.png";
        if (fb::textures::exists(fallback)) item->texture = fb::textures::load(fallback);
    }
    column->add_child(item);
    buff_dic.set(key, fb::Ref<BuffItem>(item));
}

void FightPage::update_treasure_list() {
    auto f = fight_.lock();
    if (!f) return;
    std::weak_ptr<FightPage> weak = std::static_pointer_cast<FightPage>(shared_from_this());
    auto fill = [&](const std::shared_ptr<fb::Container>& row,
                    const std::shared_ptr<TreasureTrigger>& trigger, bool battle_only) {
        if (!row) return;
        // The row is rebuilt from nothing at each call, so repeated calls do not double the items.
        row->remove_all_children();
        if (!trigger) return;
        for (const auto& [id, t] : trigger->all_treasure_dic) {
            if (!t) continue;
            if (battle_only) {
                const auto& tt = t->trigger_time;
                // One matching trigger time is enough: a treasure with {1, 4} is shown, one with
                // {1, 5} is left out. Only the player's row is filtered; the enemy's shows its
                // whole list.
                const bool shown = std::any_of(tt.begin(), tt.end(),
                                               [](int v) { return v == 2 || v == 3 || v == 4 || v == 7; });
                if (!shown) continue;
            }
            auto item = fb::layout::instantiate_as<FightTreasureItem>(FightTreasureItem::LAYOUT);
            item->treasure = t;
            item->set_custom_minimum_size(FIGHT_TREASURE_ITEM_SIZE);
            item->set_size(FIGHT_TREASURE_ITEM_SIZE);
            item->select.connect(self(), [weak](std::shared_ptr<Treasure> tr) {
                if (auto p = weak.lock()) p->show_treasure_info(tr);
            });
            row->add_child(item);
            // Called after the treasure is set and the item has joined the row.
            item->setup_display();
        }
    };
    auto run = current_run();
    fill(my_treasures_, run ? run->treasure_trigger : nullptr, true);
    fill(you_treasures_, f->you_treasure_trigger, false);
}

void FightPage::show_treasure_info(std::shared_ptr<Treasure> treasure) {
    if (!treasure) return;
    static constexpr const char* INFO_PAGE = "page/info/info_page";
    // Without the information page's layout file a click on a treasure does nothing.
    if (!fb::files::exists(fb::files::asset_path(std::string("layout/") + INFO_PAGE + ".json"))) return;
    if (auto g = Game::instance()) {
        if (auto page = g->open_on_top(INFO_PAGE)) page->set_property("object", fb::Variant(treasure));
    }
}

void FightPage::copy(std::shared_ptr<fb::Control> clone) {
    // The dragged copy hangs under the page itself, because the hand row would put its own
    // children into line.
    if (clone) add_child(clone);
}

void FightPage::drop(fb::Vector2 position, std::shared_ptr<ForceFight> stack) {
    // Offered to the player's nine slots, each of which tests the point itself. A drop on the
    // enemy's side or between slots therefore changes nothing here.
    for (int i = 1; i <= 9; ++i) {
        if (auto c = cell(1, i)) c->has_position(position, stack);
    }
}

// ---- phase display and controls -----------------------------------------------------------------

bool FightPage::can_skip() const {
    // Cannot be true together with can_start, since the two need opposite values of
    // _is_turn_resolving. Both are false once the end is handled or the button is locked.
    return _is_turn_resolving && !_fight_end_handled && !_confirm_button_locked;
}

bool FightPage::can_start() const {
    return !in_battle_look_ && !_fight_end_handled && !_is_turn_resolving && !_confirm_button_locked;
}

void FightPage::_update_battle_phase_ui(bool in_battle) {
    // Stored first, because can_start reads it just below.
    in_battle_look_ = in_battle;
    const bool skip = can_skip();
    const bool start = can_start();
    if (confirm_) {
        // With neither action open the control is greyed and ignores the mouse.
        confirm_->set_mouse_filter(skip || start ? fb::MouseFilter::Stop : fb::MouseFilter::Ignore);
        set_grey(confirm_, confirm_text_, !(skip || start));
    }
    if (confirm_text_) {
        std::string text = "开始战斗";
        // The ticket price is part of the caption until the run has unlocked skipping. A control
        // that is locked during a turn falls back to the start caption.
        if (skip) {
            auto run = current_run();
            text = run && run->skip_fight_anim_unlocked
                       ? std::string("跳过动画")
                       : fb::fmt("跳过动画(%s券)", SKIP_ANIM_UNLOCK_TICKET_COST);
        }
        confirm_text_->set_text(text);
        keep_to_one_line(*confirm_text_, confirm_font_size_);
    }
    // A resolving turn keeps the battle look even when the caller passes false.
    const bool battle_look = in_battle || _is_turn_resolving;
    if (center_)
        center_->add_theme_stylebox_override("panel",
                                             battle_look ? center_battle_style_ : center_deploy_style_);
    if (divider_) divider_->set_visible(battle_look);
    if (escape_) {
        auto f = fight_.lock();
        // A battle against an enemy hero offers no escape, so the button is hidden. Without a
        // fight it stays visible.
        const bool lord_war = f && f->is_enemy_hero;
        escape_->set_visible(!lord_war);
        escape_->set_mouse_filter(!lord_war && start ? fb::MouseFilter::Stop : fb::MouseFilter::Ignore);
        set_grey(escape_, escape_text_, !start);
    }
}

void FightPage::on_confirm_input(fb::InputEvent& e) {
    // The meaning the control has now: skip while a turn resolves, else start.
    auto meaning = [this] {
        // The lock is not considered here; the press tests it through can_skip and can_start, and
        // the skip path tests it again before acting.
        if (_fight_end_handled) return ConfirmPress::NONE;
        return _is_turn_resolving ? ConfirmPress::SKIP : ConfirmPress::START;
    };
    if (e.is_press()) {
        accept_event();
        // The press is accepted first, so it is used up even when it has no effect.
        if (_fight_end_handled || !(can_skip() || can_start())) return;
        _confirm_button_holding = true;
        confirm_press_ = meaning();
    } else if (e.is_release()) {
        accept_event();
        if (!_confirm_button_holding) return;
        _confirm_button_holding = false;
        const ConfirmPress pressed = std::exchange(confirm_press_, ConfirmPress::NONE);
        // Letting go outside the button cancels the press.
        if (!confirm_ || !confirm_->get_global_rect().has_point(e.global_position)) return;
        // A press acts with the meaning it had: a skip held over the turn's
        // close starts nothing, and the release does nothing at all.
        if (pressed != meaning()) return;
        if (pressed == ConfirmPress::SKIP) {
            _try_request_skip_battle_anim();
        } else if (pressed == ConfirmPress::START) {
            start_turn();
        }
    }
}

void FightPage::on_escape_input(fb::InputEvent& e) {
    auto f = fight_.lock();
    // Read afresh at each event. Unlike can_start it leaves out the battle look, but it needs a
    // fight and one that is not against a hero.
    const bool allowed =
        !_fight_end_handled && !_is_turn_resolving && !_confirm_button_locked && f && !f->is_enemy_hero;
    if (e.is_press()) {
        accept_event();
        if (_escape_pending || !allowed) return;
        _escape_button_holding = true;
    } else if (e.is_release()) {
        accept_event();
        if (!_escape_button_holding) return;
        _escape_button_holding = false;
        if (!escape_ || !escape_->get_global_rect().has_point(e.global_position)) return;
        _request_escape();
    }
}

// ---- pacing ---------------------------------------------------------------------------------------

fb::Task<> FightPage::_await_pacing_pause() {
    auto g = Game::instance();
    if (!g || g->skip_fight_anim) co_return;
    if (!g->is_ack_stop) co_return;
    // The flag buys one pause: it is lowered before the wait, so a request raised during the wait
    // counts for the next call, and several raised before it give a single pause.
    g->is_ack_stop = false;
    const double start = now();
    // Copied, so a change to the property during the wait takes effect from the next pause.
    const double duration = pacing_duration;
    std::weak_ptr<FightPage> weak = std::static_pointer_cast<FightPage>(shared_from_this());
    std::function<bool()> until_0 = [weak, start, duration] {
        auto p = weak.lock();
        // Ends when the page is gone, when skipping is switched on or when the time is up. The
        // small tolerance keeps a sum of frame times that lands just under the duration from
        // costing another frame.
        return !p || game_skipping() || p->now() - start >= duration - 1e-9;
    };
    auto waiting_0 = fb::wait_until(std::move(until_0));
    co_await std::move(waiting_0);
}

fb::Task<> FightPage::_await_pair_ack(std::shared_ptr<FightCell> my_attacker,
                                      std::shared_ptr<ForceFight> my_target,
                                      std::shared_ptr<FightCell> you_attacker,
                                      std::shared_ptr<ForceFight> you_target) {
    if (!my_attacker && !you_attacker) co_return;
    if (game_skipping()) {
        // Both sides prepare before either resolves, here and in the animated path, so the first
        // blow cannot affect how the second is prepared.
        if (my_attacker) my_attacker->prepare_ack(my_target);
        if (you_attacker) you_attacker->prepare_ack(you_target);
        if (my_attacker) my_attacker->resolve_ack();
        if (you_attacker) you_attacker->resolve_ack();
        battle_tools().refresh_all_force_hp_display();
        co_return;
    }
    // A missing attacker counts as finished from the start: with only the player's side striking
    // this begins as {false, true}. The array is shared because the signal handlers and the wait
    // both use it.
    auto done = std::make_shared<std::array<bool, 2>>(std::array<bool, 2>{!my_attacker, !you_attacker});
    fb::ScopedConnection c1, c2;
    // Connected before prepare_ack, since a finish emitted inside that call would otherwise be
    // missed.
    if (my_attacker) c1 = my_attacker->ack_action_finished.connect([done] { (*done)[0] = true; });
    if (you_attacker) c2 = you_attacker->ack_action_finished.connect([done] { (*done)[1] = true; });
    if (my_attacker) my_attacker->prepare_ack(my_target);
    if (you_attacker) you_attacker->prepare_ack(you_target);
    const double start = now();
    std::weak_ptr<FightPage> weak = std::static_pointer_cast<FightPage>(shared_from_this());
    // Both may have finished during preparation, and then there is nothing to wait for.
    if (!((*done)[0] && (*done)[1])) {
        std::function<bool()> until_1 = [weak, done, start] {
            auto p = weak.lock();
            // The time limit lets the turn go on even if a finish signal does not come.
            return !p || ((*done)[0] && (*done)[1]) || game_skipping() ||
                   p->now() - start >= ACK_PAIR_TIMEOUT - 1e-9;
        };
        auto waiting_1 = fb::wait_until(std::move(until_1));
        co_await std::move(waiting_1);
    }
    // If skipping began during the wait, animations still under way are finished before the blows
    // land.
    if (game_skipping()) {
        if (my_attacker) my_attacker->force_finish_pending_anim();
        if (you_attacker) you_attacker->force_finish_pending_anim();
    }
    c1.disconnect();
    c2.disconnect();
    if (my_attacker) my_attacker->resolve_ack();
    if (you_attacker) you_attacker->resolve_ack();
    // Redrawn once after both blows, so the numbers show the result of the whole exchange.
    battle_tools().refresh_all_force_hp_display();
}

void FightPage::_try_request_skip_battle_anim() {
    if (!can_skip()) return;
    auto run = current_run();
    // A run that has already unlocked skipping acts at once; otherwise the question runs as a task
    // of its own.
    if (run && run->skip_fight_anim_unlocked) {
        _request_skip_battle_anim();
        return;
    }
    fb::spawn(self(), _ask_skip_unlock());
}

fb::Task<> FightPage::_ask_skip_unlock() {
    auto g = Game::instance();
    if (!g) co_return;
    std::string question = fb::fmt("是否消耗%s张广告券解锁跳过动画？\n解锁后本局游戏均可跳过战斗动画。",
                                   SKIP_ANIM_UNLOCK_TICKET_COST);
    auto asking = g->ask_yes_no(question);
    const bool yes = co_await std::move(asking);
    // The turn goes on while the question is open, so its state is tested again before payment: an
    // answer after the turn or the fight has ended costs nothing.
    if (!yes || _fight_end_handled || !_is_turn_resolving) co_return;
    auto paying = g->try_consume_ad_tickets_for_action(SKIP_ANIM_UNLOCK_TICKET_COST);
    const bool paid = co_await std::move(paying);
    if (!paid) co_return;
    // The unlock belongs to the run and stays even if the turn closed while the payment ran. In
    // that case the request below does nothing, because can_skip is false by then.
    if (auto run = current_run()) run->skip_fight_anim_unlocked = true;
    // A turn that closed while the payment ran is back in its deployment
    // phase: the redraw must not grey the control that starts the next one.
    _update_battle_phase_ui(_is_turn_resolving);
    _request_skip_battle_anim();
}

void FightPage::_request_skip_battle_anim() {
    if (!can_skip()) return;
    auto g = Game::instance();
    if (!g) return;
    // Set before the slots are told to finish: the waits in this page read this flag and end on
    // it.
    g->skip_fight_anim = true;
    // The lock makes can_skip false, so further presses are ignored and the button turns grey.
    _confirm_button_locked = true;
    _update_battle_phase_ui(true);
    // Drops a pause already asked for. The pacing wait returns early while skipping and would
    // leave the flag raised.
    g->is_ack_stop = false;
    for (int side : {1, 2}) {
        for (int i = 1; i <= 9; ++i) {
            if (auto c = cell(side, i)) c->force_finish_pending_anim();
        }
    }
}

// ---- the end check --------------------------------------------------------------------------------

bool FightPage::_check_lord_fight_end() {
    // A handled end still answers true, so a caller can stop on the result without caring who
    // ended the fight.
    if (_fight_end_handled) return true;
    auto f = fight_.lock();
    if (!f) return false;
    bool victory;
    // The player's hp is tested first, so the fight is lost when both heroes are at 0 or below.
    if (f->get_my_hp() <= 0) {
        victory = false;
    } else if (f->get_you_hp() <= 0) {
        victory = true;
    } else {
        return false;
    }
    _end_fight(victory);
    return true;
}

void FightPage::_end_fight(bool victory) {
    if (_fight_end_handled) return;
    // Set before the redraw and the signal, so an hp change or a second end check that they cause
    // finds the end already handled.
    _fight_end_handled = true;
    _is_turn_resolving = false;
    // The flag lives on Game and outlasts this page; left set, it would carry the skipping into
    // the next battle.
    if (auto g = Game::instance()) g->skip_fight_anim = false;
    _confirm_button_locked = false;
    _update_battle_phase_ui(false);
    // Listeners hear the result once the flags and buttons are settled; the remaining work runs in
    // its own task.
    fight_ended.emit(victory);
    fb::spawn(self(), _handle_fight_end(victory));
}

void FightPage::_deferred_check_lord_fight_end() {
    auto* t = tree();
    if (!t) return;
    std::weak_ptr<FightPage> weak = std::static_pointer_cast<FightPage>(shared_from_this());
    t->call_deferred([weak] {
        auto p = weak.lock();
        // Everything is tested again, because a turn can start or the page can go before the call
        // runs. Several hp changes may queue several calls: the first one that ends the fight
        // makes the rest return here.
        if (!p || !p->is_alive() || p->_fight_end_handled || p->_is_turn_resolving) return;
        p->_check_lord_fight_end();
    });
}
