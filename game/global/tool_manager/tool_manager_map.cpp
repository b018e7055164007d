/*
 * Builds the map of a level and answers questions about the enemies on it. update_next_map fills
 * the inner ring itself, passes the remaining cells to place_ring_pieces, which works down
 * placement_table, and turns what is left into empty ground. All of them draw from one shared free
 * list, so a cell is used once and earlier pieces get room first. The queries further down read
 * the run's cells and hero positions, and the enemy searches take only cells already found.
 */
#include <functional>

#include "data/EnemySetting.h"
#include "data/Treasure/treasure.h"
#include "data/battle/force.h"
#include "data/battle/spell.h"
#include "data/game_main_data/game_main_data.h"
#include "data/game_main_data/hero.h"
#include "data/map/base_beast_map.h"
#include "data/map/boss_map.h"
#include "data/map/bronze_box_map.h"
#include "data/map/cell.h"
#include "data/map/food_map.h"
#include "data/map/gold_box_map.h"
#include "data/map/iron_ore_map.h"
#include "data/map/jin_map.h"
#include "data/map/resource_box_map.h"
#include "data/map/silver_box_map.h"
#include "data/map/space_map.h"
#include "data/map/stone_map.h"
#include "data/map/territory_map.h"
#include "data/map/traveling_merchant_map.h"
#include "data/map/wild_force_map.h"
#include "data/map/wild_library_map.h"
#include "data/map/wood_map.h"
#include "engine/core/format.h"
#include "engine/core/random.h"
#include "global/ItemManager/ItemManager.h"
#include "global/tool_manager/tool_manager.h"

namespace {

// How a piece takes its level in one ring: a uniform draw from lo to hi,
// the map level's offset added.
struct LevelRange {
    int lo = 0;
    int hi = 0;
};

// The count is the number of attempts, not a promise: a piece that finds no cell is left out. For
// outer-only pieces other than the boss the middle range is never read, hence its zeros.
struct Piece {
    int count;
    bool outer_only;
    LevelRange middle;
    LevelRange outer;
    // Makes the entity from the drawn level and the ring (2 middle, 3 outer).
    std::function<std::shared_ptr<MapEntity>(int level, int ring)> make;
};

// For entities that receive their level through update_level after construction; the others in the
// table take it as a constructor argument.
template <class T>
std::shared_ptr<MapEntity> made_then_levelled(int level) {
    auto e = std::make_shared<T>();
    e->update_level(level);
    return e;
}

std::shared_ptr<MapEntity> beast(int level, int intensity) {
    return std::make_shared<BaseBeastMap>(level, intensity);
}

// The row of the map boss in the table below.
constexpr std::size_t BOSS_STEP = 11;

// Rows are placed from top to bottom, so a row higher up has first claim on the free cells.
// BOSS_STEP is a zero-based index into this list: adding, removing or moving a row above the boss
// means changing it too, or another piece gets the boss's fallback. The table is built once, on
// the first call.
const std::vector<Piece>& placement_table() {
    static const std::vector<Piece> table{
        {13, false, {1, 2}, {2, 3}, [](int l, int) { return made_then_levelled<StoneMap>(l); }},
        {13, false, {1, 2}, {2, 3}, [](int l, int) { return made_then_levelled<WoodMap>(l); }},
        {6, false, {1, 2}, {2, 3}, [](int l, int) { return made_then_levelled<FoodMap>(l); }},
        {12,
         false,
         {1, 1},
         {2, 3},
         [](int l, int ring) { return beast(l, ring == 2 ? fb::random().randi_range(-1, 0) : 0); }},
        {12, true, {0, 0}, {2, 3}, [](int l, int) { return beast(l, 1); }},
        {10, false, {1, 1}, {2, 3}, [](int l, int) { return made_then_levelled<ResourceBoxMap>(l); }},
        {6, false, {1, 1}, {2, 3}, [](int l, int) { return made_then_levelled<IronOreMap>(l); }},
        {1, false, {1, 1}, {2, 3}, [](int l, int) { return made_then_levelled<JinMap>(l); }},
        {10, false, {1, 1}, {2, 3}, [](int l, int) { return std::make_shared<BronzeBoxMap>(l, l); }},
        {6, false, {1, 1}, {2, 3}, [](int l, int) { return std::make_shared<SilverBoxMap>(l, l); }},
        {2, true, {0, 0}, {2, 3}, [](int l, int) { return std::make_shared<GoldBoxMap>(l, l); }},
        // The boss keeps its level where it stands: it lands outside the
        // outer ring only when no free outer cell is left for it.
        {1, true, {3, 3}, {3, 3}, [](int l, int) { return std::make_shared<BossMap>(l); }},
        {3, false, {1, 1}, {2, 2}, [](int l, int) { return std::make_shared<WildForceMap>(l); }},
        {3, false, {1, 1}, {2, 2}, [](int l, int) { return std::make_shared<WildLibraryMap>(l); }},
    };
    return table;
}

// The coordinate is stored in the cell and in the entity, so the two must stay equal. Since the
// entity itself is written, it must not be null, and each cell needs an entity of its own.
std::shared_ptr<Cell> make_cell(fb::Vector2i c, const std::shared_ptr<MapEntity>& entity) {
    auto cell = std::make_shared<Cell>();
    cell->coordinate = c;
    entity->coordinate = c;
    cell->data = entity;
    return cell;
}

// Takes the entry at `index` out of the free list, keeping the others' order.
fb::Vector2i take(std::vector<fb::Vector2i>& free, std::size_t index) {
    fb::Vector2i c = free[index];
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(index));
    return c;
}

