/*
 * Tests the Spline component as the link between scene objects and the curve: children give the
 * control points, Rebuild() takes up changes to them, and the object's transform carries results
 * between spline and world space. Evaluate and Nearest work in the spline's own space,
 * EvaluateWorld in the world's.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "SplineFixture.h"
#include "platform/kits/spline/Spline.h"

namespace lh::test {
namespace {

TEST_F(SplineTest, ControlPointsAreTheChildrenInOrder) {
    Spline& spline = MakeSpline("Road", {{0, 0, 0}, {0, 0, 30}, {40, 0, 30}});
    EXPECT_EQ(spline.controlPointCount(), 3u);
    EXPECT_TRUE(Near(spline.Evaluate(0).position, {0, 0, 0}, 1e-5f));
    EXPECT_TRUE(Near(spline.Evaluate(spline.ControlPointT(1)).position, {0, 0, 30}, 1e-4f));
    EXPECT_TRUE(Near(spline.Evaluate(1).position, {40, 0, 30}, 1e-5f));

    // The last child goes to the front, so the order becomes (40, 0, 30), (0, 0, 0), (0, 0, 30)
    // and both ends change.
    spline.gameObject().GetChild(2)->SetSiblingIndex(0);
    spline.Rebuild();
    EXPECT_TRUE(Near(spline.Evaluate(0).position, {40, 0, 30}, 1e-5f));
    EXPECT_TRUE(Near(spline.Evaluate(1).position, {0, 0, 30}, 1e-5f));
}

TEST_F(SplineTest, LengthIsKeptUntilRebuild) {
    Spline& spline = MakeSpline("Road", {{0, 0, 0}, {0, 0, 10}});
    EXPECT_NEAR(spline.Length(), 10, 1e-5f);
    spline.gameObject().GetChild(1)->transform().SetLocalPosition({0, 0, 25});
    EXPECT_NEAR(spline.Length(), 10, 1e-5f);
    spline.Rebuild();
    EXPECT_NEAR(spline.Length(), 25, 1e-5f);

    world().CreateObject("P2", &spline.gameObject()).transform().SetLocalPosition({0, 0, 30});
    // Rebuild is reached through the registry here, which checks its binding as well; the new
    // child extends the straight line from 25 to 30.
    engine().registry().Find("Spline")->methods.at("Rebuild").call(spline, {});
    EXPECT_NEAR(spline.Length(), 30, 1e-4f);
}

TEST_F(SplineTest, WorldAndLocalMeetThroughTheTransform) {
    GameObject& map = world().CreateObject("Map");
    map.transform().SetLocalPosition({100, 5, -40});
    map.transform().SetLocalScale(glm::vec3(2));
    Spline& spline = MakeSpline("Road", {{0, 0, 0}, {0, 0, 10}, {10, 0, 20}}, &map);
    // Turning the spline after it was built needs no Rebuild(), as the control points are kept in
    // its own space.
    spline.transform().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));

    EXPECT_TRUE(Near(spline.EvaluateWorld(0).position, {100, 5, -40}, 1e-4f));
    // The map's scale of 2 must not show in the tangent, which stays at length 1.
    EXPECT_TRUE(Near(spline.EvaluateWorld(0).tangent, {1, 0, 0}, 1e-3f))
        << "the spline's +z turned onto the world's +x";
    const glm::vec3 end = spline.EvaluateWorld(1).position;
    EXPECT_TRUE(Near(end, spline.gameObject().GetChild(2)->transform().position(), 1e-4f));
    EXPECT_TRUE(Near(spline.LocalToWorld(spline.WorldToLocal(end)), end, 1e-4f));

    // A truck beside the road's middle, found in the spline's own space.
    const SplinePoint middle = spline.EvaluateWorld(0.5f);
    const glm::vec3 across = glm::normalize(glm::cross(middle.tangent, glm::vec3(0, 1, 0)));
    const SplineHit hit = spline.Nearest(spline.WorldToLocal(middle.position + 6.0f * across));
    // Scale leaves t at 0.5, since it is a share of the length.
    EXPECT_NEAR(hit.t, 0.5f, 1e-4f);
    EXPECT_NEAR(hit.distance, 3, 1e-3f) << "six metres in the world are three in the spline";
}

TEST_F(SplineTest, ComputeOrientationTurnsControlPointsAlongTheCurve) {
    Spline& spline = MakeSpline("Road", {{0, 0, 0}, {0, 0, 30}, {30, 0, 60}, {60, 0, 60}});
    spline.ComputeOrientation();
    for (std::size_t i = 0; i < spline.controlPointCount(); ++i) {
        const Transform& point = spline.gameObject().GetChild(i)->transform();
        const glm::vec3 tangent = spline.Evaluate(spline.ControlPointT(i)).tangent;
        // forward() is in world space and the tangent in the spline's; they can be compared
        // because the spline has no parent and no turn of its own.
        EXPECT_TRUE(Near(point.forward(), tangent, 1e-4f)) << i;
        EXPECT_GT(point.up().y, 0.99f) << i;
    }
}

}  // namespace
}  // namespace lh::test
