/*
 * Draws on two dictionaries of the run: spell1_all_dic names the candidate spells and
 * unlock_spell1_dic the ones already opened.
 */
#include "data/map/wild_library_map.h"

#include "data/game_main_data/game_main_data.h"
#include "engine/core/format.h"

WildLibraryMap::WildLibraryMap(int level) {
    setup(level, "野生图书馆");
}

std::string WildLibraryMap::get_desc() const {
    return fb::fmt("发现%s种法术（每种%s个），英雄可将其带走，每种有20%s几率为尚未解锁的法术", pick_count(),
                   stock_per_pick(), "%");
}

void WildLibraryMap::split_pools(GameMainData& run, std::vector<std::string>& locked,
                                 std::vector<std::string>& unlocked) const {
    // What is missing from the unlocked dictionary is locked, so a spell passed to unlock()
    // changes pools at the next split.
    for (auto& card_id : run.spell1_all_dic.keys())
        if (!run.unlock_spell1_dic.contains(card_id)) locked.push_back(card_id);
    unlocked = run.unlock_spell1_dic.keys();
}

void WildLibraryMap::unlock(GameMainData& run, const std::string& card_id) const {
    run.unlock_spell1_dic.set(card_id, 1);
}

FB_REGISTER_RECORD(WildLibraryMap);
