/*
 * Shows the merchant's goods as cards and spends badges to roll new ones. Both _ready and
 * set_map_entity lead to the same two redraws, the badge line and the grid, so the merchant may be
 * set before or after the page is shown. Cards are built anew from the merchant's products at each
 * redraw, while the badge count is read from the current run every time and not kept here.
 */
#include "page/shop/traveling_merchant_page.h"

#include "data/game_main_data/game_main_data.h"
#include "data/map/traveling_merchant_map.h"
#include "engine/core/format.h"
#include "engine/layout/layout.h"
#include "global/game/game.h"
#include "global/tool_manager/tool_manager.h"
#include "page/shop/traveling_merchant_item.h"

FB_REGISTER_NODE(TravelingMerchantPage);

namespace {

void toast(const std::string& text) {
    if (auto game = Game::instance()) game->show_error_message(text);
}

}  // namespace

TravelingMerchantPage::TravelingMerchantPage() : fb::Control("TravelingMerchantPage") {}

void TravelingMerchantPage::_ready() {
    const char* who = "TravelingMerchantPage";
    badge_ = fb::bind_node<fb::Label>(*this, "Panel/Badges", who);
    grid_ = fb::bind_node<fb::Container>(*this, "Panel/Grid", who);
    refresh_button_ = fb::bind_node<fb::Button>(*this, "Panel/Refresh", who);
    if (refresh_button_) refresh_button_->pressed.connect(this, [this] { refresh_goods(); });
    // The press may land on either area, so both get the same handler; an area the layout lacks is
    // skipped.
    for (const char* area : {"Backdrop", "Panel"})
        if (auto bg = fb::bind_node<fb::Control>(*this, area, who))
            bg->gui_input.connect(this, [this](fb::InputEvent& e) {
                if (e.is_press()) close();
            });
    _update_badge_label();
    _refresh_items();
}

void TravelingMerchantPage::set_map_entity(std::shared_ptr<TravelingMerchantMap> merchant) {
    map_entity = std::move(merchant);
    if (is_ready()) {
        _update_badge_label();
        _refresh_items();
    }
}

bool TravelingMerchantPage::set_prop(const std::string& key, const fb::Variant& value) {
    if (key == "map_entity") {
        // Goes through the setter, not the field, so that a page already shown redraws.
        set_map_entity(value.as<TravelingMerchantMap>());
        return true;
    }
    return fb::Control::set_prop(key, value);
}

bool TravelingMerchantPage::get_prop(const std::string& key, fb::Variant& out) const {
    if (key == "map_entity") {
        out = fb::Variant(map_entity);
        return true;
    }
    return fb::Control::get_prop(key, out);
}

void TravelingMerchantPage::list_properties(std::vector<std::string>& out) const {
    fb::Control::list_properties(out);
    out.push_back("map_entity");
}

void TravelingMerchantPage::_update_badge_label() {
    auto run = ToolManager::current_run();
    if (badge_ && run) badge_->set_text(fb::fmt("拥有徽章：%s", run->win_badge_num));
}

void TravelingMerchantPage::_refresh_items() {
    if (!grid_) return;
    // The old cards go before the merchant is checked, so a null merchant leaves an empty grid,
    // not stale goods.
    grid_->remove_all_children();
    if (!map_entity) return;
    for (const auto& good : map_entity->products) {
        if (!good) continue;
        auto item = fb::layout::instantiate_as<TravelingMerchantItem>(TravelingMerchantItem::LAYOUT);
        item->setup(good, map_entity);
        // A purchase redraws only the badge line: the card has already redrawn itself, and
        // rebuilding the grid here would remove it in the middle of its own signal.
        item->purchased.connect(this, [this] { _update_badge_label(); });
        grid_->add_child(item);
    }
}

std::vector<std::shared_ptr<TravelingMerchantItem>> TravelingMerchantPage::items() const {
    std::vector<std::shared_ptr<TravelingMerchantItem>> out;
    if (!grid_) return out;
    for (const auto& c : grid_->children())
        if (auto item = std::dynamic_pointer_cast<TravelingMerchantItem>(c)) out.push_back(item);
    return out;
}

void TravelingMerchantPage::refresh_goods() {
    auto run = ToolManager::current_run();
    // Without a merchant there is nothing to roll: no badge is taken.
    if (!run || !map_entity) return;
    // With a price of 1, a run holding 1 badge may refresh and ends at 0, while one holding 0
    // keeps its goods and gets the message.
    if (run->win_badge_num < REFRESH_PRICE) {
        toast("胜利徽章不足，刷新需要1个胜利徽章");
        return;
    }
    run->win_badge_num -= REFRESH_PRICE;
    // The roll comes before the redraw, since _refresh_items reads the merchant's current
    // products.
    map_entity->refresh_products();
    _update_badge_label();
    _refresh_items();
    toast("商品已刷新");
}

void TravelingMerchantPage::close() {
    // Repeated presses queue the page for removal only once.
    if (closing_) return;
    closing_ = true;
    queue_free();
}
