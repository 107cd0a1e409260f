/*
 * Tests finding objects by slash-separated names. A lookup from the world matches the end of an
 * object's full path, takes active objects and prefers the one created first; a leading slash ties
 * the path to a root. A lookup from an object starts at its direct children and also finds
 * inactive ones. The fixture builds several trees ending in Panel/Double, so the tests can tell
 * which of them was chosen, also after renames, deactivation and destruction. Lookup by tag is
 * covered at the end.
 */
#include "CoreFixture.h"

namespace lh::test {
namespace {

class PathLookupTest : public CoreTest {
  protected:
    // The order of these calls matters, because ambiguous paths go to the object created first.
    // Each call makes a root of its own, so there are two separate trees named UI. Hidden is
    // created before Other, so a lookup that forgot to check activity would stop at Hidden.
    PathLookupTest() {
        Make("UI/JobDone/Panel/Double");
        Make("UI/DashBoard/Fuel/Radial");
        Make("Map/Cities/Berlin/Sky Dome");
        Make("Truck/Change Camera Button");
        Make("ParkSpot(Clone)");
        // Make returns Double, the last object of the chain; two steps up is the root, Hidden.
        hidden_ = Make("Hidden/Panel/Double").parent()->parent();
        hidden_->SetActive(false);
        Make("Other/Panel/Double");
    }

