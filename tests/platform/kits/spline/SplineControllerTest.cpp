/*
 * Tests SplineController, which places its object on a Spline by a relative position from 0 to 1.
 * The fixture puts route and marker on different branches of a turned, raised map, so placement
 * has to go through world space to come out right. SetStartPosition places the marker at once,
 * while frames carry it on by its speed.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "SplineFixture.h"
#include "platform/kits/spline/SplineController.h"

namespace lh::test {
namespace {

// A route on a map that lies turned and raised, and a marker on another branch of the map.
class SplineControllerTest : public SplineTest {
  protected:
    SplineControllerTest() {
        GameObject& map = world().CreateObject("Map");
        map.transform().SetLocalPosition({0, 2, 0});
        map.transform().SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
        route = &MakeSpline("Route", {{0, 0, 0}, {0, 0, 20}, {20, 0, 40}, {40, 0, 40}}, &map);
        GameObject& pins = world().CreateObject("Pins", &map);
        // This offset must not show in the marker's placement: a controller that copied the
        // route's local position would land beside the road.
        pins.transform().SetLocalPosition({-7, 0, 3});
        marker = &world().CreateObject("Tractor", &pins).AddComponent<SplineController>();
        marker->spline = route;
    }

    Spline* route = nullptr;
    SplineController* marker = nullptr;
};

TEST_F(SplineControllerTest, PlacesItsObjectAtTheRelativePositionFacingTheTangent) {
    struct Case {
        float position;
        SplineAxis axis;
    };
    // 1.2 and -0.1 lie off the route and must end as 1 and 0, in the stored position too.
    const Case cases[] = {
        {0, SplineAxis::Forward},  {0.3f, SplineAxis::Forward}, {0.5f, SplineAxis::Backward},
        {1, SplineAxis::Backward}, {1.2f, SplineAxis::Forward}, {-0.1f, SplineAxis::Forward},
    };
    for (const Case& c : cases) {
        marker->axis = c.axis;
        marker->SetStartPosition(c.position);
        const float clamped = std::clamp(c.position, 0.0f, 1.0f);
        EXPECT_FLOAT_EQ(marker->position, clamped);
        const SplinePoint expected = route->EvaluateWorld(clamped);
        const Transform& placed = marker->transform();
        EXPECT_TRUE(Near(placed.position(), expected.position, 1e-4f)) << c.position;
        const glm::vec3 facing =
            c.axis == SplineAxis::Backward ? -expected.tangent : expected.tangent;
        EXPECT_TRUE(Near(placed.forward(), facing, 1e-4f)) << c.position;
        // The route is level and the map turns about the vertical alone, so the marker must stand
        // upright without roll.
        EXPECT_GT(placed.up().y, 0.99f) << c.position;
    }
}

TEST_F(SplineControllerTest, OrientationCanBeLeftAlone) {
    marker->orient = false;
    marker->SetStartPosition(0.6f);
    // Neither object has a turn of its own under the map, so the route's forward axis shows what
    // the marker's untouched one must be.
    EXPECT_TRUE(Near(marker->transform().forward(), route->transform().forward(), 1e-5f));
    // The explicit call turns the object even with orient off.
    marker->ComputeOrientation();
    EXPECT_TRUE(Near(marker->transform().forward(), route->EvaluateWorld(0.6f).tangent, 1e-4f));
}

TEST_F(SplineControllerTest, SpeedCarriesItAlongTheRoute) {
    const float length = route->Length();
    marker->speed = 0.25f * length;  // a quarter of the route per second
    Frames(60);
    EXPECT_NEAR(marker->position, 0.25f, 1e-3f);
    EXPECT_TRUE(Near(marker->transform().position(),
                     route->EvaluateWorld(marker->position).position, 1e-4f));

    // Four more seconds would reach 1.25, so without loop the position is held at 1.
    Frames(240);
    EXPECT_FLOAT_EQ(marker->position, 1) << "stops at the end";

    marker->loop = true;
    // From 1 another quarter makes 1.25, which wraps to 0.25.
    Frames(60);
    EXPECT_NEAR(marker->position, 0.25f, 2e-3f) << "goes on from the start";

    marker->speed = -marker->speed;
    // 1.5 seconds backwards take off 0.375: 0.25 - 0.375 = -0.125, which wraps to 0.875.
    Frames(90);
    EXPECT_NEAR(marker->position, 0.875f, 3e-3f) << "backwards over the start";
}

TEST_F(SplineControllerTest, StaysPutWhenItsSplineIsGone) {
    marker->SetStartPosition(0.5f);
    const glm::vec3 placed = marker->transform().position();
    // route dangles once its object is destroyed, so the rest of the test reads the marker alone,
    // whose spline reference turns false.
    world().Destroy(route->gameObject());
    Frames(2);
    EXPECT_FALSE(marker->spline);
    marker->SetStartPosition(0.1f);
    EXPECT_EQ(marker->transform().position(), placed);
}

TEST_F(SplineControllerTest, ContentBindsTheControllerToASpline) {
    // The spline path starts at the template's root, not at the Tractor that holds the controller.
    WriteTemplate("Navigation", R"({"name": "MenuNavigation", "children": [
        {"name": "Navs", "children": [{"name": "FromBerlinToParis",
            "components": [{"type": "Spline"}],
            "children": [{"name": "A", "position": [0, 0, 0]}, {"name": "B", "position": [0, 0, 50]}]}]},
        {"name": "Tractor", "components": [{"type": "SplineController",
            "spline": "Navs/FromBerlinToParis", "position": 0.4, "speed": 0, "loop": false,
            "orient": true, "axis": "Backward"}]}]})");
    GameObject* navigation = engine().Instantiate("Navigation");
    ASSERT_NE(navigation, nullptr);
    auto& tractor = *navigation->Find("Tractor")->GetComponent<SplineController>();
    EXPECT_EQ(tractor.spline.get(),
              navigation->Find("Navs/FromBerlinToParis")->GetComponent<Spline>());
    EXPECT_FLOAT_EQ(tractor.position, 0.4f);
    EXPECT_EQ(tractor.axis, SplineAxis::Backward);
    // Speed 0 keeps the position: 0.4 of a spline 50 long is z = 20, and Backward turns the +z
    // tangent to -z.
    Frames(1);
    EXPECT_TRUE(Near(tractor.transform().position(), {0, 0, 20}, 1e-4f));
    EXPECT_TRUE(Near(tractor.transform().forward(), {0, 0, -1}, 1e-4f));
}

}  // namespace
}  // namespace lh::test
