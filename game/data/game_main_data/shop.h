#pragma once

#include <memory>
#include <vector>

#include "engine/core/archive.h"

class ShopData;

// A shop's stock. Shop number 0 is the system shop, paid in victory badges.
class Shop : public fb::Record {
  public:
    FB_CLASS_NAME(Shop)

    int no = 0;
    // How many goods a refresh draws from `shop_data_list`.
    int one_level_product_num = 4;
    std::vector<std::shared_ptr<ShopData>> shop_data_list;
    std::vector<std::shared_ptr<ShopData>> fixed_shop_data_list;
    // The goods on offer now, each a copy carrying its current price.
    std::vector<std::shared_ptr<ShopData>> now_shop_data_list;

    void serialize(fb::Archive& ar) override;
};
