/*
 * Makes an unguarded chest with a random resource and pays it out on a click, then asks for
 * removal. The constructor picks the resource, update_level sets the amounts, and until then both
 * bounds are 0. Saved fields replace the random pick on loading.
 */
#include "data/map/resource_box_map.h"

#include "data/game_main_data/reward.h"
#include "data/map/map_services.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "global/tool_manager/tool_manager.h"

ResourceBoxMap::ResourceBoxMap() {
    address_color = COLOR_MAGENTA;
    // The name is derived from this draw once, so code that changes type later must also set
    // address_name.
    type = fb::random().randi_range(1, 5);
    address_name = name_for_type(type);
}

std::string ResourceBoxMap::name_for_type(int type) {
    switch (type) {
        case 1:
            return "食物宝箱";
        case 2:
            return "木头宝箱";
        case 3:
            return "石头宝箱";
        case 4:
            return "铁矿宝箱";
        case 5:
            return "金矿宝箱";
    }
    // A number outside 1 to 5 gives an empty name.
    return {};
}

void ResourceBoxMap::chick(const std::shared_ptr<Hero>& /*hero*/) {
    // Removal may drop the map's reference to this chest, so keep holds it until the call ends.
    const auto keep = keep_alive();
    int amount = fb::random().randi_range(lower, ceiling);
    // Passes the raw amount; the description shows it converted by granted_resource_amount.
    MapServices::get().obtain_reward({std::make_shared<Reward>(type, amount)});
    request_removal();
}

void ResourceBoxMap::update_level(int new_level) {
    MapEntity::update_level(new_level);
    // Level 1 gives 20 and 40, scaled to a range of 30 to 60.
    lower = scale_resource_output(10 + 10 * new_level);
    ceiling = scale_resource_output(20 + 20 * new_level);
}

std::string ResourceBoxMap::get_desc() const {
    // The range the stock gains: iron ore and gold come at their exchange value.
    return fb::fmt("随机%s~%s的相应资源，无人看守，打开即可获得",
                   ToolManager::granted_resource_amount(type, lower),
                   ToolManager::granted_resource_amount(type, ceiling));
}

void ResourceBoxMap::serialize(fb::Archive& ar) {
    MapEntity::serialize(ar);
    ar.field("ceiling", ceiling).field("lower", lower).field("type", type);
}

FB_REGISTER_RECORD(ResourceBoxMap);
