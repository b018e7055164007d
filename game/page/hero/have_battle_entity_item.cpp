/*
 * Builds and runs the rows for the cards a hero carries, each moving one card per step between the
 * hero and a stock. make_for_hero creates a row per carried kind and hands it its stack, hero and
 * map entity before it enters a list, since _ready already reads them. The two buttons reach
 * _try_add and _try_sub through HoldRepeat. Both check first, then change the hero's map, the
 * stock and the shown stack, and emit update_num_sig last, so a listener finds both sides already
 * settled. The row and its page share one ForceFight, so a count set by either is seen by both.
 */
#include "page/hero/have_battle_entity_item.h"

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
#include "engine/render/texture.h"
#include "global/game/game.h"
#include "global/tool_manager/tool_manager.h"
#include "page/hero/list_helpers.h"

FB_REGISTER_NODE(HaveBattleEntityItem);

namespace {

// Without a Game instance the message is dropped; callers still report the refusal through their
// return value.
void toast(const std::string& text) {
    if (auto game = Game::instance()) game->show_error_message(text);
}

// The camp whose stock a card of this kind uses, or none (the home stock).
std::shared_ptr<WildCampMap> camp_of(const std::shared_ptr<MapEntity>& entity, bool spell) {
    // The camp must match the card's kind: a spell shown on a WildForceMap page gets null here and
    // so uses the home stock, as does a null entity.
    if (spell) return std::dynamic_pointer_cast<WildLibraryMap>(entity);
    return std::dynamic_pointer_cast<WildForceMap>(entity);
}

// Position of the card's first entry in the camp's lists, or -1.
int camp_index(const WildCampMap& camp, const std::string& id) {
    // un_lock_id and num run in parallel, so the index found here is also the place of the count.
    // With a repeated id the first entry wins, for taking and for returning alike.
    for (std::size_t i = 0; i < camp.un_lock_id.size(); ++i)
        if (camp.un_lock_id[i] == id) return static_cast<int>(i);
    return -1;
}

int camp_count(const WildCampMap& camp, int index) {
    // num may be shorter than un_lock_id; an id without a count reads as 0. This only reads, while
    // camp_slot grows the list.
    if (index < 0 || static_cast<std::size_t>(index) >= camp.num.size()) return 0;
    return camp.num[static_cast<std::size_t>(index)];
}

// The count of the entry at `index`, the list of counts padded with zeros
// when it is shorter than the list of ids.
int& camp_slot(WildCampMap& camp, int index) {
    // The index must not be negative, as the cast would turn -1 into a huge size. The returned
    // reference holds only until num is resized again, so callers use it within one statement.
    const auto i = static_cast<std::size_t>(index);
    if (camp.num.size() <= i) camp.num.resize(i + 1, 0);
    return camp.num[i];
}

// A missing picture gives null, which leaves the icon empty instead of asking the loader for a
// path that is not there.
std::shared_ptr<fb::Texture> icon(const char* path) {
    return fb::textures::exists(path) ? fb::textures::load(path) : nullptr;
}

}  // namespace

HaveBattleEntityItem::HaveBattleEntityItem() : fb::Control("HaveBattleEntityItem") {}

std::vector<std::shared_ptr<HaveBattleEntityItem>> HaveBattleEntityItem::fill_army_list(
    const std::shared_ptr<fb::Container>& list,
    fb::OrderedMap<std::string, std::shared_ptr<ForceFight>>& stacks, const std::shared_ptr<Hero>& hero,
    const std::shared_ptr<MapEntity>& map_entity, bool read_only) {
    // Rows and stacks are emptied before the hero check, so a page that loses its hero does not
    // keep the old hero's cards.
    clear_hero_list(list);
    stacks.clear();
    if (!hero) return {};
    auto items = make_for_hero(hero, map_entity, read_only);
    for (const auto& item : items) {
        // The map gets the row's own stack, not a copy: a page that calls set_num on it changes
        // the count this row displays.
        stacks.set(item->ff->force->id, item->ff);
        if (list) list->add_child(item);
    }
    return items;
}

