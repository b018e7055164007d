/*
 * Checks the 1.5-times rounding of resource amounts and how a cell handles its heroes, its found
 * flag and its entity. The cell tests hook counters to the cell's signals, act through its methods
 * and compare the counts with what the lists hold. The last test drives a whole click, in which
 * the entity's own del_map signal makes the cell drop that entity.
 */
#include "data/map/map_entity.h"

#include <gtest/gtest.h>

#include "data/map/cell.h"
#include "data/map/food_map.h"
#include "data/map/space_map.h"
#include "data/run_fixture.h"

namespace {

TEST(MapEntityScale, RoundsHalvesAwayFromZero) {
    // Odd values land on a half: 5 gives 7.5 and then 8, 25 gives 37.5 and then 38, and -5 gives
    // -7.5 and then -8, not -7.
    const std::pair<int, int> cases[] = {{0, 0}, {5, 8}, {15, 23}, {20, 30}, {25, 38}, {1, 2}, {-5, -8}};
    for (auto [value, scaled] : cases) EXPECT_EQ(MapEntity::scale_resource_output(value), scaled) << value;
}

using CellTest = RunFixture;

TEST_F(CellTest, AddHeroIgnoresDeadAndMissingHeroes) {
    Cell cell;
    int notes = 0;
    cell.update_hero.connect([&] { ++notes; });
    cell.add_hero(make_hero("dead", false));
    cell.add_hero(nullptr);
    EXPECT_TRUE(cell.hero_arr.empty());
    EXPECT_EQ(notes, 0);

    auto h = make_hero("a");
    cell.add_hero(h);
    ASSERT_EQ(cell.hero_arr.size(), 1u);
    EXPECT_EQ(cell.hero_arr[0], h);
    EXPECT_EQ(notes, 1);
}

TEST_F(CellTest, RemoveHeroTakesTheFirstOccurrenceAndAlwaysNotifies) {
    Cell cell;
    auto a = make_hero("a"), b = make_hero("b");
    cell.hero_arr = {a, b, a};
    int notes = 0;
    cell.update_hero.connect([&] { ++notes; });
    cell.remove_hero(a);
    EXPECT_EQ(cell.hero_arr, (std::vector<std::shared_ptr<Hero>>{b, a}));
    cell.remove_hero(make_hero("stranger"));
    EXPECT_EQ(cell.hero_arr.size(), 2u);
    EXPECT_EQ(notes, 2);
}

TEST_F(CellTest, EverySettingOfFoundNotifies) {
    Cell cell;
    int notes = 0;
    cell.update_found.connect([&] { ++notes; });
    cell.set_found(true);
    cell.set_found(true);
    EXPECT_TRUE(cell.found());
    EXPECT_EQ(notes, 2);
}

// The map board takes an entity off its cell when it asks; an entity held
// only by its cell must outlive the click that removes it.
TEST_F(CellTest, AnEntityRemovedByItsOwnClickLivesUntilTheClickEnds) {
    auto cell = std::make_shared<Cell>();
    auto food = std::make_shared<FoodMap>();
    food->update_level(1);
    // One unit short of the total, so a single click pays 1 food and uses the point up.
    food->collecting_num = food->count - 1;
    cell->data = food;
    std::weak_ptr<MapEntity> weak = food;
    // Leaves the cell as the sole owner, so the assignment in the slot below drops the last
    // reference kept outside the running click.
    food.reset();
    cell->data->del_map.connect([&](std::shared_ptr<MapEntity> e) {
        if (cell->data == e) cell->data = std::make_shared<SpaceMap>();
    });

    auto hero = make_hero("a");
    cell->data->chick(hero);

    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(cell->data->class_name(), "SpaceMap");
    EXPECT_EQ(run->get_food(), 1);
}

}  // namespace
