#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/all.h"

class Shop;
class ShopData;
class ShopDataUi;

// The system shop: the goods on offer, the victory badges owned, the turns
// until the offer is drawn again, and a detail panel for one good. A press
// on either background area closes the page.
class ShopPage : public fb::Control {
  public:
    FB_CLASS_NAME(ShopPage)
    static constexpr const char* LAYOUT = "page/shop/shop";
    // The offer is drawn again on every turn that is a multiple of this.
    static constexpr int REFRESH_INTERVAL = 7;

    ShopPage();

    // The shop shown: the run's system shop.
    std::shared_ptr<Shop> shop;

    // The badge caption (system shop only).
    void update_point();
    // The grid of goods, one card per good on offer.
    void update_show();
    void show_buy_item_detail(const std::shared_ptr<ShopData>& shop_data);
    void hide_detail();
    void close();
    bool closing() const { return closing_; }

    // Turns until the next refresh as the caption shows it (0 on a refresh turn).
    static int refresh_countdown(int bount);
    // The detail panel's text for a good.
    static std::string detail_text(const ShopData& shop_data);

    std::shared_ptr<fb::Label> badge_label() const { return badge_; }
    std::shared_ptr<fb::Label> refresh_label() const { return refresh_; }
    std::shared_ptr<fb::Container> grid() const { return grid_; }
    std::shared_ptr<fb::Control> detail_panel() const { return detail_; }
    std::shared_ptr<fb::Label> detail_label() const { return detail_text_; }
    std::vector<std::shared_ptr<ShopDataUi>> cards() const;

    void _ready() override;

  private:
    void on_background_input(fb::InputEvent& e);

    bool closing_ = false;
    std::shared_ptr<fb::Label> badge_;
    std::shared_ptr<fb::Label> refresh_;
    std::shared_ptr<fb::Container> grid_;
    std::shared_ptr<fb::Control> detail_;
    std::shared_ptr<fb::Label> detail_text_;
};
