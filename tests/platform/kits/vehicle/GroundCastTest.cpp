/*
 * Checks a downward ray cast against ground boxes of known shape. One test sweeps a large flat
 * box, one tilts a box and compares the reported normal with the tilt, and one stacks obstacles
 * over the ground that the cast has to pass through. Colliders are placed first and a frame is run
 * before casting.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "VehicleFixture.h"
#include "platform/kits/vehicle/GroundCast.h"

namespace lh::test {
namespace {

class GroundCastTest : public VehicleTest {
  protected:
    // CastGround takes a set of layers as bits, so the layer index is shifted into a one-bit mask.
    static constexpr std::uint32_t kRoad = 1u << kRoadLayer;
};

// Bullet alone misses the top of a road-sized box by up to 14 cm; the cast must be exact.
TEST_F(GroundCastTest, FindsTheTopOfALargeBoxExactly) {
    Ground({0, 0, 0}, {600, 1, 1200});
    Frames(1);
    // With z at 1.7 times x the samples reach about 425 m along z, still inside the box's half
    // length of 600, so no ray misses the edge.
    for (float x = -250; x <= 250; x += 37.3f) {
        for (const float height : {0.3f, 0.81f, 1.7f}) {
            const auto hit = CastGround(physics(), {x, height, x * 1.7f}, {0, -1, 0}, 2, kRoad);
            ASSERT_TRUE(hit.has_value());
            EXPECT_NEAR(hit->distance, height, 1e-4f);
            EXPECT_NEAR(hit->point.y, 0.0f, 1e-4f);
            EXPECT_NEAR(hit->normal.y, 1.0f, 1e-5f);
        }
    }
}

TEST_F(GroundCastTest, FindsATiltedBoxWithItsNormal) {
    GameObject& ramp = Ground({0, 0, 0}, {100, 1, 100});
    const glm::quat tilt = glm::angleAxis(glm::radians(10.0f), glm::vec3(1, 0, 0));
    ramp.transform().SetRotation(tilt);
    // The centre sits half a thickness below the origin along the tilted up direction, which puts
    // the top face through the origin. That is why a point on it has a zero dot product with up.
    ramp.transform().SetPosition(tilt * glm::vec3(0, -0.5f, 0));
    Frames(1);
    const auto hit = CastGround(physics(), {0, 1, 20}, {0, -1, 0}, 10, kRoad);
    ASSERT_TRUE(hit.has_value());
    const glm::vec3 up = tilt * glm::vec3(0, 1, 0);
    EXPECT_NEAR(glm::dot(hit->normal, up), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::dot(hit->point, up), 0.0f, 1e-4f) << "on the tilted top";
}

TEST_F(GroundCastTest, SeesOnlyStaticGroundOfTheMask) {
    Ground();
    GameObject& crate = world().CreateObject("Crate");
    crate.SetLayer(kRoadLayer);
    crate.transform().SetPosition({0, 0.5f, 0});
    crate.AddComponent<BoxCollider>();
    // Being kinematic does not make the crate static: a collider with a Rigidbody is still
    // expected to be ignored.
    crate.AddComponent<Rigidbody>().SetKinematic(true);
    GameObject& zone = world().CreateObject("Zone");
    zone.SetLayer(kRoadLayer);
    zone.transform().SetPosition({0, 1.5f, 0});
    zone.AddComponent<BoxCollider>().SetTrigger(true);
    Wall({0, 2.5f, 0}, {1, 1, 1});
    Frames(1);
    const auto hit = CastGround(physics(), {0, 4, 0}, {0, -1, 0}, 10, kRoad);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->gameObject(), world().Find("Ground")) << "past the wall, the "
                                                                       "zone and the crate";
    EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
    // The ray ends at y = 0.5, short of the ground but beyond the wall and the zone, so an ignored
    // collider counted as ground would show up here.
    EXPECT_FALSE(CastGround(physics(), {0, 4, 0}, {0, -1, 0}, 3.5f, kRoad).has_value());
}

}  // namespace
}  // namespace lh::test
