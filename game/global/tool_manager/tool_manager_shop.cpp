#include <algorithm>
#include <cmath>

#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/shop.h"
#include "data/shop/shop_data.h"
#include "engine/core/archive.h"
#include "engine/core/format.h"
#include "global/ItemManager/ItemManager.h"
#include "global/tool_manager/tool_manager.h"

// The system shop: every fixed good plus up to `one_level_product_num`
// random goods, each priced higher the more often the run has bought it.

int ToolManager::shop_price(const ShopData& good, int bought) {
    double price = good.price;
    if (bought >= 1) {
        double ratio = std::isfinite(good.price_up_ratio) ? good.price_up_ratio : 0.0;
        price += ratio * static_cast<double>(bought);
        // Decimal ratios are not exact in binary (4.6 x 25 comes out a hair
        // under 115): a value within rounding error of a whole number is
        // that number, so the dropped fraction never costs a whole unit.
        double nearest = std::round(price);
        if (std::fabs(price - nearest) <= 1e-9 * std::max(1.0, std::fabs(price))) price = nearest;
    }
    int whole = fb::clamp_to_int(std::trunc(price));
    if (good.max_price != 0 && whole > good.max_price) whole = good.max_price;
    return whole;
}

void ToolManager::refresh_system_shop() {
    auto run = current_run();
    if (!run) return;
    if (!run->system_shop) {
        auto shop = std::make_shared<Shop>();
        shop->no = 0;
        if (auto im = ItemManager::instance()) {
            for (auto& [no, good] : im->shop_data_all_dic) {
                if (!good || (good->shop_no != 0 && good->shop_no != 1)) continue;
                auto copy = fb::Archive::deep_copy(good);
                if (!copy) continue;
                (good->fixed_flag ? shop->fixed_shop_data_list : shop->shop_data_list).push_back(copy);
            }
        }
        run->system_shop = shop;
    }
    auto& shop = *run->system_shop;
    auto& bought = run->buy_system_shop_data_num_dic;
    auto sold_out = [&](const ShopData& g) { return g.only_one && bought.contains(g.item_no); };
    auto offer = [&](const std::shared_ptr<ShopData>& g) {
        auto copy = fb::Archive::deep_copy(g);
        if (!copy) return;
        copy->price = shop_price(*g, bought.get(g->item_no, 0));
        shop.now_shop_data_list.push_back(copy);
    };

    shop.now_shop_data_list.clear();
    for (auto& g : shop.fixed_shop_data_list)
        if (g && !sold_out(*g)) offer(g);

    std::vector<std::shared_ptr<ShopData>> candidates;
    for (auto& g : shop.shop_data_list)
        if (g && !sold_out(*g)) candidates.push_back(g);
    fb::random().shuffle(candidates);
    std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(0, shop.one_level_product_num)),
                                          candidates.size());
    for (std::size_t i = 0; i < n; ++i) offer(candidates[i]);
}
