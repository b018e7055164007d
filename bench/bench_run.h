#pragma once

#include <memory>

#include "global/ItemManager/ItemManager.h"
#include "global/game/game.h"
#include "global/game/rewarded_video.h"
#include "global/game/store_services.h"
#include "global/tool_manager/tool_manager.h"
#include "platform/ads/fake_rewarded_video.h"
#include "platform/store/fake_store_game_services.h"

// A new run of the first role at normal difficulty, in a tree whose
// singletons were just made: fake store and ad services, the guides seen.
inline void start_bench_run() {
    auto game = Game::instance();
    auto store = std::make_shared<fb::platform::FakeStoreGameServices>();
    store->has_services = false;
    StoreServices::instance()->set_backend(store);
    RewardedVideo::instance()->set_backend(std::make_shared<fb::platform::FakeRewardedVideo>());
    game->fight_guide_shown = true;
    game->beginner_guide_shown = true;
    ToolManager::instance()->load_new_game(ItemManager::instance()->role_all_dic.begin()->second, 0);
}
