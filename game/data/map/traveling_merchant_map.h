#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/map/map_entity.h"
#include "data/map/traveling_merchant_product.h"

// A traveling merchant who sells victory badges for resources. It never
// leaves the map; its goods stay with it.
class TravelingMerchantMap : public MapEntity {
  public:
    FB_CLASS_NAME(TravelingMerchantMap)
    static const std::vector<std::string> RESOURCE_TYPES;
    static constexpr int PRODUCT_COUNT = 5;
    static constexpr int IRON_ORE_VALUE_RATIO = 5;
    static constexpr int GOLD_VALUE_RATIO = 15;

    TravelingMerchantMap();

    std::vector<std::shared_ptr<TravelingMerchantProduct>> products;

    void chick(const std::shared_ptr<Hero>& hero) override;
    std::string get_desc() const override;

    // Rolls five new goods.
    void refresh_products();
    // The price of a good of that many badges in that resource at a level.
    static int price_for(int badge_count, const std::string& resource, int level);

    void serialize(fb::Archive& ar) override;
};
