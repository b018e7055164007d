#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/all.h"

class TravelingMerchantItem;
class TravelingMerchantMap;

// The traveling merchant: the victory badges owned, one card per good and a
// refresh button that rolls new goods for one badge. A press on either
// background area closes the page.
class TravelingMerchantPage : public fb::Control {
  public:
    FB_CLASS_NAME(TravelingMerchantPage)
    static constexpr const char* LAYOUT = "page/shop/traveling_merchant_page";
    static constexpr int REFRESH_PRICE = 1;

    TravelingMerchantPage();

    // Set by the opener; a page already shown fills itself again.
    std::shared_ptr<TravelingMerchantMap> map_entity;
    void set_map_entity(std::shared_ptr<TravelingMerchantMap> merchant);

    void _update_badge_label();
    void _refresh_items();
    // The refresh button's action.
    void refresh_goods();
    void close();
    bool closing() const { return closing_; }

    std::shared_ptr<fb::Label> badge_label() const { return badge_; }
    std::shared_ptr<fb::Container> grid() const { return grid_; }
    std::shared_ptr<fb::Button> refresh_button() const { return refresh_button_; }
    std::vector<std::shared_ptr<TravelingMerchantItem>> items() const;

    void _ready() override;
    bool set_prop(const std::string& key, const fb::Variant& value) override;
    bool get_prop(const std::string& key, fb::Variant& out) const override;
    void list_properties(std::vector<std::string>& out) const override;

  private:
    bool closing_ = false;
    std::shared_ptr<fb::Label> badge_;
    std::shared_ptr<fb::Container> grid_;
    std::shared_ptr<fb::Button> refresh_button_;
};
