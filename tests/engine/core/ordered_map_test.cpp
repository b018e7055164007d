/*
 * Checks that OrderedMap lists its keys in the order they were first inserted, and that copies are
 * independent.
 */
#include <gtest/gtest.h>

#include "engine/core/ordered_map.h"

using fb::OrderedMap;

TEST(OrderedMap, KeepsInsertionOrderAndPlaceOnAssign) {
    OrderedMap<std::string, int> m;
    m.set("c", 1);
    m.set("a", 2);
    m.set("b", 3);
    m.set("c", 9);  // keeps its place
    EXPECT_EQ(m.keys(), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(m.at("c"), 9);
    m.erase("c");
    m.set("c", 4);  // erase then insert moves to the end
    EXPECT_EQ(m.keys(), (std::vector<std::string>{"a", "b", "c"}));
    // A missing key starts at 0 and goes to the end, so "d" becomes 5.
    m["d"] += 5;
    EXPECT_EQ(m.values(), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_EQ(m.get("zz", -1), -1);
    OrderedMap<std::string, int> copy = m;
    copy.set("a", 0);
    EXPECT_EQ(m.at("a"), 2);
    EXPECT_EQ(copy.keys(), m.keys());
}
