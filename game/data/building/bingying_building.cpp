/*
 * Sets up the barracks, raises the heroes' carry limit on upgrades and unlocks unit cards by
 * level. Unlocking is a separate pass over the saved id lists, made by init_unlock_bing.
 */
#include "data/building/bingying_building.h"

#include "data/battle/force.h"
#include "data/building/home_services.h"
#include "data/game_main_data/game_main_data.h"
#include "global/event_manager/event_manager.h"

BingyingBuilding::BingyingBuilding() {
    id = "BU10007";
    name = "兵营";
    level_ = 1;
    max_level = 10;
    up_ani = {0, 5, 10};
    up_level_cost = unlocking_upgrade_costs();
    uncolockBingLevelList.assign(11, {});
    set_pictures("bingying", 1, 3);
}

bool BingyingBuilding::up_level() {
    if (!Building::up_level()) return false;
    // Reached only once the upgrade is paid for. The nine upgrades from level 1 to 10 add 90 in
    // all.
    auto run = HomeServices::get().run();
    if (run && run->buff) run->buff->hero_carry_force_max_num += CARRY_BONUS_PER_LEVEL;
    return true;
}

// Can be repeated, since it only ever sets un_lock to true. At level 3 it goes through lists 0 to
// 3 and stops at 4; ids without a card are skipped.
void BingyingBuilding::init_unlock_bing() {
    auto run = HomeServices::get().run();
    if (!run) return;
    for (std::size_t x = 0; x < uncolockBingLevelList.size(); ++x) {
        if (level_ < static_cast<int>(x)) break;
        for (auto& unit_id : uncolockBingLevelList[x]) {
            if (auto* card = run->bing_all_dic.get_ptr(unit_id); card && *card) (*card)->un_lock = true;
        }
    }
}

void BingyingBuilding::serialize(fb::Archive& ar) {
    Building::serialize(ar);
    ar.field("uncolockBingLevelList", uncolockBingLevelList);
}

int BingyingBuilding::info_event() const {
    return EventManager::BINGYING_BUILDING_INFO;
}

FB_REGISTER_RECORD(BingyingBuilding);
