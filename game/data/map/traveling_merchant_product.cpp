/*
 * Saves and loads one good, including whether it was already bought.
 */
#include "data/map/traveling_merchant_product.h"

void TravelingMerchantProduct::serialize(fb::Archive& ar) {
    ar.field("badge_count", badge_count).field("cost", cost).field("bought", bought);
}

FB_REGISTER_RECORD(TravelingMerchantProduct);
