// The run save, as the title screen continues it: read, checked, taken as
// the current run, and shown on the screens it opens (the exploration main
// screen, the home base, the battle page on top).
#include "engine/core/archive.h"
#include "engine/layout/layout.h"
#include "fuzz_support.h"
#include "global/game/game.h"
#include "global/saveGame/save_game_manager.h"
#include "home/home.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::put_file(fuzz::user_file(SaveGameManager::SAVE_GAME_FILE), data, size);
    auto saves = SaveGameManager::instance();
    if (saves->hava_save_game()) {
        auto home = fb::layout::instantiate_as<Home>(Home::LAYOUT);
        fuzz::tree().root()->add_child(home);
        fuzz::tree().step(1.0 / 60.0);
        home->selectResult(true, {});  // "continue the saved run?" answered yes
        for (int i = 0; i < 3; ++i) fuzz::tree().step(1.0 / 60.0);
        // The continued run is written as the next turn end would.
        if (auto game = Game::instance(); game && game->game_main_data) saves->save_game();
    }
    fuzz::settle();
    return 0;
}
