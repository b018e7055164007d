/*
 * Saves a run with a filled map through fb::Archive, loads it and checks that contents and object
 * identity survive. generate() fills the run's cells; the main test adds heroes and a battle, then
 * compares the saved text of the cells before and after the round trip. Shared references, such as
 * the beast held by both its cell and the battle, must again be one object after loading. Two
 * smaller tests give the loader broken records and expect a refusal with an error text.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/fight_scene/fight_scene.h"
#include "data/map/base_beast_map.h"
#include "data/map/boss_map.h"
#include "data/map/bronze_box_map.h"
#include "data/map/cell.h"
#include "data/map/food_map.h"
#include "data/map/gold_box_map.h"
#include "data/map/iron_ore_map.h"
#include "data/map/jin_map.h"
#include "data/map/magic_well.h"
#include "data/map/resource_box_map.h"
#include "data/map/silver_box_map.h"
#include "data/map/space_map.h"
#include "data/map/stone_map.h"
#include "data/map/territory_map.h"
#include "data/map/traveling_merchant_map.h"
#include "data/map/wild_force_map.h"
#include "data/map/wild_library_map.h"
#include "data/map/wood_map.h"
#include "data/run_fixture.h"

namespace {

class MapSave : public RunFixture {
  protected:
    // A full 12 x 12 map holding every kind, with some progress on it.
    void generate() {
        // Sixteen makers, one for each kind but the territory. They are used in rotation while the
        // level runs through 1, 2, 3; as 16 and 3 share no factor, 48 steps give each kind at each
        // level, and the 143 cells cover that.
        std::vector<std::function<std::shared_ptr<MapEntity>(int)>> makers = {
            [](int l) {
                auto e = std::make_shared<FoodMap>();
                e->update_level(l);
                e->collecting_num = 3;
                return e;
            },
            [](int l) {
                auto e = std::make_shared<WoodMap>();
                e->update_level(l);
                return e;
            },
            [](int l) {
                auto e = std::make_shared<StoneMap>();
                e->update_level(l);
                return e;
            },
            [](int l) {
                auto e = std::make_shared<IronOreMap>();
                e->update_level(l);
                return e;
            },
            [](int l) {
                auto e = std::make_shared<JinMap>();
                e->update_level(l);
                // The kind starts black, so green shows that the colour is read from the save and
                // not just set again by the constructor.
                e->address_color = MapEntity::COLOR_GREEN;
                return e;
            },
            [](int l) {
                auto e = std::make_shared<ResourceBoxMap>();
                e->update_level(l);
                return e;
            },
            [](int l) { return std::make_shared<BronzeBoxMap>(l, l); },
            [](int l) { return std::make_shared<SilverBoxMap>(l, l); },
            [](int l) { return std::make_shared<GoldBoxMap>(l, l); },
            [](int l) { return std::make_shared<BaseBeastMap>(l, l % 3 - 1); },
            [](int l) { return std::make_shared<BossMap>(l); },
            [](int) { return std::make_shared<SpaceMap>(); },
            [](int) { return std::make_shared<MagicWell>(); },
            [](int l) {
                auto e = std::make_shared<WildForceMap>(l);
                e->un_lock_id = {"B1001", "H1002"};
                // The zero keeps an entry without stock in place: ids and counts pair up by index,
                // so both lists must stay equally long.
                e->num = {5, 0};
                return e;
            },
            [](int l) { return std::make_shared<WildLibraryMap>(l); },
            [](int l) {
                auto e = std::make_shared<TravelingMerchantMap>();
                e->update_level(l);
                e->refresh_products();
                e->products[1]->bought = true;
                return e;
            },
        };
        int n = 0;
        for (int x = 0; x < 12; ++x) {
            for (int y = 0; y < 12; ++y) {
                fb::Vector2i coord{x, y};
                auto cell = std::make_shared<Cell>();
                cell->coordinate = coord;
                std::shared_ptr<MapEntity> e;
                if (coord == TerritoryMap::TERRITORY_COORD) {
                    e = std::make_shared<TerritoryMap>();
                    cell->set_found(true);
                } else {
                    // With levels 1, 2 and 3 the beast's second argument, l % 3 - 1, becomes 0, 1
                    // and -1.
                    e = makers[static_cast<std::size_t>(n) % makers.size()](1 + n % 3);
                    ++n;
                    // n has already moved on, so the 4th, 8th and 12th cells filled by a maker are
                    // found, and so on.
                    cell->set_found(n % 4 == 0);
                }
                e->coordinate = coord;
                cell->data = e;
                run->map_resource_point.set(coord, cell);
            }
        }
    }
};

TEST_F(MapSave, AGeneratedMapComesBackWithEveryKindFieldAndIdentity) {
    generate();
    auto hero = make_hero("100001"), dead = make_hero("100002", false);
    std::shared_ptr<Cell> beast_cell;
    for (auto& [coord, cell] : run->map_resource_point)
        if (!beast_cell && cell->data->class_name() == "BaseBeastMap") beast_cell = cell;
    ASSERT_TRUE(beast_cell);
    const auto at = beast_cell->coordinate;
    // The same two hero objects go into the cell and into the run's table, which gives the save
    // shared references to restore.
    beast_cell->hero_arr = {hero, dead};
    run->play_map_point.set(at, {hero, dead});
    // A battle under way for the beast.
    run->play_fight_scene = std::make_shared<FightScene>(1);
    run->play_fight_count = 1;
    run->play_fight_address = beast_cell->data;

    // Taken before the run is saved, in the map's own order; the index i below relies on the
    // loaded map iterating in that same order.
    std::vector<std::string> before;
    for (auto& [coord, cell] : run->map_resource_point) before.push_back(fb::Archive::save(cell));

    std::string err;
    auto loaded = fb::Archive::load<GameMainData>(fb::Archive::save(run), &err);
    ASSERT_TRUE(loaded) << err;
    ASSERT_EQ(loaded->map_resource_point.size(), 144u);
    std::size_t i = 0;
    for (auto& [coord, cell] : loaded->map_resource_point) {
        EXPECT_EQ(cell->coordinate, coord);
        ASSERT_TRUE(cell->data);
        EXPECT_EQ(fb::Archive::save(cell), before[i++]) << coord.x << "," << coord.y;
    }

    auto loaded_cell = loaded->map_resource_point.at(at);
    // Compares pointers: two equal but separate beasts would fail here.
    EXPECT_EQ(loaded->play_fight_address, loaded_cell->data);
    auto& heroes = loaded->play_map_point.at(at);
    ASSERT_EQ(heroes.size(), 2u);
    EXPECT_EQ(loaded_cell->hero_arr, heroes);
    // Healing through one reference shows through the other.
    heroes[0]->add_hp(-30);
    EXPECT_EQ(loaded_cell->hero_arr[0]->get_hp(), 70);

    // A removal that the battle end asks for reaches the very cell entity.
    int removed = 0;
    loaded_cell->data->del_map.connect(
        [&](std::shared_ptr<MapEntity> e) { removed += e == loaded_cell->data; });
    loaded->play_fight_address->del_map.emit(loaded->play_fight_address);
    EXPECT_EQ(removed, 1);
}

TEST_F(MapSave, ACellWithoutAnEntityIsABadSave) {
    // The entity is left null. Saving still works; it is the loader that refuses the record and
    // fills err.
    auto cell = std::make_shared<Cell>();
    std::string err;
    EXPECT_FALSE(fb::Archive::load<Cell>(fb::Archive::save(cell), &err));
    EXPECT_EQ(err, "map cell without an entity");
}

TEST_F(MapSave, BadStockListsAreABadSave) {
    auto camp = std::make_shared<WildLibraryMap>(2);
    camp->un_lock_id = {"SP1001", "SP1002"};
    // Two ids but one count, so the second id has no stock to pair with.
    camp->num = {5};
    std::string err;
    EXPECT_FALSE(fb::Archive::load<WildLibraryMap>(fb::Archive::save(camp), &err));
    EXPECT_FALSE(err.empty());
}

}  // namespace
