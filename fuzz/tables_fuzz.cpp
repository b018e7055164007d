// The data tables, read by the catalogue manager at start-up. The first
// byte of an input picks the table it replaces; the game then starts on it
// and builds a new run from what it read.
#include <array>

#include "engine/core/files.h"
#include "fuzz_support.h"
#include "global/ItemManager/ItemManager.h"
#include "global/tool_manager/tool_manager.h"

namespace {
const std::array<const char*, 6> TABLES = {ItemManager::ENEMY_TABLE,       ItemManager::ROLE_TABLE,
                                           ItemManager::SHOP_TABLE,        ItemManager::TALENT_TABLE,
                                           ItemManager::TALENT_ODDS_TABLE, ItemManager::DIFFICULTY_TABLE};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const char* table = TABLES[data[0] % TABLES.size()];
    fuzz::put_file(fuzz::asset_file(table), data + 1, size - 1);
    fuzz::restart_game();
    // A new run of what was read: its hero, its map and its enemy lord.
    auto items = ItemManager::instance();
    auto tools = ToolManager::instance();
    if (items && tools && !items->role_all_dic.empty()) {
        int difficulty = items->difficulty_all_dic.empty() ? 0 : items->difficulty_all_dic.begin()->first;
        tools->load_new_game(items->role_all_dic.begin()->second, difficulty);
        tools->create_enemy_hero();
    }
    fuzz::settle();
    // The shipped table again, for the next input.
    auto shipped = fb::files::read_file(fuzz::shipped_asset_file(table));
    if (!shipped) fuzz::fail(std::string("the shipped table is missing: ") + table);
    fuzz::put_file(fuzz::asset_file(table), reinterpret_cast<const std::uint8_t*>(shipped->data()),
                   shipped->size());
    return 0;
}
