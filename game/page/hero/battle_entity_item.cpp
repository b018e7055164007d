/*
 * Fills a card row from `spell` and `num` and lets the held add button ask for one card after
 * another. The row doesn't lower `num` on an add: _try_add emits the request, the listener answers
 * through update_num, and a lower `num` means the add went through.
 */
#include "page/hero/battle_entity_item.h"

#include "data/battle/battle_entity.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "global/game/game.h"
#include "page/hero/list_helpers.h"

FB_REGISTER_NODE(BattleEntityItem);

BattleEntityItem::BattleEntityItem() : fb::Control("BattleEntityItem") {}

void BattleEntityItem::_ready() {
    const char* who = "BattleEntityItem";
    cost_ = fb::bind_node<fb::Label>(*this, "Cost", who);
    name_ = fb::bind_node<fb::Label>(*this, "Name", who);
    caption_ = fb::bind_node<fb::Label>(*this, "Caption", who);
    picture_ = fb::bind_node<fb::TextureRect>(*this, "Picture", who);
    add_button_ = fb::bind_node<fb::Button>(*this, "Add", who);
    if (add_button_ && !add_hold_) add_hold_ = HoldRepeat::attach(add_button_, [this] { return _try_add(); });
    refresh_display();
    if (picture_) picture_->texture = hero_list_card_picture(spell);
}

void BattleEntityItem::update_num(int n) {
    num = n;
    refresh_display();
}

void BattleEntityItem::refresh_display() {
    if (!spell) return;
    if (cost_) cost_->set_text(fb::fmt("%s", spell->costs));
    if (name_) name_->set_text(spell->name);
    if (caption_) caption_->set_text(fb::fmt(CAPTION_FORMAT, spell->level, num));
}

bool BattleEntityItem::_try_add() {
    if (num <= 0) {
        if (auto game = Game::instance()) game->show_error_message(NONE_LEFT_TEXT);
        return false;
    }
    if (!spell) return false;
    // A listener may drop the row during emit; `keep` holds it so `num` can still be read
    // afterwards.
    auto keep = self<BattleEntityItem>();
    const int before = num;
    add_batt.emit(spell);
    // From 3, an update to 2 returns true; an unchanged 3 returns false.
    return num < before;
}
