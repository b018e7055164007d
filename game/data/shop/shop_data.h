#pragma once

#include <string>

#include "engine/core/archive.h"

// One good of the system shop. The catalogue holds the table's goods; an
// offer holds copies carrying their price of the moment.
class ShopData : public fb::Record {
  public:
    FB_CLASS_NAME(ShopData)

    int shop_no = 0;
    int item_no = 0;
    std::string data_name;
    std::string data_desc;
    int rarity = 0;
    int price = 0;
    int max_price = 0;  // 0: no limit
    double price_up_ratio = 1.0;
    int type = 1;
    std::string buff_name;
    double buff_num = 0.0;
    bool only_one = false;
    int buy_num = 0;
    bool fixed_flag = false;
    int open_level = 0;

    void serialize(fb::Archive& ar) override;
};
