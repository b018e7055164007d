// config.ini, applied as at start-up; what is written back must read back
// to the same settings, and the file reader must keep what it was given.
#include <cmath>

#include "engine/core/ini.h"
#include "fuzz_support.h"
#include "global/game/game.h"
#include "global/saveGame/save_game_manager.h"
#include "music/music_manager.h"

namespace {
struct Settings {
    double volume[3];
    bool toggle[4];
};
Settings current() {
    auto mm = MusicManager::instance();
    auto game = Game::instance();
    return {{mm->get_volume(MusicManager::MASTER), mm->get_volume(MusicManager::SFX),
             mm->get_volume(MusicManager::BGM)},
            {game->add_card_open, game->treasure_trigger_tip_open, game->beginner_guide_shown,
             game->fight_guide_shown}};
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The reader: what it writes reads back as itself.
    fb::IniFile ini;
    ini.parse(text);
    std::string once = ini.to_string();
    fb::IniFile again;
    again.parse(once);
    if (again.to_string() != once) fuzz::fail("config.ini does not read back as written");

    // The game: the settings it applies come back after it saves them.
    fuzz::put_file(fuzz::user_file(SaveGameManager::CONFIG_FILE), data, size);
    auto saves = SaveGameManager::instance();
    saves->load_config();
    Settings loaded = current();
    for (double v : loaded.volume)
        if (!std::isfinite(v) || v < 0 || v > 1) fuzz::fail("a volume out of 0..1 was applied");
    saves->save_config();
    saves->load_config();
    Settings back = current();
    for (int i = 0; i < 3; ++i)
        if (std::abs(back.volume[i] - loaded.volume[i]) > 1e-9)
            fuzz::fail("a volume changed on the way back");
    for (int i = 0; i < 4; ++i)
        if (back.toggle[i] != loaded.toggle[i]) fuzz::fail("a toggle changed on the way back");
    fuzz::settle();
    return 0;
}
