/*
 * Builds the shop page from the current run's system shop and keeps its captions up to date.
 * _ready makes sure the run has a shop, then fills the grid with one card per good; the cards
 * report back by signal, a press on a card opening the detail panel and a purchase attempt
 * rereading the badge count.
 */
#include "page/shop/shop.h"

#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/shop.h"
#include "data/shop/shop_data.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "global/tool_manager/tool_manager.h"
#include "page/shop/shop_data_ui.h"

FB_REGISTER_NODE(ShopPage);

ShopPage::ShopPage() : fb::Control("ShopPage") {}

void ShopPage::_ready() {
    const char* who = "ShopPage";
    badge_ = fb::bind_node<fb::Label>(*this, "Panel/Badges", who);
    refresh_ = fb::bind_node<fb::Label>(*this, "Panel/Refresh", who);
    grid_ = fb::bind_node<fb::Container>(*this, "Panel/Scroll/Grid", who);
    detail_ = fb::bind_node<fb::Control>(*this, "Detail", who);
    detail_text_ = fb::bind_node<fb::Label>(*this, "Detail/Text", who);
    for (const char* area : {"Backdrop", "Panel"})
        if (auto bg = fb::bind_node<fb::Control>(*this, area, who))
            bg->gui_input.connect(this, [this](fb::InputEvent& e) { on_background_input(e); });
    if (detail_) {
        detail_->set_visible(false);
        detail_->gui_input.connect(this, [this](fb::InputEvent& e) {
            if (e.is_press()) hide_detail();
        });
    }

    auto run = ToolManager::current_run();
    // A run without a shop gets its first offer drawn here, which is why system_shop is read again
    // below.
    if (run && !run->system_shop)
        if (auto tools = ToolManager::instance()) tools->refresh_system_shop();
    shop = run ? run->system_shop : nullptr;
    update_show();
    update_point();
    if (refresh_ && run)
        refresh_->set_text(fb::fmt("剩余刷新回合：%s回合", refresh_countdown(run->get_bount())));
}

// Turns left in the cycle of 7: bount 1 gives 6, 6 gives 1, and 7 gives 0, not 7. A negative
// remainder is lifted first, so -1 becomes 6 and gives 1.
int ShopPage::refresh_countdown(int bount) {
    int r = bount % REFRESH_INTERVAL;
    if (r < 0) r += REFRESH_INTERVAL;
    int n = REFRESH_INTERVAL - r;
    return n == REFRESH_INTERVAL ? 0 : n;
}

std::string ShopPage::detail_text(const ShopData& shop_data) {
    // Only goods of type 1 are described by their buff; the amount is added when it is above zero.
    if (shop_data.type != 1) return shop_data.data_name;
    if (shop_data.buff_num > 0)
        return fb::fmt("%s+%s", shop_data.buff_name, fb::format_amount(shop_data.buff_num));
    return shop_data.buff_name;
}

void ShopPage::update_point() {
    auto run = ToolManager::current_run();
    if (!badge_ || !run || !shop || shop->no != 0) return;
    badge_->set_text(fb::fmt("拥有徽章：%s", run->win_badge_num));
}

void ShopPage::update_show() {
    if (!grid_) return;
    grid_->remove_all_children();
    if (!shop) return;
    for (const auto& good : shop->now_shop_data_list) {
        if (!good) continue;
        auto card = fb::layout::instantiate_as<ShopDataUi>(ShopDataUi::LAYOUT);
        // The card's fields are set before add_child, because its _ready draws from shop_data and
        // draws nothing without it.
        card->shop_data = good;
        card->shop = shop;
        card->click_shop_item.connect(this, [this](std::shared_ptr<ShopData> d) { show_buy_item_detail(d); });
        card->buy_shop.connect(this, [this] { update_point(); });
        grid_->add_child(card);
    }
}

std::vector<std::shared_ptr<ShopDataUi>> ShopPage::cards() const {
    std::vector<std::shared_ptr<ShopDataUi>> out;
    if (!grid_) return out;
    for (const auto& c : grid_->children())
        if (auto card = std::dynamic_pointer_cast<ShopDataUi>(c)) out.push_back(card);
    return out;
}

void ShopPage::show_buy_item_detail(const std::shared_ptr<ShopData>& shop_data) {
    if (!shop_data || !detail_) return;
    if (detail_text_) detail_text_->set_text(detail_text(*shop_data));
    detail_->set_visible(true);
}

void ShopPage::hide_detail() {
    if (detail_) detail_->set_visible(false);
}

void ShopPage::on_background_input(fb::InputEvent& e) {
    if (e.is_press()) close();
}

void ShopPage::close() {
    // Repeated presses ask for the removal only once.
    if (closing_) return;
    closing_ = true;
    queue_free();
}
