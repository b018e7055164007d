/*
 * Sorts shuffled ids with the unit and spell comparison functions, then registers makers and reads
 * them back through units(). The registered makers outlive the call that adds them, so the second
 * test removes its Z entries before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "global/ItemManager/ItemManager.h"
#include "global/ItemManager/card_factory.h"

TEST(CardFactory, CatalogueOrderOfIds) {
    std::vector<std::string> units{"P1001", "H1010", "B1012", "H1002", "E1001",
                                   "N1005", "B1002", "O1001", "M1006", "B1010"};
    // The family letter decides first, then the number: B1012 stays ahead of E1001.
    std::sort(units.begin(), units.end(), card_factory::unit_id_before);
    EXPECT_EQ(units, (std::vector<std::string>{"B1002", "B1010", "B1012", "E1001", "H1002", "H1010", "M1006",
                                               "N1005", "O1001", "P1001"}));
    std::vector<std::string> spells{"SP1010", "SP1002", "SP1024", "SP1001"};
    std::sort(spells.begin(), spells.end(), card_factory::spell_id_before);
    EXPECT_EQ(spells, (std::vector<std::string>{"SP1001", "SP1002", "SP1010", "SP1024"}));
}

TEST(CardFactory, RegisteredMakersComeOutInCatalogueOrder) {
    auto maker = [](std::string id, int cost) {
        return [id, cost] { return card_factory::UnitMade{nullptr, id, cost}; };
    };
    // Z1002 goes in first, so the order checked below cannot come from the order of registration.
    card_factory::register_unit("Z1002", maker("Z1002", 1));
    card_factory::register_unit("Z1001", maker("Z1001", 1));
    card_factory::register_unit("Z1001", maker("Z1001", 2));  // the later registration wins
    std::vector<card_factory::UnitEntry> mine;
    // Keeping just the Z ids stops other registered units from upsetting the count.
    for (auto& e : card_factory::units())
        if (e.id[0] == 'Z') mine.push_back(e);
    ASSERT_EQ(mine.size(), 2u);
    EXPECT_EQ(mine[0].id, "Z1001");
    EXPECT_EQ(mine[0].make().costs, 2);
    EXPECT_EQ(mine[1].id, "Z1002");

    // A maker that makes nothing adds nothing to the catalogue.
    auto im = std::make_shared<ItemManager>();
    im->load_all_battle_entity();
    EXPECT_FALSE(im->battle_entity_all_dic.contains("Z1001"));

    EXPECT_TRUE(card_factory::unregister_unit("Z1001"));
    EXPECT_TRUE(card_factory::unregister_unit("Z1002"));
    // The id is already gone, so a second removal reports false.
    EXPECT_FALSE(card_factory::unregister_unit("Z1002"));
}
