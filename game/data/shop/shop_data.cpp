/*
 * Holds the field list of a shop good, one chain that serves both writing and reading.
 */
#include "data/shop/shop_data.h"

// The strings are the stored keys: renaming one breaks the match with data written under the old
// key.
void ShopData::serialize(fb::Archive& ar) {
    ar.field("shop_no", shop_no)
        .field("item_no", item_no)
        .field("data_name", data_name)
        .field("data_desc", data_desc)
        .field("rarity", rarity)
        .field("price", price)
        .field("max_price", max_price)
        .field("price_up_ratio", price_up_ratio)
        .field("type", type)
        .field("buff_name", buff_name)
        .field("buff_num", buff_num)
        .field("only_one", only_one)
        .field("buy_num", buy_num)
        .field("fixed_flag", fixed_flag)
        .field("open_level", open_level);
}

FB_REGISTER_RECORD(ShopData);