    GameObject* hidden_ = nullptr;
};

TEST_F(PathLookupTest, GlobalLookupMatchesPathSuffixesOfActiveObjects) {
    struct Case {
        const char* path;
        const char* foundUnder;  // full chain of the expected object, "" for none
    };
    // An empty part, as in "UI//Double" or "UI/", matches nothing and is not skipped.
    const Case cases[] = {
        {"JobDone/Panel/Double", "UI/JobDone/Panel/Double"},
        {"UI/JobDone/Panel/Double", "UI/JobDone/Panel/Double"},
        {"/UI/JobDone/Panel/Double", "UI/JobDone/Panel/Double"},
        {"Panel/Double", "UI/JobDone/Panel/Double"},  // earliest created active match
        {"Double", "UI/JobDone/Panel/Double"},
        {"Radial", "UI/DashBoard/Fuel/Radial"},
        {"Berlin/Sky Dome", "Map/Cities/Berlin/Sky Dome"},
        {"Change Camera Button", "Truck/Change Camera Button"},
        {"ParkSpot(Clone)", "ParkSpot(Clone)"},
        {"Hidden/Panel/Double", ""},  // inactive parent
        {"/JobDone/Panel", ""},       // not a root
        {"Panel/JobDone", ""},        // wrong order
        {"Nothing", ""},
        {"", ""},
        {"UI//Double", ""},
        {"UI/", ""},
        {"Sky", ""},  // names match whole, never in part
    };
    for (const Case& c : cases) {
        GameObject* found = world().Find(c.path);
        std::string chain;
        // Rebuilds the full path from the found object upwards, putting each parent's name in
        // front: "Double", "Panel/Double", "JobDone/Panel/Double" and so on. A null result leaves
        // the chain empty, which equals the "" of the cases without a match.
        for (GameObject* at = found; at; at = at->parent()) {
            chain = at->name() + (chain.empty() ? "" : "/") + chain;
        }
        EXPECT_EQ(chain, c.foundUnder) << "path '" << c.path << "'";
    }
}

TEST_F(PathLookupTest, LookupFollowsRenamesActivationAndDestruction) {
    GameObject* panel = world().Find("JobDone/Panel");
    ASSERT_NE(panel, nullptr);
    // The new name must count for lookups at once, and the old one must stop matching, without a
    // frame in between.
    panel->SetName("Board");
    EXPECT_EQ(world().Find("JobDone/Panel"), nullptr);
    EXPECT_EQ(world().Find("JobDone/Board"), panel);

    panel->SetActive(false);
    EXPECT_EQ(world().Find("JobDone/Board"), nullptr);
    // With the first Double inactive, the next by age is the one under Hidden, which is inactive
    // too, so the lookup has to go on to Other.
    EXPECT_EQ(world().Find("Double")->parent()->parent()->name(), "Other");
    // Active again, so the null results after the frame below are due to the destruction alone.
    panel->SetActive(true);

    world().Destroy(*panel);
    EXPECT_EQ(world().Find("JobDone/Board"), panel) << "destroy waits for the end of the frame";
    Frames(1);
    EXPECT_EQ(world().Find("JobDone/Board"), nullptr);
    EXPECT_EQ(world().Find("Board/Double"), nullptr);
}

TEST_F(PathLookupTest, ChildLookupFollowsThePathAndFindsInactiveObjects) {
    // Taken from the fixture because the world lookup cannot deliver an inactive object, as the
    // next line shows.
    GameObject* hidden = hidden_;
    EXPECT_EQ(world().Find("Hidden"), nullptr);
    EXPECT_NE(hidden->Find("Panel/Double"), nullptr) << "inactive objects are found";
    EXPECT_EQ(hidden->Find("Double"), nullptr) << "a child lookup starts at the children";
    EXPECT_EQ(hidden->Find(""), nullptr);
    EXPECT_EQ(hidden->Find("Panel/"), nullptr);
    EXPECT_EQ(hidden->Find("Panel//Double"), nullptr);
    EXPECT_EQ(world().Find("Map")->Find("Cities/Berlin/Sky Dome")->name(), "Sky Dome");
}

TEST_F(PathLookupTest, CommonLastNamesAreFoundThroughARarerNameAbove) {
    // More objects named "Text" than a lookup checks one by one.
    GameObject& list = Make("UI/List");
    // Makes 30 objects named "Text", and the one below is the 31st, while a row's name is rare.
    // The lookup has to give the same answers whichever part of the path it starts from.
    for (int i = 0; i < 10; ++i) {
        GameObject& row = Make("Row " + std::to_string(i), &list);
        for (int j = 0; j < 3; ++j) {
            Make("Text", &row);
        }
    }
    // Adds a second "Row 7" under the list, with its Text one level deeper.
    GameObject& late = Make("Row 7/Extra/Text", &list);
    world().Find("UI/List/Row 3")->SetActive(false);

    GameObject* row7 = world().Find("Row 7");
    ASSERT_NE(row7, nullptr);
    // Both sides must agree on the first of the row's three Text objects.
    EXPECT_EQ(world().Find("Row 7/Text"), row7->Find("Text"));
    // The older Row 7 has no Extra, so the match must go through the second one and not give up at
    // the first.
    EXPECT_EQ(world().Find("List/Row 7/Extra/Text"), &late);
    EXPECT_EQ(world().Find("/UI/List/Row 7/Text"), row7->Find("Text"));
    EXPECT_EQ(world().Find("/List/Row 7/Text"), nullptr) << "List is not a root";
    EXPECT_EQ(world().Find("Row 3/Text"), nullptr) << "inactive row";
    EXPECT_NE(world().FindIncludingInactive("Row 3/Text"), nullptr);
    EXPECT_EQ(world().Find("Row 7/Texts"), nullptr);
    // The rows are numbered 0 to 9, so "Row 10" does not exist, and "Row 1" must not pass for it.
    EXPECT_EQ(world().Find("Row 10/Text"), nullptr);
}

TEST_F(PathLookupTest, TagsFindActiveObjects) {
    GameObject& truck = *world().Find("Truck");
    // The tag is one of those listed in the fixture's project.json.
    truck.SetTag("Player");
    EXPECT_EQ(world().FindWithTag("Player"), &truck);
    truck.SetActive(false);
    EXPECT_EQ(world().FindWithTag("Player"), nullptr);
    EXPECT_TRUE(world().FindAllWithTag("Player").empty());
}

}  // namespace
}  // namespace lh::test
