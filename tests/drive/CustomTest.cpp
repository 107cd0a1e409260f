/*
 * Pins down the placement tables for truck upgrades and the lookup of cities by name. The table
 * tests check which rows exist and in what order, a few rows value by value, and how Find treats
 * duplicates and unknown keys. The city test walks the enum values and their names in both
 * directions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drive/Custom.h"

namespace lh {
namespace {

// Reduces a row to its truck and item, such as "Ford 2", so that a failing comparison prints
// readable text and a change of order shows up.
std::vector<std::string> Pairs(std::span<const Custom::UpgradePos> table) {
    std::vector<std::string> pairs;
    for (const auto& row : table)
        pairs.push_back(std::string(row.truck) + " " + std::to_string(row.item));
    return pairs;
}

TEST(PlacementTable, HoldsEveryTruckAndItemInOrder) {
    EXPECT_EQ(Pairs(Custom::TopItemsPos()),
              (std::vector<std::string>{"Volvo 1", "Volvo 2", "Renault 1", "Renault 2", "Daf 1",
                                        "Daf 2", "Iveco 1", "Iveco 2", "Ford 1", "Ford 2",
                                        "Mercedes 1", "Mercedes 2", "Scania 1", "Scania 2"}));
    // Two trucks have a third item here and the other five have two, which makes 2 * 3 + 5 * 2 =
    // 16 rows.
    EXPECT_EQ(
        Pairs(Custom::MiddleItemsPos()),
        (std::vector<std::string>{"Volvo 1", "Volvo 2", "Volvo 3", "Renault 1", "Renault 2",
                                  "Renault 3", "Daf 1", "Daf 2", "Iveco 1", "Iveco 2", "Ford 1",
                                  "Ford 2", "Mercedes 1", "Mercedes 2", "Scania 1", "Scania 2"}));
    // This table is regular, 7 trucks with 3 items each, so the 21 expected rows are generated,
    // with the item number running fastest.
    std::vector<std::string> bottom;
    for (const char* truck : {"Volvo", "Renault", "Daf", "Iveco", "Ford", "Mercedes", "Scania"}) {
        for (int item = 1; item <= 3; ++item)
            bottom.push_back(std::string(truck) + " " + std::to_string(item));
    }
    EXPECT_EQ(Pairs(Custom::BottomItemsPos()), bottom);
}

TEST(PlacementTable, FindsTheRowOfATruckAndItem) {
    struct Case {
        std::span<const Custom::UpgradePos> table;
        const char* truck;
        int item;
        glm::vec3 pos, rot, scale;
    };
    // The vectors are compared exactly, without a tolerance, so the literals have to match the
    // table's floats.
    const Case cases[] = {
        {Custom::TopItemsPos(),
         "Renault",
         2,
         {-0.004f, -0.844f, 0.821f},
         {90, 180, 0},
         {0.4251617f, 0.4525122f, 0.4525122f}},
        {Custom::MiddleItemsPos(),
         "Renault",
         3,
         {0.64168f, 0.343f, 1.3107f},
         {0, -180, 0},
         {0.3587642f, 0.4172243f, 0.4172243f}},
        {Custom::BottomItemsPos(),
         "Scania",
         3,
         {0, -0.254f, 2.676f},
         {0, 0, 180},
         {0.4360654f, 0.3481652f, 0.6155945f}},
        {Custom::BottomItemsPos(),
         "Mercedes",
         3,
         {0, -0.219f, 2.546f},
         {3.048f, 0, 180},
         {0.423035f, 0.3481652f, 0.6155945f}},
    };
    for (const Case& c : cases) {
        const Custom::UpgradePos* row = Custom::Find(c.table, c.truck, c.item);
        // Stops the test here, since the lines below read through the pointer.
        ASSERT_NE(row, nullptr) << c.truck << " " << c.item;
        EXPECT_EQ(row->pos, c.pos) << c.truck << " " << c.item;
        EXPECT_EQ(row->rot, c.rot) << c.truck << " " << c.item;
        EXPECT_EQ(row->scale, c.scale) << c.truck << " " << c.item;
    }
}

TEST(PlacementTable, TheFirstMatchingRowWins) {
    // The first and third rows share truck and item and differ in position. The expectations
    // compare addresses, so Find has to return a pointer into the given rows and not to a copy.
    const Custom::UpgradePos rows[] = {
        {"Daf", 1, {1, 0, 0}, {}, {1, 1, 1}},
        {"Volvo", 1, {2, 0, 0}, {}, {1, 1, 1}},
        {"Daf", 1, {3, 0, 0}, {}, {1, 1, 1}},
    };
    EXPECT_EQ(Custom::Find(rows, "Daf", 1), &rows[0]);
    EXPECT_EQ(Custom::Find(rows, "Volvo", 1), &rows[1]);
}

TEST(PlacementTable, HasNoRowForAnItemATruckDoesNotOffer) {
    // Three ways to have no row: an item this truck lacks although others have it, an item number
    // below the first, and an unknown truck.
    EXPECT_EQ(Custom::Find(Custom::MiddleItemsPos(), "Daf", 3), nullptr);
    EXPECT_EQ(Custom::Find(Custom::TopItemsPos(), "Renault", 0), nullptr);
    EXPECT_EQ(Custom::Find(Custom::TopItemsPos(), "Unknown", 1), nullptr);
}

TEST(Cities, NamesAndNumbersMatch) {
    const char* names[] = {"Berlin", "Bremen", "Leipzig", "Frankfurt", "Prague",
                           "Munich", "Milan",  "Venice",  "Vienna"};
    // The position in the list is the enum value, 0 for Berlin up to 8 for Vienna. A new or moved
    // city needs the list and this bound changed together.
    for (int i = 0; i < 9; ++i) {
        const auto city = static_cast<Custom::Cities>(i);
        EXPECT_EQ(Custom::CityName(city), names[i]);
        EXPECT_EQ(Custom::CityFromName(names[i]), city);
    }
    // The lookup is case-sensitive, and an unknown or empty name gives nullopt instead of some
    // default city.
    EXPECT_EQ(Custom::CityFromName("berlin"), std::nullopt);
    EXPECT_EQ(Custom::CityFromName(""), std::nullopt);
}

}  // namespace
}  // namespace lh
