#pragma once

#include <memory>
#include <string>

#include "engine/core/signal.h"
#include "engine/ui/all.h"

class TravelingMerchantMap;
class TravelingMerchantProduct;

// One good of the traveling merchant: a number of victory badges for one
// amount of one resource, with a buy button.
class TravelingMerchantItem : public fb::Control {
  public:
    FB_CLASS_NAME(TravelingMerchantItem)
    static constexpr const char* LAYOUT = "page/shop/traveling_merchant_item";

    TravelingMerchantItem();

    std::shared_ptr<TravelingMerchantProduct> product;
    std::shared_ptr<TravelingMerchantMap> map_entity;

    // After every buy attempt that had a good to buy (bought or refused).
    fb::Signal<> purchased;

    // Stores both; a card already shown draws at once.
    void setup(std::shared_ptr<TravelingMerchantProduct> good,
               std::shared_ptr<TravelingMerchantMap> merchant);
    void refresh_display();
    // The buy button's action.
    void buy();

    // "消耗：" and the cost entries, each key followed by its amount.
    static std::string cost_text(const TravelingMerchantProduct& good);

    std::shared_ptr<fb::Label> name_label() const { return name_; }
    std::shared_ptr<fb::Label> desc_label() const { return desc_; }
    std::shared_ptr<fb::Button> buy_button() const { return buy_button_; }

    void _ready() override;

  private:
    std::shared_ptr<fb::Label> name_;
    std::shared_ptr<fb::Label> desc_;
    std::shared_ptr<fb::Button> buy_button_;
};
