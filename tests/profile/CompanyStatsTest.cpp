/*
 * Checks the texts a company statistics panel writes into its labels from the saved preferences.
 * The fixture builds the label tree from a list of paths and adds the component last, while the
 * panel is inactive. A test writes values through Prefs, calls Open, and reads labels back with
 * Shown. The order matters because the panel fills its labels when it opens, not when a preference
 * changes.
 */
#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "profile/CompanyStats.h"
#include "profile/Prefs.h"
#include "support/MemoryStores.h"

namespace lh {
namespace {

constexpr const char* kLabels[] = {"Content/Name",
                                   "Content/Vals/TrucksVal",
                                   "Content/Vals/TrailersVal",
                                   "Content/Vals/JobsVal",
                                   "Content/Vals/MoneyEarnedVal",
                                   "Content/Vals/MoneySpentVal",
                                   "Content/Vals/DistanceDrivenVal",
                                   "Content/Xp",
                                   "Content/Lvl"};

class CompanyStatsTest : public ::testing::Test {
  protected:
    CompanyStatsTest() {
        World& world = profile_.engine.world();
        panel_ = &world.CreateObject("Stats");
        // Kept inactive while it is built, so the component does not open before a test has set
        // its preferences.
        panel_->SetActive(false);
        for (const char* path : kLabels) {
            GameObject* at = panel_;
            std::string_view rest = path;
            // Walks down the path one name at a time and creates just the missing objects.
            // "Content/Vals/TrailersVal" reuses the Content and Vals made for the trucks label and
            // adds one child.
            while (!rest.empty()) {
                const auto slash = rest.find('/');
                // On the last name there is no slash; find returns npos and substr then takes the
                // whole rest.
                const std::string name(rest.substr(0, slash));
                GameObject* next = at->Find(name);
                at = next ? next : &world.CreateObject(name, at);
                rest =
                    slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
            }
            at->AddComponent<Text>();
        }
        panel_->AddComponent<CompanyStats>();
    }

    std::string Shown(const char* path) { return panel_->Find(path)->GetComponent<Text>()->text; }
    // Switches off first, because activating a panel that is already active would not open it
    // again.
    void Open() {
        panel_->SetActive(false);
        panel_->SetActive(true);
    }

    // GoogleTest makes a new fixture for each test; the second test counts on that when it expects
    // 0/7 before buying anything.
    TestProfile profile_;
    GameObject* panel_ = nullptr;
};

TEST_F(CompanyStatsTest, FreshProfileAfterTheFirstDrive) {
    // The first start of the driving scene gives the player the starting truck and trailer.
    Prefs::SetTruckBought("Renault");
    // Trailers are recorded by the same call as trucks, and the panel splits them into two counts
    // by name.
    Prefs::SetTruckBought("CurtainSide");
    Open();
    const std::pair<const char*, const char*> expected[] = {
        {"Content/Name", "Guest"},
        {"Content/Vals/TrucksVal", "1/7"},
        {"Content/Vals/TrailersVal", "1/12"},
        {"Content/Vals/JobsVal", "0"},
        {"Content/Vals/MoneyEarnedVal", "€ 0,00"},
        {"Content/Vals/MoneySpentVal", "€ 0,00"},
        {"Content/Vals/DistanceDrivenVal", "0,00 KM"},
        {"Content/Xp", "0 / 1000 XP"},
        {"Content/Lvl", "Lvl 1"},
    };
    for (const auto& [path, text] : expected) {
        EXPECT_EQ(Shown(path), text) << path;
    }
}

TEST_F(CompanyStatsTest, RefillsEachTimeItOpensAndCountsOnlyTheFixedLists) {
    Open();
    EXPECT_EQ(Shown("Content/Vals/TrucksVal"), "0/7");

    // Daf and Scania count as trucks, "Refrigerated " and Overweight as trailers. "Refrigerated"
    // without the blank and Tesla match neither list, so both counts stop at 2.
    for (const char* name :
         {"Daf", "Scania", "Refrigerated ", "Overweight", "Refrigerated", "Tesla"}) {
        Prefs::SetTruckBought(name);
    }
    Prefs::SetLevel(4);
    Prefs::SetXp(350);
    Prefs::SetDistanceDriven(12345);
    Prefs::SetMoneySpent(2500.6f);
    EXPECT_EQ(Shown("Content/Vals/TrucksVal"), "0/7") << "the panel fills when it opens";

    Open();
    EXPECT_EQ(Shown("Content/Vals/TrucksVal"), "2/7");
    EXPECT_EQ(Shown("Content/Vals/TrailersVal"), "2/12") << "\"Refrigerated \" keeps its blank";
    // The XP goal depends on the level: 1000 at level 1 above, 1600 at level 4 here.
    EXPECT_EQ(Shown("Content/Xp"), "350 / 1600 XP");
    EXPECT_EQ(Shown("Content/Lvl"), "Lvl 4");
    EXPECT_EQ(Shown("Content/Vals/DistanceDrivenVal"), "12.345 KM");
    // 2500.6 is rounded to a whole amount, and the dot separates thousands.
    EXPECT_EQ(Shown("Content/Vals/MoneySpentVal"), "€ 2.501");
}

}  // namespace
}  // namespace lh
