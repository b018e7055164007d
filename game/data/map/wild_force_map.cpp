/*
 * Sorts the run's troop cards into a locked and an unlocked pool by the un_lock flag on the card
 * itself, and sets that flag on unlocking, so no separate list has to be kept in step.
 */
#include "data/map/wild_force_map.h"

#include "data/battle/force.h"
#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"

WildForceMap::WildForceMap(int level) {
    setup(level, "野外兵营");
}

std::string WildForceMap::get_desc() const {
    return fb::fmt("发现一些兵种，并可花费资源补充部队，有20%s几率发现%s只不可解锁的兵种", "%",
                   stock_per_pick());
}

void WildForceMap::split_pools(GameMainData& run, std::vector<std::string>& locked,
                               std::vector<std::string>& unlocked) const {
    for (auto& [card_id, card] : run.bing_all_dic) {
        if (!card) continue;
        (card->un_lock ? unlocked : locked).push_back(card_id);
    }
}

void WildForceMap::unlock(GameMainData& run, const std::string& card_id) const {
    // An id that is unknown or maps to a null card is ignored.
    if (auto* card = run.bing_all_dic.get_ptr(card_id); card && *card) (*card)->un_lock = true;
}

FB_REGISTER_RECORD(WildForceMap);
