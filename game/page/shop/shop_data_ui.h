#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/ui/all.h"

class Shop;
class ShopData;

// One good of a shop page: its name in the colour of its rarity, its
// description and a buy button priced in victory badges. A press on the
// card's body asks the page for the detail panel.
class ShopDataUi : public fb::Control {
  public:
    FB_CLASS_NAME(ShopDataUi)
    static constexpr const char* LAYOUT = "page/shop/shop_data_ui";
    static constexpr const char* SOLD_OUT_TEXT = "已售完";

    ShopDataUi();

    // Set before the card is shown.
    std::shared_ptr<ShopData> shop_data;
    std::shared_ptr<Shop> shop;

    // The card's body was pressed.
    fb::Signal<std::shared_ptr<ShopData>> click_shop_item;
    // The buy button was handled, whatever came of it.
    fb::Signal<> buy_shop;

    // Name, description, price and sold-out state.
    void refresh_display();
    // A good bought from this offer reads "已售完" and cannot be bought again.
    void update_count_num();
    // The buy button's action.
    void buy();

    // The colour of a rarity's name; none outside 1 to 5.
    static bool rarity_color(int rarity, fb::Color& out);

    std::shared_ptr<fb::Label> name_label() const { return name_; }
    std::shared_ptr<fb::Label> desc_label() const { return desc_; }
    std::shared_ptr<fb::Button> buy_button() const { return buy_button_; }

    void _ready() override;
    void _gui_input(fb::InputEvent& e) override;

  private:
    std::shared_ptr<fb::Label> name_;
    std::shared_ptr<fb::Label> desc_;
    std::shared_ptr<fb::Button> buy_button_;
};