// A free cell drawn uniformly among those that pass `keep`; none when none does.
std::optional<fb::Vector2i> draw(std::vector<fb::Vector2i>& free,
                                 const std::function<bool(fb::Vector2i)>& keep) {
    // Holds positions in the free list rather than cells, so that the chosen entry can be removed
    // directly. When nothing passes, the function returns before any random number is drawn and
    // the list is unchanged.
    std::vector<std::size_t> candidates;
    for (std::size_t i = 0; i < free.size(); ++i)
        if (keep(free[i])) candidates.push_back(i);
    if (candidates.empty()) return std::nullopt;
    auto pick =
        static_cast<std::size_t>(fb::random().range(0, static_cast<std::int64_t>(candidates.size()) - 1));
    return take(free, candidates[pick]);
}

}  // namespace

// The tests run from the inside out, and their order matters: every cell of the inner corner also
// meets the condition of the middle ring. Apart from the territory, (5, 5) is in ring 2 and (9, 5)
// in ring 3. Bounds are not checked, so the coordinate should lie on the map.
int ToolManager::map_ring(fb::Vector2i c) {
    if (c == TERRITORY_COORD) return 0;
    if (c.x <= 2 && c.y >= 9) return 1;
    if (c.x <= 8 && c.y >= 3) return 2;
    return 3;
}

// Used cells are removed from the caller's free list, and the caller must fill the rest.
// Inner-ring cells have to be gone before the call, because pieces that are not outer-only accept
// any free cell.
void ToolManager::place_ring_pieces(
    std::vector<fb::Vector2i>& free, int map_level,
    const std::function<void(fb::Vector2i, std::shared_ptr<MapEntity>)>& place) {
    // Each map level adds two to every drawn level: on map level 3 the offset is 4, so outer stone
    // drawn from 2 to 3 ends at 6 or 7.
    const int offset = (map_level - 1) * 2;
    auto outer = [](fb::Vector2i c) { return map_ring(c) == 3; };
    auto any = [](fb::Vector2i) { return true; };
    auto place_piece = [&](const Piece& piece, bool is_boss) {
        std::optional<fb::Vector2i> c =
            draw(free, piece.outer_only ? std::function<bool(fb::Vector2i)>(outer) : any);
        // A level without its boss has no way on: the boss takes any free cell
        // then. Other outer-only pieces are skipped.
        if (!c && is_boss) c = draw(free, any);
        if (!c) return;
        // The ring is taken from the cell actually drawn, so a boss that had to fall back to the
        // middle uses the middle range. Its two ranges are equal, which keeps its level the same.
        int ring = map_ring(*c) == 3 ? 3 : 2;
        const LevelRange& r = ring == 3 ? piece.outer : piece.middle;
        int level = fb::random().randi_range(r.lo, r.hi) + offset;
        place(*c, piece.make(level, ring));
    };
    const auto& table = placement_table();
    for (std::size_t step = 0; step < table.size(); ++step) {
        for (int i = 0; i < table[step].count; ++i) place_piece(table[step], step == BOSS_STEP);
    }
    // The merchant is placed last, from map level 3 on, and only if a cell is still free. With the
    // offset of 4 on that level, it has level 5 in the middle ring and 6 or 7 in the outer one.
    if (map_level >= 3) {
        Piece merchant{1, false, {1, 1}, {2, 3}, [](int l, int) {
                           auto m = std::make_shared<TravelingMerchantMap>();
                           m->update_level(l);
                           m->refresh_products();
                           return std::static_pointer_cast<MapEntity>(m);
                       }};
        place_piece(merchant, false);
    }
}

