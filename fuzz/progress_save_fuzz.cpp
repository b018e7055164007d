// The progress save, read into the controller as at start-up, and written
// back the way every later change writes it.
#include "fuzz_support.h"
#include "global/game/game.h"
#include "global/saveGame/save_game_manager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::put_file(fuzz::user_file(SaveGameManager::GAME_DATA_FILE), data, size);
    auto saves = SaveGameManager::instance();
    saves->init_gmae();
    saves->save_game_data();
    std::string error;
    if (!SaveGameManager::read_game_save_data(&error))
        fuzz::fail("the progress save written back does not read: " + error);
    fuzz::settle();
    return 0;
}
