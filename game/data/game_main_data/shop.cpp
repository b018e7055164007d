#include "data/game_main_data/shop.h"

void Shop::serialize(fb::Archive& ar) {
    ar.field("no", no);
    ar.field("one_level_product_num", one_level_product_num);
    // The goods lists follow once the shop goods record exists.
}

FB_REGISTER_RECORD(Shop);
