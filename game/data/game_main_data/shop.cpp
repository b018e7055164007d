/*
 * Passes a shop and its three lists of goods to the archive, failing a load that has an empty
 * entry in one of them.
 */
#include "data/game_main_data/shop.h"

#include "data/shop/shop_data.h"

void Shop::serialize(fb::Archive& ar) {
    ar.field("no", no);
    ar.field("one_level_product_num", one_level_product_num);
    ar.field("shop_data_list", shop_data_list);
    ar.field("fixed_shop_data_list", fixed_shop_data_list);
    ar.field("now_shop_data_list", now_shop_data_list);
    if (ar.loading() && ar.ok()) {
        // Pointers let one loop cover the lists without copying them.
        for (auto* list : {&shop_data_list, &fixed_shop_data_list, &now_shop_data_list})
            for (auto& d : *list)
                if (!d) return ar.fail("empty shop good");
    }
}

FB_REGISTER_RECORD(Shop);
