/*
 * Rolls the merchant's goods, prices them and opens the trading page by event. The first click
 * fills the empty list; later clicks show the same goods, since bought ones stay in it and the
 * list is saved. Buying happens elsewhere, on the entity passed with the event.
 */
#include "data/map/traveling_merchant_map.h"

#include <algorithm>

#include "engine/core/random.h"
#include "global/event_manager/event_manager.h"

const std::vector<std::string> TravelingMerchantMap::RESOURCE_TYPES{"食物", "木头", "石头", "铁矿", "金矿"};

namespace {
// Rounds up for positive values, so a price is never rounded in the buyer's favour: 25 by 15 gives
// 2.
int ceil_div(long long value, int by) {
    return static_cast<int>((value + by - 1) / by);
}
}  // namespace

TravelingMerchantMap::TravelingMerchantMap() {
    address_name = "游商";
    address_color = COLOR_GOLD;
}

int TravelingMerchantMap::price_for(int badge_count, const std::string& resource, int level) {
    // Levels below 1 are priced as level 1. One badge there costs 25 food, wood or stone, 5 iron
    // ore or 2 gold.
    long long base = static_cast<long long>(badge_count) * (15 + 10 * std::max(level, 1));
    if (resource == "铁矿") return std::max(1, ceil_div(base, IRON_ORE_VALUE_RATIO));
    if (resource == "金矿") return std::max(1, ceil_div(base, GOLD_VALUE_RATIO));
    return static_cast<int>(base);
}

void TravelingMerchantMap::refresh_products() {
    products.clear();
    for (int i = 0; i < PRODUCT_COUNT; ++i) {
        auto good = std::make_shared<TravelingMerchantProduct>();
        good->badge_count = fb::random().randi_range(1, 5);
        // The pick is dereferenced unchecked, which relies on RESOURCE_TYPES not being empty. Two
        // goods may draw the same resource.
        const std::string& resource = *fb::random().pick(RESOURCE_TYPES);
        // The price is fixed at the level of this moment; a later level change leaves existing
        // goods as they are.
        good->cost.set(resource, price_for(good->badge_count, resource, address_level));
        good->bought = false;
        products.push_back(good);
    }
}

void TravelingMerchantMap::chick(const std::shared_ptr<Hero>& /*hero*/) {
    if (products.empty()) refresh_products();
    auto self = keep_alive();
    if (auto bus = EventManager::instance())
        bus->send(EventManager::TRAVELING_MERCHANT_MAP, fb::VariantArray{fb::Variant(self)});
}

std::string TravelingMerchantMap::get_desc() const {
    return "地图等级3后出现。消耗资源购买胜利徽章（每次5件商品），花费1个胜利徽章可刷新商品";
}

void TravelingMerchantMap::serialize(fb::Archive& ar) {
    MapEntity::serialize(ar);
    ar.field("products", products);
}

FB_REGISTER_RECORD(TravelingMerchantMap);
