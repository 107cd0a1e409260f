/*
 * Drives a truck along a small straight network and checks how far the route counts as covered,
 * and how that reaches the dashboard text and bar. Most tests put the truck at a point and call
 * MeasureProgress directly; others let game time pass to check the timer that does it. The
 * remaining tests cover the saved progress: when it is taken up, how it is written, and how ending
 * the route clears it. Positions along z match the distance driven, so the expected figures can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <string>

#include "drive/navigation/NavigationFixture.h"
#include "platform/ui/Image.h"

namespace lh::test {
namespace {

class RouteProgressTest : public NavigationTest {
  protected:
    // A job of 250 km over the straight network, shown and past its first second, so that
    // the saved progress has been taken up and each measurement can be asked for.
    RouteNavigator& Drive() {
        TakeJob("Berlin", "Leipzig", 250);
        RouteNavigator& route = Load();
        route.SetNavigation(true, true);
        // ProgressText has no value until the first second is over, so tests that measure right
        // after Drive depend on this wait.
        Seconds(1.1);
        return route;
    }
    Image& Bar() {
        return *world().Find("UI/DashBoard")->Find("NavPercentage")->GetComponent<Image>();
    }
};

TEST_F(RouteProgressTest, LaysTheExitTheEntryAndTheTableSegmentsWithTheParkingSpot) {
    RouteNavigator& route = Drive();
    ASSERT_TRUE(route._navPath);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < route._navPath->childCount(); ++i)
        names.push_back(route._navPath->GetChild(i)->name());
    EXPECT_EQ(names, (std::vector<std::string>{"BerlinExit(Clone)", "LeipzigEnter(Clone)",
                                               "A9 Berlin Leipzig(Clone)", "Service-Loop(Clone)"}));
    // Copies keep their template placement under the turned-over root: back on the road.
    const glm::vec3 start = route._navPath->GetChild(0)->GetChild(1)->transform().position();
    EXPECT_LT(glm::distance(start, glm::vec3(0, 0, 100)), 1e-3f);
    // The exit gives 100 and the motorway 1000 of these 1200 units. Percentages are taken of this
    // total, which is why the steps further down divide by 12.
    EXPECT_FLOAT_EQ(route._navPercTotalLength, 1200.0f);

    GameObject* spot = world().Find("Areas/DeliverAreas/Leipzig/ParkSpot(Clone)");
    ASSERT_NE(spot, nullptr);
    EXPECT_LT(glm::distance(spot->transform().position(), glm::vec3(10, 0, 1205)), 1e-3f);
    EXPECT_NEAR(spot->transform().eulerAngles().y, 90.0f, 1e-3f);
}

struct Step {
    glm::vec3 truck;
    // Share of the whole route, not of the segment the truck is on.
    float percent;
    const char* kmLeft;
    const char* why;
};

TEST_F(RouteProgressTest, KilometresLeftFollowTheTruckAlongTheRoute) {
    RouteNavigator& route = Drive();
    // The steps build on each other and must stay in this order. At z = 50 the truck has covered
    // 50 / 1200, or 4.17 %, which leaves 239.58 of 250 km, shown cut to 239. At 600 the motorway
    // has not been started, so only the exit's 100 count; the step at 150 starts it, and therefore
    // 610 counts in full afterwards. Back at 50 the exit and motorway keep 1100 together.
    const Step steps[] = {
        {{0, 0, -500}, 0.0f, "250 KM", "far from every segment: nothing counted"},
        {{0, 0, 50}, 50.0f / 12.0f, "239 KM", "halfway along the exit"},
        {{0, 0, 600}, 100.0f / 12.0f, "229 KM", "the exit done; the motorway's start is 500 m off"},
        {{0, 0, 150}, 150.0f / 12.0f, "218 KM", "the motorway's start within reach"},
        {{0, 0, 610}, 610.0f / 12.0f, "122 KM", "a started segment is measured from anywhere"},
        {{0, 0, 1150}, 1150.0f / 12.0f, "10 KM", "the entry measured from its end"},
        {{0, 0, 50}, 1100.0f / 12.0f, "20 KM", "covered segments keep their full length"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        PutTruck(step.truck);
        route.MeasureProgress();
        EXPECT_NEAR(route._navYuzde, step.percent, 1e-3f);
        EXPECT_EQ(KmLeftText(), step.kmLeft);
        EXPECT_NEAR(Bar().fillAmount, step.percent / 100.0f, 1e-5f);
    }
    // Without this check the loop below would pass on an empty list.
    EXPECT_FALSE(route.navperc.empty());
    for (const NavPercentage& record : route.navperc) {
        EXPECT_EQ(record.Name.find('-'), std::string::npos) << "dashed segments are never recorded";
    }
}

TEST_F(RouteProgressTest, TheDashboardIsUpdatedEveryThreeSeconds) {
    TakeJob("Berlin", "Leipzig", 250);
    RouteNavigator& route = Load();
    PutTruck({0, 0, 50});
    route.SetNavigation(true, true);
    Seconds(0.9);
    EXPECT_FALSE(Bar().gameObject().activeSelf());
    // Now at 1.1 seconds: the bar appears empty after the first second, and the first measurement
    // follows three seconds later, between 3.9 and 4.1.
    Seconds(0.2);
    EXPECT_TRUE(Bar().gameObject().activeSelf());
    EXPECT_FLOAT_EQ(Bar().fillAmount, 0.0f);
    Seconds(2.8);
    EXPECT_EQ(KmLeftText(), "");
    Seconds(0.2);
    EXPECT_EQ(KmLeftText(), "239 KM");
    PutTruck({0, 0, 150});
    // The truck has already moved, but the text must hold its old value until the next measurement
    // falls due.
    Seconds(2.8);
    EXPECT_EQ(KmLeftText(), "239 KM");
    Seconds(0.2);
    EXPECT_EQ(KmLeftText(), "218 KM");
}

TEST_F(RouteProgressTest, AHiddenRouteIsMeasuredOnlyOnceItIsShown) {
    TakeJob("Berlin", "Leipzig", 250);
    RouteNavigator& route = Load();
    PutTruck({0, 0, 50});
    route.SetNavigation(true, false);
    Seconds(5);
    EXPECT_FALSE(route._navPath->activeSelf());
    EXPECT_EQ(KmLeftText(), "");
    // The first argument lays a route and the second shows it. With false and true the hidden
    // route is shown as it is, and the wait of one plus three seconds starts from here.
    route.SetNavigation(false, true);
    EXPECT_TRUE(route._navPath->activeSelf());
    Seconds(4.1);
    EXPECT_EQ(KmLeftText(), "239 KM");
}

struct Restart {
    const char* saved;
    const char* kmLeft;
    const char* why;
};

class RestartTest : public NavigationTest, public ::testing::WithParamInterface<Restart> {};

TEST_P(RestartTest, TheSavedProgressCarriesOverToTheNextRun) {
    // Stored before loading, as progress left behind by an earlier run would be.
    Prefs::SetNavPercentage(GetParam().saved);
    TakeJob("Berlin", "Leipzig", 250);
    RouteNavigator& route = Load();
    route.SetNavigation(true, true);
    Seconds(0.5);
    // No value differs from an empty text: it tells the caller that there is nothing to write yet,
    // where an empty text would wipe what was saved.
    EXPECT_EQ(route.ProgressText(), std::nullopt) << "saving now must keep the saved progress";
    Seconds(0.6);
    ASSERT_TRUE(route.ProgressText().has_value());
    // Far from every segment the position adds nothing, so the kilometres shown come from the
    // saved records alone.
    PutTruck({0, 0, -500});
    route.MeasureProgress();
    EXPECT_EQ(KmLeftText(), GetParam().kmLeft) << GetParam().why;
}

// Exit and motorway together are 1100 of 1200, leaving 20.8 of 250 km, shown as 20. With the
// exit's entry dropped, 1000 of 1200 leave 41.7. With the motorway unfinished only the exit's 100
// count, which leaves 229.2.
INSTANTIATE_TEST_SUITE_P(
    SavedStrings, RestartTest,
    ::testing::Values(Restart{"BerlinExit(Clone):True:100|A9 Berlin Leipzig(Clone):True:1000|",
                              "20 KM", "completed segments count at their saved length"},
                      Restart{"BerlinExit(Clone):True:100|A9 Berlin Leipzig(Clone):True:1000",
                              "20 KM", "without the closing bar nothing is lost"},
                      Restart{"BerlinExit(Clone):True:100|A9 Berlin Leipzig(Clone):True:1000,0|",
                              "20 KM", "a decimal comma reads back"},
                      Restart{"BerlinExit(Clone):True:abc|A9 Berlin Leipzig(Clone):True:1000|",
                              "20 KM", "an unreadable length is the segment's own"},
                      Restart{"BerlinExit(Clone):True|A9 Berlin Leipzig(Clone):True:1000|", "41 KM",
                              "a short entry is dropped and its segment measured again"},
                      Restart{"BerlinExit(Clone):True:100|A9 Berlin Leipzig(Clone):False:1000|",
                              "229 KM", "an unfinished segment is measured where the truck is"},
                      Restart{"garbage", "250 KM", "nothing usable: a fresh start"}));

TEST_F(RouteProgressTest, SavingWritesWhatWasMeasured) {
    RouteNavigator& route = Drive();
    PutTruck({0, 0, 50});
    route.MeasureProgress();
    PutTruck({0, 0, 150});
    route.MeasureProgress();
    // The length is that of the whole segment even when the flag is False: the truck is only 50
    // into the motorway, yet 1000 is written.
    EXPECT_EQ(route.ProgressText(),
              "BerlinExit(Clone):True:100|A9 Berlin Leipzig(Clone):False:1000|");
}

TEST_F(RouteProgressTest, EndingTheRouteClearsItEverywhere) {
    RouteNavigator& route = Drive();
    PutTruck({0, 0, 50});
    Seconds(3.1);
    ASSERT_EQ(KmLeftText(), "239 KM");
    // Something must be stored beforehand, or the check for an empty text below would prove
    // nothing.
    Prefs::SetNavPercentage("x:True:1|");
    route.EndRoute();
    Seconds(0.1);
    EXPECT_EQ(world().Find("NavigationPath"), nullptr);
    EXPECT_FALSE(route._navPath);
    EXPECT_TRUE(route.navperc.empty());
    EXPECT_EQ(route._navYuzde, 0.0f);
    EXPECT_EQ(KmLeftText(), "");
    EXPECT_FALSE(Bar().gameObject().activeSelf());
    EXPECT_EQ(Prefs::NavPercentage(), "");
    // An empty text with a value, unlike the missing value before the first second, so that saving
    // now does clear the old progress.
    EXPECT_EQ(route.ProgressText(), "");
    // A position that would give a different figure if the timer were still running.
    PutTruck({0, 0, 610});
    Seconds(3.1);
    EXPECT_EQ(KmLeftText(), "") << "measuring has stopped";
}

}  // namespace
}  // namespace lh::test
