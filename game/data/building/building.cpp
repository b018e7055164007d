/*
 * Carries out what the buildings share: paid upgrades, pictures and production figures by level,
 * saving, and two price ladders. An upgrade goes from the level and price checks to payment, then
 * to set_level, which signals listeners. Derived classes fill the tables and choose the event that
 * info sends on the bus.
 */
#include "data/building/building.h"

#include "data/building/home_services.h"
#include "engine/core/format.h"
#include "global/event_manager/event_manager.h"

void Building::set_level(int value) {
    level_ = value;
    update_level.emit();
}

bool Building::up_level() {
    auto& services = HomeServices::get();
    if (level_ >= max_level) {
        services.show_error_message("已达到最大等级");
        return false;
    }
    // A level without a price entry cannot be paid for.
    if (level_ < 0 || level_ >= static_cast<int>(up_level_cost.size()) ||
        !services.resource_cost(up_level_cost[static_cast<std::size_t>(level_)])) {
        // resource_cost is the last test, so nothing is charged when the level has no price entry;
        // both cases end in this message.
        services.show_error_message("材料不足");
        return false;
    }
    set_level(level_ + 1);
    services.play_upgrade_sfx();
    services.show_error_message("升级成功");
    return true;
}

void Building::info() {
    int event = info_event();
    auto bus = EventManager::instance();
    if (event < 0 || !bus) return;
    // The bus gets a shared pointer to this building; lock gives null if no shared_ptr owns it.
    auto self = std::static_pointer_cast<Building>(weak_from_this().lock());
    bus->send(static_cast<EventManager::eventNameEnum>(event), fb::VariantArray{fb::Variant(self)});
}

int Building::production_at(int at_level) const {
    if (at_level < 0 || at_level >= static_cast<int>(add_count_list.size())) return 0;
    return add_count_list[static_cast<std::size_t>(at_level)];
}

// Thresholds must be ascending, as the loop stops at the first one above the level. With {0, 5,
// 10}, level 7 passes 0 and 5 and gives index 1.
int Building::get_level_texture_index() const {
    int index = 0;
    for (std::size_t x = 0; x < up_ani.size(); ++x) {
        if (level_ < up_ani[x]) break;
        index = static_cast<int>(x);
    }
    return index;
}

std::string Building::get_level_texture() const {
    auto index = static_cast<std::size_t>(get_level_texture_index());
    return index < level_textures.size() ? level_textures[index] : std::string{};
}

// Call this after name is set, since name goes into each path. For the barracks, 1 to 3 gives
// 兵营1.png, 兵营2.png and 兵营3.png, one per threshold.
void Building::set_pictures(const std::string& folder, int first, int last) {
    level_textures.clear();
    for (int n = first; n <= last; ++n)
        level_textures.push_back(fb::fmt("image/ground/build/%s/%s%s.png", folder, name, n));
}

std::string Building::resource_desc(const std::string& word) const {
    return fb::fmt("当前:每回合%s+%s", word, production_at(level_));
}

std::string Building::resource_next_desc(const std::string& word) const {
    if (level_ >= max_level) return "已达最高等级";
    return fb::fmt("升级后:每回合%s+%s", word, production_at(level_ + 1));
}

void Building::serialize(fb::Archive& ar) {
    ar.field("id", id)
        .field("name", name)
        .field("level", level_)
        .field("up_level_cost", up_level_cost)
        .field("max_level", max_level);
    if (ar.loading() && (max_level < 0 || level_ < 0 || level_ > max_level))
        ar.fail("building level out of range");
}

FB_REGISTER_RECORD(Building);

// Ten entries, index 0 to 9, the last paying for level 9 to 10. At level 2 the price is 100 石头 and
// 100 木头.
const std::vector<Building::Cost>& yard_upgrade_costs() {
    static const std::vector<Building::Cost> costs{
        {{"石头", 10}, {"木头", 10}},     {{"石头", 40}, {"木头", 40}},     {{"石头", 100}, {"木头", 100}},
        {{"石头", 200}, {"木头", 200}},   {{"石头", 350}, {"木头", 350}},   {{"石头", 500}, {"木头", 500}},
        {{"石头", 700}, {"木头", 700}},   {{"石头", 1000}, {"木头", 1000}}, {{"石头", 1300}, {"木头", 1300}},
        {{"石头", 1500}, {"木头", 1500}},
    };
    return costs;
}

// Entry 0 holds no price, as both buildings start at level 1. It keeps the later entries lined up
// with the level: going from 1 to 2 reads entry 1, 50 石头 and 50 木头.
const std::vector<Building::Cost>& unlocking_upgrade_costs() {
    static const std::vector<Building::Cost> costs{
        {},
        {{"石头", 50}, {"木头", 50}},
        {{"石头", 150}, {"木头", 150}},
        {{"石头", 300}, {"木头", 300}, {"铁矿", 50}},
        {{"石头", 500}, {"木头", 500}, {"铁矿", 100}},
        {{"石头", 700}, {"木头", 700}, {"铁矿", 200}},
        {{"铁矿", 500}, {"铁锭", 200}, {"金矿", 100}},
        {{"铁矿", 1000}, {"铁锭", 500}, {"金矿", 500}},
        {{"铁矿", 1500}, {"铁锭", 1000}, {"金矿", 1000}},
        {{"铁矿", 2000}, {"铁锭", 1500}, {"金矿", 1500}},
    };
    return costs;
}