std::vector<std::shared_ptr<HaveBattleEntityItem>> HaveBattleEntityItem::make_for_hero(
    const std::shared_ptr<Hero>& hero, const std::shared_ptr<MapEntity>& map_entity, bool read_only) {
    std::vector<std::shared_ptr<HaveBattleEntityItem>> items;
    auto run = ToolManager::current_run();
    if (!hero || !run) return items;
    // The fields are filled before the item is returned, because _ready connects to ff and
    // disables the buttons from is_not_chick when the row joins the tree.
    auto add = [&](std::shared_ptr<BattleEntity> card, int count) {
        if (!card) return;
        auto item = fb::layout::instantiate_as<HaveBattleEntityItem>(LAYOUT);
        item->ff = std::make_shared<ForceFight>(std::move(card), count);
        item->hero = hero;
        item->map_entity = map_entity;
        item->is_not_chick = read_only;
        items.push_back(std::move(item));
    };
    for (const auto& [id, count] : hero->my_force) add(run->bing_all_dic.get(id), count);
    for (const auto& [id, count] : hero->my_spell) add(run->spell1_all_dic.get(id), count);
    return items;
}

void HaveBattleEntityItem::_ready() {
    const char* who = "HaveBattleEntityItem";
    name_ = fb::bind_node<fb::Label>(*this, "Name", who);
    level_ = fb::bind_node<fb::Label>(*this, "Level", who);
    cost_ = fb::bind_node<fb::Label>(*this, "Cost", who);
    num_ = fb::bind_node<fb::Label>(*this, "Num", who);
    stats_ = fb::bind_node<fb::CanvasItem>(*this, "Stats", who);
    ack_ = fb::bind_node<fb::Label>(*this, "Stats/Ack", who);
    hp_ = fb::bind_node<fb::Label>(*this, "Stats/Hp", who);
    ack_icon_ = fb::bind_node<fb::TextureRect>(*this, "Stats/AckIcon", who);
    hp_icon_ = fb::bind_node<fb::TextureRect>(*this, "Stats/HpIcon", who);
    picture_ = fb::bind_node<fb::TextureRect>(*this, "Picture", who);
    add_button_ = fb::bind_node<fb::Button>(*this, "Add", who);
    sub_button_ = fb::bind_node<fb::Button>(*this, "Sub", who);
    // The check on add_hold_ keeps a repeated _ready from attaching a second hold, which would
    // move two cards per step. The result of _try_add is handed back to the hold.
    if (add_button_ && !add_hold_) add_hold_ = HoldRepeat::attach(add_button_, [this] { return _try_add(); });
    if (sub_button_ && !sub_hold_) sub_hold_ = HoldRepeat::attach(sub_button_, [this] { return _try_sub(); });
    // The count label follows the stack, so a change made by the page through the shared stack
    // needs no call on this row.
    if (ff) num_connection_ = ff->update_num.connect(this, [this] { refresh_num(); });
    refresh_display();
}

void HaveBattleEntityItem::refresh_display() {
    // Done before the check on ff, so a read-only row without a stack still has its buttons
    // disabled.
    if (add_button_) add_button_->set_disabled(is_not_chick);
    if (sub_button_) sub_button_->set_disabled(is_not_chick);
    if (!ff || !ff->force) return;
    const auto& card = ff->force;
    if (name_) name_->set_text(card->name);
    if (level_) level_->set_text(fb::fmt("LV%s", card->level));
    if (cost_) cost_->set_text(fb::fmt("%s", card->costs));
    refresh_num();
    // A card without a unit has no attack or hp, and its whole Stats block is hidden below. For a
    // unit, init_attribute runs before the two values are read.
    auto unit = ff->unit();
    if (unit) {
        unit->init_attribute();
        if (ack_) ack_->set_text(fb::fmt("%s", unit->get_ack()));
        if (hp_) hp_->set_text(fb::fmt("%s", unit->get_hp()));
        if (ack_icon_) ack_icon_->texture = icon(ATK_ICON);
        if (hp_icon_) hp_icon_->texture = icon(HP_ICON);
    }
    if (stats_) stats_->set_visible(unit != nullptr);
    if (picture_) picture_->texture = hero_list_card_picture(card);
}

void HaveBattleEntityItem::refresh_num() {
    if (num_ && ff) num_->set_text(fb::fmt("X%s", ff->get_num()));
}

