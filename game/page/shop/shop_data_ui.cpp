/*
 * Shows one good as a card and carries out its purchase. A press on the card only announces the
 * good, while the buy button runs buy, which checks, charges, applies the effect and then signals
 * the page.
 */
#include "page/shop/shop_data_ui.h"

#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/shop.h"
#include "data/shop/shop_data.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "global/game/game.h"
#include "global/tool_manager/tool_manager.h"

FB_REGISTER_NODE(ShopDataUi);

namespace {

void toast(const std::string& text) {
    if (auto game = Game::instance()) game->show_error_message(text);
}

}  // namespace

ShopDataUi::ShopDataUi() : fb::Control("ShopDataUi") {}

void ShopDataUi::_ready() {
    const char* who = "ShopDataUi";
    name_ = fb::bind_node<fb::Label>(*this, "Name", who);
    desc_ = fb::bind_node<fb::Label>(*this, "Desc", who);
    buy_button_ = fb::bind_node<fb::Button>(*this, "Buy", who);
    if (buy_button_) buy_button_->pressed.connect(this, [this] { buy(); });
    refresh_display();
}

void ShopDataUi::_gui_input(fb::InputEvent& e) {
    if (!e.is_press()) return;
    accept_event();
    if (shop_data) click_shop_item.emit(shop_data);
}

bool ShopDataUi::rarity_color(int rarity, fb::Color& out) {
    static const char* const colors[] = {"#99e550", "#3670ff", "#fbf236", "#CC6CE7", "#FE9900"};
    // Rarity 1 to 5 maps to entries 0 to 4. Outside that range `out` stays untouched, and
    // refresh_display keeps the label's colour.
    if (rarity < 1 || rarity > 5) return false;
    out = fb::Color::html(colors[rarity - 1]);
    return true;
}

void ShopDataUi::refresh_display() {
    if (!shop_data) return;
    if (name_) {
        name_->set_text(shop_data->data_name);
        fb::Color c;
        if (rarity_color(shop_data->rarity, c)) name_->set_font_color(c);
    }
    if (desc_) desc_->set_text(shop_data->data_desc);
    if (buy_button_) {
        buy_button_->set_text(fb::fmt("购买：%s", ToolManager::numToString(shop_data->price)));
        buy_button_->set_disabled(false);
    }
    // Comes last, as it replaces the price text and disables the button again for a good already
    // bought.
    update_count_num();
}

void ShopDataUi::update_count_num() {
    if (!shop_data || !buy_button_) return;
    if (shop_data->buy_num > 0) {
        buy_button_->set_text(SOLD_OUT_TEXT);
        buy_button_->set_disabled(true);
    }
}

void ShopDataUi::buy() {
    auto run = ToolManager::current_run();
    auto tools = ToolManager::instance();
    if (!shop_data || !run || !tools) return;
    // Only the system shop sells for badges; any other shop just reports back.
    if (!shop || shop->no == 0) {
        // The first failed check decides the message, and a refusal changes nothing in the run or
        // the good.
        if (run->win_badge_num < shop_data->price) {
            toast("胜利徽章不足");
        } else if (shop_data->buy_num != 0) {
            toast("商品已售完");
        } else if (shop_data->buff_name == "随机兵种图纸" && !tools->has_locked_bing()) {
            toast("已全部解锁兵种");
        } else if (shop_data->buff_name == "随机法术图纸" && !tools->has_locked_spell()) {
            toast("已全部解锁法术");
        } else {
            // With 5 badges and a price of 3, 2 remain and buy_num goes from 0 to 1, which
            // update_count_num turns into the sold-out button.
            run->win_badge_num -= shop_data->price;
            shop_data->buy_num += 1;
            update_count_num();
            toast("购买成功");
            fb::OrderedMap<std::string, double> effect;
            effect.set(shop_data->buff_name, shop_data->buff_num);
            tools->buffUpdate(effect, 1);
            // Purchases are also counted per item_no in the run, apart from the good's own
            // buy_num.
            run->buy_system_shop_data_num_dic[shop_data->item_no] += 1;
        }
    }
    // Sent after a refusal too, so listeners must not take it as proof of a sale; ShopPage just
    // rereads the badge count.
    buy_shop.emit();
}