// Replaces the whole map for the run's current map_level. The level is read here but not raised,
// so a caller moving to a new level must set it first. Without a run nothing happens.
void ToolManager::update_next_map() {
    auto run = current_run();
    if (!run) return;
    run->map_resource_point.clear();

    // Every hero, living or dead, goes back to the barracks in table order.
    std::vector<std::shared_ptr<Hero>> everyone;
    // The heroes are gathered before the positions are cleared, since the shared pointers in this
    // list keep them alive in between.
    for (auto& [key, heroes] : run->play_map_point)
        for (auto& h : heroes) everyone.push_back(h);
    run->play_map_point.clear();
    run->play_map_point.set(BARRACKS_COORD, everyone);

    std::vector<fb::Vector2i> free;
    for (int x = 0; x < MAP_SIZE; ++x) {
        for (int y = 0; y < MAP_SIZE; ++y) {
            fb::Vector2i c{x, y};
            if (c == TERRITORY_COORD) {
                auto cell = make_cell(c, std::make_shared<TerritoryMap>());
                // The territory is the one cell this function marks as found, and it never enters
                // the free list, so no piece can land on it.
                cell->set_found(true);
                run->map_resource_point.set(c, cell);
            } else {
                free.push_back(c);
            }
        }
    }

    // Must match the offset in place_ring_pieces, so that all rings grow at the same pace. The
    // inner sites have no random range: on map level 2 they are level 3.
    const int offset = (run->map_level - 1) * 2;
    auto place = [&](fb::Vector2i c, const std::shared_ptr<MapEntity>& e) {
        run->map_resource_point.set(c, make_cell(c, e));
    };
    auto inner = [](fb::Vector2i c) { return map_ring(c) == 1; };

    // The inner ring: two of each collecting site, then empty ground.
    for (auto make : {+[](int l) { return made_then_levelled<StoneMap>(l); },
                      +[](int l) { return made_then_levelled<WoodMap>(l); },
                      +[](int l) { return made_then_levelled<FoodMap>(l); }}) {
        for (int i = 0; i < 2; ++i)
            if (auto c = draw(free, inner)) place(*c, make(1 + offset));
    }
    while (auto c = draw(free, inner)) place(*c, std::make_shared<SpaceMap>());

    // By now the loop above has used up every inner cell, which place_ring_pieces relies on.
    place_ring_pieces(free, run->map_level, place);
    // Leftover cells get an entity too, so every coordinate of the map has a cell with data. The
    // signal follows only after this, when listeners can read a finished map.
    for (auto c : free) place(c, std::make_shared<SpaceMap>());
    run->update_map.emit();
}

// Neighbours may lie off the map: at x = 0 one result has x = -1. Callers compare them or look
// them up, and must not assume that a cell exists.
std::vector<fb::Vector2i> ToolManager::get_orthogonal_coordinates(fb::Vector2i c) {
    return {{c.x, c.y + 1}, {c.x + 1, c.y}, {c.x, c.y - 1}, {c.x - 1, c.y}};
}

// The four straight neighbours come before the diagonals. get_move_encounter_enemy depends on this
// order when two enemies are equally strong.
std::vector<fb::Vector2i> ToolManager::get_adjacent_coordinates(fb::Vector2i c) {
    return {{c.x, c.y + 1},     {c.x + 1, c.y},     {c.x, c.y - 1},     {c.x - 1, c.y},
            {c.x + 1, c.y + 1}, {c.x + 1, c.y - 1}, {c.x - 1, c.y + 1}, {c.x - 1, c.y - 1}};
}

// Finds a group with at least one living hero on the coordinate or one straight step away, and
// returns where that group stands. The first match in table order wins, so a neighbouring group
// can come before one standing on the spot. The barracks coordinate doubles as the answer for no
// match.
fb::Vector2i ToolManager::is_nearby(fb::Vector2i coordinate) {
    auto run = current_run();
    if (!run) return BARRACKS_COORD;
    for (auto& [key, heroes] : run->play_map_point) {
        if (key.x < 0 || key.y < 0) continue;
        bool living = false;
        for (auto& h : heroes) living = living || (h && h->is_alive());
        if (!living) continue;
        if (key == coordinate) return key;
        for (auto n : get_orthogonal_coordinates(key))
            if (n == coordinate) return key;
    }
    return BARRACKS_COORD;
}

// A boss or beast counts only while it has an enemy lineup. A null entity fails both casts and
// gives false.
bool ToolManager::is_map_enemy(const std::shared_ptr<MapEntity>& entity) {
    if (auto boss = std::dynamic_pointer_cast<BossMap>(entity)) return boss->enemy != nullptr;
    if (auto b = std::dynamic_pointer_cast<BaseBeastMap>(entity)) return b->enemy != nullptr;
    return false;
}