bool HaveBattleEntityItem::_try_add() {
    if (is_not_chick || !ff || !ff->force || !hero) return false;
    // A listener may rebuild the army list during the emit below and drop this row from it; the
    // extra reference keeps the row alive until the method returns.
    auto keep = self<HaveBattleEntityItem>();
    auto card = ff->force;
    const bool spell = card->is_spell();
    // The limit is on the total the hero carries, not on this kind: at 20 of 20 a further card is
    // refused even if this row shows X1.
    if (hero->get_battle_num() >= hero->get_force_max_num()) {
        toast(LIMIT_TEXT);
        return false;
    }
    const char* missing = spell ? "无此法术" : "无此兵种";
    const char* short_of = spell ? "法术数量不足" : "兵种数量不足";
    // A matching camp replaces the home stock entirely: when the camp has run out, the add is
    // refused even if cards of this kind are at home.
    if (auto camp = camp_of(map_entity, spell)) {
        const int at = camp_index(*camp, card->id);
        if (at < 0) {
            toast(missing);
            return false;
        }
        if (camp_count(*camp, at) <= 0) {
            toast(short_of);
            return false;
        }
        camp_slot(*camp, at) -= 1;
    } else {
        auto run = ToolManager::current_run();
        auto* stock = run ? (spell ? &run->my_spell_dic : &run->has_bing_dic) : nullptr;
        // An absent entry and an entry of 0 are told apart, and each has its own message.
        if (!stock || !stock->contains(card->id)) {
            toast(missing);
            return false;
        }
        if (stock->get(card->id) <= 0) {
            toast(short_of);
            return false;
        }
        (*stock)[card->id] -= 1;
    }
    // Reached only after every check has passed and the stock has given up its card, so a refusal
    // leaves both sides unchanged.
    auto& carried = spell ? hero->my_spell : hero->my_force;
    carried.set(card->id, carried.get(card->id, 0) + 1);
    ff->set_num(ff->get_num() + 1);
    update_num_sig.emit(card);
    return true;
}

bool HaveBattleEntityItem::_try_sub() {
    if (is_not_chick || !ff || !ff->force || !hero) return false;
    // Removing the last card of a kind can make the page rebuild its list during the emit, so the
    // row holds itself here too.
    auto keep = self<HaveBattleEntityItem>();
    auto card = ff->force;
    const bool spell = card->is_spell();
    if (ff->get_num() <= 0) {
        toast(spell ? "法术数量不足" : "兵种数量不足");
        return false;
    }
    auto& carried = spell ? hero->my_spell : hero->my_force;
    if (!carried.contains(card->id)) {
        toast(spell ? "法术不存在" : "兵种不存在");
        return false;
    }
    // The destination is settled before the hero's map is touched, so a card is not taken from the
    // hero with nowhere to go.
    auto camp = camp_of(map_entity, spell);
    auto run = ToolManager::current_run();
    // Without a run there is no home stock to put the card back into.
    if (!camp && !run) return false;
    const int left = carried.get(card->id) - 1;
    // At 0 the entry is erased, not stored: from 1 card, left is 0 and the kind goes, so
    // make_for_hero makes no X0 row for it and it no longer counts as a carried kind. From 3, left
    // is 2 and is stored.
    if (left <= 0)
        carried.erase(card->id);
    else
        carried.set(card->id, left);
    ff->set_num(ff->get_num() - 1);
    if (camp) {
        const int at = camp_index(*camp, card->id);
        // A camp can receive a kind it never listed. With ids a, b and counts 4, returning c makes
        // it the third id; camp_slot pads the counts to 4, 0, 0 and the assignment gives 4, 0, 1.
        // Assigning 1 instead of adding also overrides any count already standing at that index.
        if (at < 0) {
            camp->un_lock_id.push_back(card->id);
            camp_slot(*camp, static_cast<int>(camp->un_lock_id.size()) - 1) = 1;
        } else {
            camp_slot(*camp, at) += 1;
        }
    } else {
        // The default of 0 lets a kind that has no entry in the home stock start again at 1.
        auto& stock = spell ? run->my_spell_dic : run->has_bing_dic;
        stock.set(card->id, stock.get(card->id, 0) + 1);
    }
    update_num_sig.emit(card);
    return true;
}

void HaveBattleEntityItem::open_info() {
    // The page is looked up first, so a press does nothing while the popup's layout does not
    // exist. The card is passed by the property name "object", which must match the popup's own.
    if (!ff || !ff->force || !fb::layout::exists(INFO_PAGE)) return;
    if (auto game = Game::instance())
        if (auto page = game->open_on_top(INFO_PAGE)) page->set_property("object", fb::Variant(ff->force));
}

void HaveBattleEntityItem::_gui_input(fb::InputEvent& e) {
    if (!e.is_press(fb::MouseButton::Left)) return;
    accept_event();
    open_info();
}
