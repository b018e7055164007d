/*
 * Reads the role table into role_all_dic, one Role per row. The field readers record a row's first
 * fault in TableRow and carry on, so the loader reads the whole row and checks once before storing
 * it. A faulty row ends the load, but roles stored before it stay.
 */
#include "data/game_main_data/role.h"
#include "global/ItemManager/ItemManager.h"
#include "global/ItemManager/table_reader.h"

namespace {

// Two comma lists paired by position: levels and ids. A longer list's extra
// items have no partner and are passed over.
void read_level_lists(TableRow& r, const char* levels_key, const char* ids_key,
                      fb::OrderedMap<int, std::vector<std::string>>& out) {
    if (!r.has(levels_key)) return;
    std::vector<int> levels;
    std::vector<std::string> ids;
    r.int_list(levels_key, levels);
    // Levels without ids are a fault, whereas ids without levels are ignored by the return above.
    if (!r.has(ids_key)) return r.fail(std::string("缺少 ") + ids_key);
    r.text_list(ids_key, ids);
    if (!r.ok()) return;
    // With levels "1,1,3" and ids "a,b", level 1 gets a and b, and level 3 gets no entry.
    std::size_t n = std::min(levels.size(), ids.size());
    for (std::size_t i = 0; i < n; ++i) out[levels[i]].push_back(ids[i]);
}

}  // namespace

void ItemManager::load_all_role(const std::string& path) {
    auto file = path.empty() ? table_path(ROLE_TABLE) : path;
    auto doc = load_json_file(file);
    const fb::Json* rows = table::rows_of(doc, "角色");
    if (!rows) return;
    for (std::size_t i = 0; i < rows->size(); ++i) {
        TableRow r((*rows)[i]);
        if (!r.is_object()) return table::log_bad_row("角色", i, "不是对象");
        auto role = std::make_shared<Role>();
        // The table holds the id as a number but the catalogue is keyed by text, so 1001 becomes
        // "1001".
        if (r.has("id") && (*rows)[i]["id"].is_number()) {
            role->id = std::to_string(table::json_to_int((*rows)[i]["id"]));
        } else {
            r.integer("id");  // records the fault
        }
        role->name = r.text("name");
        role->desc = r.text("desc");
        role->init_treasure = r.integer("init_treasure");
        role->hp = r.integer("hp");
        role->hp_growth = r.integer("hp_growth");
        role->mp = r.integer("mp");
        role->mp_growth = r.integer("mp_growth");
        r.text_list("init_force", role->init_force);
        r.int_list("init_force_num", role->init_force_num);
        r.text_list("init_unlock_force", role->init_unlock_force);
        r.text_list("init_unlock_spell", role->init_unlock_spell);
        read_level_lists(r, "bing_can_unlock_force_for_level", "bing_can_unlock_force",
                         role->bing_can_unlock_force);
        read_level_lists(r, "magic_can_unlock_spell_for_level", "magic_can_unlock_spell",
                         role->magic_can_unlock_spell);
        // Must come before the set() below, since a faulty row leaves defaults such as 0 or empty
        // text in the role.
        if (!r.ok()) return table::log_bad_row("角色", i, r.error());
        role_all_dic.set(role->id, role);
    }
}