// Marks the cells around each found enemy, diagonals included, as far as they exist on the map. An
// enemy's own cell is not marked unless it borders another found enemy. Overlapping zones share
// one entry.
fb::OrderedMap<fb::Vector2i, bool> ToolManager::get_enemy_danger_zone() {
    fb::OrderedMap<fb::Vector2i, bool> zone;
    auto run = current_run();
    if (!run) return zone;
    for (auto& [c, cell] : run->map_resource_point) {
        if (!cell || !cell->found() || !is_map_enemy(cell->data)) continue;
        for (auto n : get_adjacent_coordinates(c))
            if (run->map_resource_point.contains(n)) zone.set(n, true);
    }
    return zone;
}

std::vector<ToolManager::NearbyEnemy> ToolManager::get_nearby_map_enemies(fb::Vector2i coordinate) {
    std::vector<NearbyEnemy> out;
    auto run = current_run();
    if (!run) return out;
    for (auto n : get_adjacent_coordinates(coordinate)) {
        auto cell = run->map_resource_point.get(n, nullptr);
        if (cell && cell->found() && is_map_enemy(cell->data)) out.push_back({n, cell->data});
    }
    return out;
}

// An enemy on the entered cell takes precedence over all neighbours, whatever their level.
// Otherwise the highest address_level wins. The comparison is strict, so on a tie the earlier
// neighbour stays: a straight one beats a diagonal one. Null means no fight.
std::shared_ptr<MapEntity> ToolManager::get_move_encounter_enemy(fb::Vector2i coordinate) {
    auto run = current_run();
    if (!run) return nullptr;
    auto here = run->map_resource_point.get(coordinate, nullptr);
    if (here && here->found() && is_map_enemy(here->data)) return here->data;
    std::shared_ptr<MapEntity> best;
    for (auto& n : get_nearby_map_enemies(coordinate))
        if (!best || n.map_entity->address_level > best->address_level) best = n.map_entity;
    return best;
}

std::string ToolManager::format_enemy_info_text(const std::shared_ptr<MapEntity>& entity) {
    if (!entity) return "";
    std::shared_ptr<EnemySetting> lineup;
    if (auto boss = std::dynamic_pointer_cast<BossMap>(entity)) lineup = boss->enemy;
    if (auto b = std::dynamic_pointer_cast<BaseBeastMap>(entity)) lineup = b->enemy;
    // Entities without an enemy lineup, such as resource sites, show only their own description.
    if (!lineup) return entity->get_desc();

    auto items = ItemManager::instance();
    std::vector<std::string> lines{fb::fmt("名称：%s", lineup->name), fb::fmt("等级：LV%s", lineup->level),
                                   fb::fmt("生命：%s", enemy_start_hp(*lineup))};
    auto join = [](const std::vector<std::string>& parts) {
        std::string out;
        for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "、" : "") + parts[i];
        return out;
    };
    // The two lists run in parallel by index. An id without a matching count is treated as zero
    // and left out, as is one whose name cannot be looked up. With counts 2 and 0, only the first
    // card is shown.
    auto card_line = [&](const std::vector<std::string>& ids, const std::vector<int>& counts,
                         auto&& name_of) {
        std::vector<std::string> parts;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            int n = i < counts.size() ? counts[i] : 0;
            if (n <= 0) continue;
            if (auto name = name_of(ids[i])) parts.push_back(fb::fmt("%s x%s", *name, n));
        }
        return parts;
    };
    auto units = card_line(lineup->force_id_arr, lineup->force_num_arr, [&](const std::string& id) {
        std::optional<std::string> n;
        if (items)
            if (auto card = items->battle_entity_all_dic.get(id, nullptr)) n = card->name;
        return n;
    });
    // A section without entries gets no line at all, so the text never shows a bare heading.
    if (!units.empty()) lines.push_back("部队：" + join(units));
    auto spells = card_line(lineup->spell_id_arr, lineup->spell_num_arr, [&](const std::string& id) {
        std::optional<std::string> n;
        if (items)
            if (auto card = items->spell1_all_dic.get(id, nullptr)) n = card->name;
        return n;
    });
    if (!spells.empty()) lines.push_back("法术：" + join(spells));
    std::vector<std::string> treasures;
    for (int id : lineup->treasure_arr)
        if (items)
            if (auto t = items->treasure_all_dic.get(id, nullptr)) treasures.push_back(t->name);
    if (!treasures.empty()) lines.push_back("宝物：" + join(treasures));
    if (auto desc = entity->get_desc(); !desc.empty()) lines.push_back(desc);

    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}
