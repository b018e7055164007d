#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "game_fixture.h"
#include "global/game/game.h"
#include "global/game/rewarded_video.h"
#include "global/game/store_services.h"
#include "platform/ads/fake_rewarded_video.h"
#include "platform/store/fake_store_game_services.h"

// Listens to the log and keeps the text of every toast the game shows (its
// "toast: " lines) in `toasts`; `also` sees every line. Returns the listener's
// id for fb::log::remove_listener.
inline int record_toasts(std::vector<std::string>& toasts,
                         std::function<void(fb::log::Level, const std::string&)> also = {}) {
    return fb::log::add_listener(
        [&toasts, also = std::move(also)](fb::log::Level level, const std::string& line) {
            static const std::string prefix = "toast: ";
            if (line.rfind(prefix, 0) == 0) toasts.push_back(line.substr(prefix.size()));
            if (also) also(level, line);
        });
}

// The game with fake platform services and no files left by earlier tests.
class ControllerFixture : public GameFixture {
  protected:
    void SetUp() override {
        for (const char* f : {"savegame", "saveGamData", "config.ini"})
            fb::files::remove_file(fb::files::user_path(f));
        GameFixture::SetUp();
        game = Game::instance();
        store = std::make_shared<fb::platform::FakeStoreGameServices>();
        StoreServices::instance()->set_backend(store);
        ads = std::make_shared<fb::platform::FakeRewardedVideo>();
        RewardedVideo::instance()->set_backend(ads);
    }

    static bool user_file_exists(const char* name) { return fb::files::exists(fb::files::user_path(name)); }
    static void remove_user_file(const char* name) { fb::files::remove_file(fb::files::user_path(name)); }

    std::shared_ptr<Game> game;
    std::shared_ptr<fb::platform::FakeStoreGameServices> store;
    std::shared_ptr<fb::platform::FakeRewardedVideo> ads;
};
