/*
 * Checks the vehicle catalogue in two ways. One fixture loads the shipped garage template through
 * an engine and checks its contents and their order, so edits to the template can fail these tests
 * without a code change. The name lookup is tested on a small hand-made list that needs no engine.
 */
#include <gmock/gmock.h>

#include <set>

#include "menus/MenusComponents.h"
#include "menus/TruckList.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace lh {
namespace {

using ::testing::ElementsAre;

// Keeps the catalogue's order, which the check on the trucks relies on.
std::vector<std::string> Names(const std::vector<TruckList::Truck>& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries)
        names.push_back(entry.Name);
    return names;
}

// The catalogue as the game ships it, from content/templates/UI/Garage.json.
class CatalogueTest : public ::testing::Test {
  protected:
    CatalogueTest() : engine_(EngineConfig{.contentDir = LH_CONTENT_DIR, .seed = 1, .stores = {}}) {
        EXPECT_TRUE(engine_.LoadProjectSettings().ok());
        // Must come before Instantiate(), which builds the template's components by their
        // registered names.
        RegisterMenusComponents(engine_.registry());
        GameObject* garage = engine_.Instantiate("UI/Garage");
        EXPECT_NE(garage, nullptr);
        // If the template could not be made, list_ stays null, and the tests stop at their first
        // ASSERT instead of reading through it.
        if (garage) list_ = garage->Find("Garage")->GetComponent<TruckList>();
    }

    Engine engine_;
    TruckList* list_ = nullptr;
};

TEST_F(CatalogueTest, HoldsTheSevenTrucksAndTwelveTrailersOfTheGame) {
    ASSERT_NE(list_, nullptr);
    EXPECT_THAT(Names(list_->Trucks),
                ElementsAre("Renault", "Daf", "Iveco", "Volvo", "Ford", "Mercedes", "Scania"));
    const std::vector<std::string> trailers = Names(list_->Trailers);
    // Trailers are compared as a set, so their order is free here. A set hides duplicates, which
    // is why the count is checked as well.
    EXPECT_EQ(std::set<std::string>(trailers.begin(), trailers.end()),
              (std::set<std::string>{"CurtainSide", "Container", "FoodTank", "CementTank",
                                     "Refrigerated ", "Woods", "FlatBed", "CarTransporter",
                                     "OpenTop", "Gooseneck", "Tipper", "Overweight"}));
    EXPECT_EQ(trailers.size(), 12U);
}

TEST_F(CatalogueTest, ProgressesByLevelAndPrice) {
    ASSERT_NE(list_, nullptr);
    for (const auto* catalogue : {&list_->Trucks, &list_->Trailers}) {
        EXPECT_EQ(catalogue->front().Level, 1) << "something to start with";
        for (std::size_t i = 1; i < catalogue->size(); ++i) {
            const auto& before = (*catalogue)[i - 1];
            const auto& entry = (*catalogue)[i];
            // Neighbours may share a level but not a price: each entry must cost more than the one
            // before it. A new vehicle therefore has to be inserted at the right place, not just
            // appended.
            EXPECT_GE(entry.Level, before.Level) << entry.Name;
            EXPECT_GT(entry.Price, before.Price) << entry.Name;
            EXPECT_FALSE(entry.Image.empty()) << entry.Name;
        }
    }
    for (const auto& truck : list_->Trucks)
        EXPECT_GT(truck.Hp, 300) << truck.Name;
}

TEST(TruckListTest, FindsTrucksFirstThenTrailersByExactName) {
    TruckList list;
    // The values are name, price, Hp, image and level. "Shared" stands in both lists with prices 1
    // and 2, so the price tells which list was searched first.
    list.Trucks = {{"Renault", 48000, 420, "", 1}, {"Shared", 1, 0, "", 1}};
    list.Trailers = {{"Refrigerated ", 33000, 0, "", 3}, {"Shared", 2, 0, "", 1}};

    ASSERT_NE(list.GetTruckByName("Refrigerated "), nullptr);
    EXPECT_EQ(list.GetTruckByName("Refrigerated ")->Level, 3);
    EXPECT_EQ(list.GetTruckByName("Shared")->Price, 1) << "the truck comes first";
    // Near misses must give null: the missing blank at the end, the lower case initial, an empty
    // name, and a truck that is not in this list.
    for (const char* none : {"Refrigerated", "renault", "", "Daf"}) {
        EXPECT_EQ(list.GetTruckByName(none), nullptr) << '"' << none << '"';
    }
}

}  // namespace
}  // namespace lh
