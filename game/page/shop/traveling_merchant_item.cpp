/*
 * Draws one merchant good as a card and carries out its purchase. The good arrives through setup,
 * refresh_display copies it into the bound nodes, and buy takes the cost, credits the badges to
 * the current run and marks the good as bought. That mark lives in the shared product, not in the
 * card, so a card built later for the same good still shows it as sold out.
 */
#include "page/shop/traveling_merchant_item.h"

#include "data/game_main_data/game_main_data.h"
#include "data/map/traveling_merchant_map.h"
#include "data/map/traveling_merchant_product.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "global/game/game.h"
#include "global/tool_manager/tool_manager.h"

FB_REGISTER_NODE(TravelingMerchantItem);

TravelingMerchantItem::TravelingMerchantItem() : fb::Control("TravelingMerchantItem") {}

void TravelingMerchantItem::_ready() {
    const char* who = "TravelingMerchantItem";
    name_ = fb::bind_node<fb::Label>(*this, "Name", who);
    desc_ = fb::bind_node<fb::Label>(*this, "Desc", who);
    buy_button_ = fb::bind_node<fb::Button>(*this, "Buy", who);
    if (buy_button_) buy_button_->pressed.connect(this, [this] { buy(); });
    refresh_display();
}

void TravelingMerchantItem::setup(std::shared_ptr<TravelingMerchantProduct> good,
                                  std::shared_ptr<TravelingMerchantMap> merchant) {
    product = std::move(good);
    map_entity = std::move(merchant);
    // Before _ready there are no bound nodes to draw into, and _ready draws the stored good
    // itself.
    if (is_ready()) refresh_display();
}

std::string TravelingMerchantItem::cost_text(const TravelingMerchantProduct& good) {
    std::string entries;
    for (const auto& [key, amount] : good.cost) {
        if (!entries.empty()) entries += ", ";
        entries += key + ToolManager::numToString(amount);
    }
    return fb::fmt("消耗：%s", entries);
}

void TravelingMerchantItem::refresh_display() {
    if (!product) return;
    if (name_) name_->set_text(fb::fmt("胜利徽章 x%s", product->badge_count));
    if (desc_) desc_->set_text(cost_text(*product));
    if (buy_button_) {
        buy_button_->set_text(product->bought ? "已售完" : "购买");
        buy_button_->set_disabled(product->bought);
    }
}

void TravelingMerchantItem::buy() {
    if (!product || product->bought) return;
    auto game = Game::instance();
    auto tools = ToolManager::instance();
    auto run = ToolManager::current_run();
    auto cost = product->cost;
    // The payment is tried last, so nothing is taken when the tools or the run are missing.
    if (!tools || !run || !tools->resource_cost(cost)) {
        if (game) game->show_error_message("资源不足");
        purchased.emit();
        return;
    }
    // The sum is formed in double and only then narrowed, so the addition cannot overflow an int.
    run->win_badge_num = fb::clamp_to_int(static_cast<double>(run->win_badge_num) + product->badge_count);
    product->bought = true;
    refresh_display();
    if (game) game->show_error_message(fb::fmt("购买成功，获得%s个胜利徽章", product->badge_count));
    purchased.emit();
}
