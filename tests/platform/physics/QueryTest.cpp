/*
 * Checks what rays and sphere overlaps report: which collider, how far, on which layers, and
 * whether triggers count. The fixture lines up three static unit boxes, and each test queries the
 * physics world directly, often before any frame has run, so newly made colliders must be found at
 * once. Objects moved afterwards are queried only after a frame or a SyncTransforms call. Other
 * tests add bodies with several colliders, a falling crate and triangle meshes.
 */
#include <glm/geometric.hpp>

#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsFixture.h"

namespace lh::test {
namespace {

constexpr int kRoad = 8;

// Boxes along +x: a trigger gate at 2, a default-layer crate at 5, a road-layer crate at 10.
class QueryTest : public PhysicsTest {
  protected:
    QueryTest() {
        // The order of creation matters: the overlap tests expect results in this order.
        gate_ = &Static("Gate", {2, 0, 0}, 0);
        gate_->GetComponent<BoxCollider>()->SetTrigger(true);
        near_ = &Static("Near", {5, 0, 0}, 0);
        far_ = &Static("Far", {10, 0, 0}, kRoad);
    }

    GameObject& Static(const std::string& name, glm::vec3 position, int layer) {
        GameObject& object = world().CreateObject(name);
        object.transform().SetPosition(position);
        object.SetLayer(layer);
        object.AddComponent<BoxCollider>();
        return object;
    }
    static std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> names;
        for (const Collider* collider : colliders)
            names.push_back(collider->gameObject().name());
        return names;
    }

    GameObject* gate_ = nullptr;
    GameObject* near_ = nullptr;
    GameObject* far_ = nullptr;
};

struct RayCase {
    const char* name;
    float maxDistance;
    std::uint32_t mask;
    QueryTriggers triggers;
    // Distances are to the near face, half a metre before the box's center: 4.5 for the crate at
    // 5.
    const char* hit;  // nullptr for a miss
    float distance;
};

class RaycastTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(RaycastTest, FindsTheNearestColliderTheQueryAccepts) {
    const RayCase& c = GetParam();
    // The direction is two units long on purpose of the check: distances must still come out in
    // metres, 4.5 and not 2.25, and a limit of 4 must not reach the crate at 4.5.
    const auto hit = physics().Raycast({0, 0, 0}, {2, 0, 0}, c.maxDistance, c.mask, c.triggers);
    if (!c.hit) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.0f, 1e-4f);
}

// The default-layer crate stands in front of the road-layer one, so a mask has to let the ray pass
// through it and not just drop the first hit. An infinite length must work like a finite one.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(
        RayCase{"Nearest", 100, kAllLayers, QueryTriggers::Ignore, "Near", 4.5f},
        RayCase{"TriggerAsked", 100, kAllLayers, QueryTriggers::Collide, "Gate", 1.5f},
        RayCase{"MaskSkipsNearest", 100, 1u << kRoad, QueryTriggers::Ignore, "Far", 9.5f},
        RayCase{"TooShort", 4, kAllLayers, QueryTriggers::Ignore, nullptr, 0},
        RayCase{"NothingOnTheMask", 100, 1u << 3, QueryTriggers::Collide, nullptr, 0},
        RayCase{"Unlimited", std::numeric_limits<float>::infinity(), 1u << kRoad,
                QueryTriggers::Ignore, "Far", 9.5f}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(QueryTest, RayStartingInsideAColliderLooksPastIt) {
    // As a wheel's ray does, cast from inside its chassis.
    const auto hit = physics().Raycast({5, 0, 0}, {1, 0, 0}, 100);
    // The ray starts at the center of Near, which must be left out although it is the closest
    // collider.
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), "Far");
}

TEST_F(QueryTest, StaticMovedByAScriptIsWhereItWentFromTheNextFrame) {
    far_->transform().SetPosition({20, 0, 0});
    Frames(1);
    const auto hit = physics().Raycast({0, 0, 0}, {1, 0, 0}, 100, 1u << kRoad);
    ASSERT_TRUE(hit.has_value());
    // The box's center is now at 20, so its face is at 19.5; the old place would give 9.5.
    EXPECT_NEAR(hit->distance, 19.5f, 1e-3f);
}

TEST_F(QueryTest, RaySeesWhichColliderOfABodyItHit) {
    GameObject& truck = world().CreateObject("Truck");
    truck.transform().SetPosition({0, 10, 0});
    truck.AddComponent<Rigidbody>().SetUseGravity(false);
    for (const float x : {-2.0f, 2.0f}) {
        GameObject& part = world().CreateObject(x < 0 ? "Tractor" : "Box", &truck);
        part.transform().SetLocalPosition({x, 0, 0});
        part.AddComponent<BoxCollider>();
    }
    const auto hit = physics().Raycast({2, 20, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->gameObject().name(), "Box");
    // The body sits on the parent and the colliders on its children, so a hit must name the
    // child's collider and still lead to the parent's body.
    EXPECT_EQ(hit->collider->attachedRigidbody(), truck.GetComponent<Rigidbody>());
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.y, 1.0f, 1e-4f);
}

TEST_F(QueryTest, RayFollowsBodiesAsTheyMove) {
    GameObject& crate = Box("Crate", {0, 20, 3});
    Simulate(1);
    const float y = crate.transform().position().y;
    const auto hit = physics().Raycast({0, 40, 3}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    // Compared with the crate's own height after the fall, not a fixed number, so the test holds
    // for any gravity that leaves the crate in the ray's path.
    EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-3f);
}

TEST_F(QueryTest, RayHitsAStaticTriangleMesh) {
    // A ramp rising 1 m over 4 m along +z, 4 m wide.
    GameObject& ramp = world().CreateObject("Ramp");
    ramp.transform().SetPosition({0, 0, 20});
    MeshCollider& mesh = ramp.AddComponent<MeshCollider>();
    ASSERT_TRUE(
        mesh.SetMesh({{-2, 0, 0}, {2, 0, 0}, {2, 1, 4}, {-2, 1, 4}}, {0, 2, 1, 0, 3, 2}).ok());
    // z = 22 is 2 m along the 4 m ramp, so the height is 2 / 4 = 0.5. The point is also on the
    // edge shared by the two triangles.
    const auto hit = physics().Raycast({0, 5, 22}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, &mesh);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-4f);
    // At right angles to the slope (0, 1, 4), since 4 * 1 - 1 * 4 = 0. A dot product near 1 checks
    // the side the normal faces as well as its tilt.
    const glm::vec3 up = glm::normalize(glm::vec3(0, 4, -1));
    EXPECT_NEAR(glm::dot(hit->normal, up), 1.0f, 1e-4f);
}

TEST_F(QueryTest, MeshRejectsIndicesThatNameNoVertex) {
    GameObject& ramp = world().CreateObject("Ramp");
    MeshCollider& mesh = ramp.AddComponent<MeshCollider>();
    // Three vertices allow indices 0 to 2, so the 3 at position 2 is refused. The second call
    // fails for another reason: two indices do not make a triangle. Neither may leave vertices
    // behind.
    const Status status = mesh.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3});
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.message(), "mesh index 3 (at 2) is past the 3 vertices");
    EXPECT_FALSE(mesh.SetMesh({{0, 0, 0}}, {0, 0}).ok());
    EXPECT_TRUE(mesh.vertices().empty());
}

TEST_F(QueryTest, OverlapSphereListsTouchingCollidersInTheOrderTheyCame) {
    // The sphere covers x from 2.3 to 4.7, reaching the gate, which ends at 2.5, and Near, which
    // begins at 4.5. The gate is left out unless triggers are asked for.
    EXPECT_EQ(Names(physics().OverlapSphere({3.5f, 0, 0}, 1.2f)), std::vector<std::string>{"Near"});
    EXPECT_EQ(
        Names(physics().OverlapSphere({3.5f, 0, 0}, 1.2f, kAllLayers, QueryTriggers::Collide)),
        (std::vector<std::string>{"Gate", "Near"}));
    EXPECT_EQ(Names(physics().OverlapSphere({7, 0, 0}, 3)),
              (std::vector<std::string>{"Near", "Far"}));
    EXPECT_EQ(Names(physics().OverlapSphere({7, 0, 0}, 3, 1u << kRoad)),
              std::vector<std::string>{"Far"});
    // From 6 to 8 lies in the gap between Near, ending at 5.5, and Far, beginning at 9.5.
    EXPECT_TRUE(physics().OverlapSphere({7, 0, 0}, 1).empty());
}

TEST_F(QueryTest, OverlapSphereFindsEachColliderOfABody) {
    GameObject& truck = world().CreateObject("Truck");
    truck.transform().SetPosition({0, 10, 0});
    truck.AddComponent<Rigidbody>().SetKinematic(true);
    truck.AddComponent<BoxCollider>();
    GameObject& trailer = world().CreateObject("Trailer", &truck);
    trailer.transform().SetLocalPosition({0, 0, -1.5f});
    trailer.AddComponent<BoxCollider>();
    // The sphere spans z -1.25 to -0.25, touching the truck's box down to -0.5 and the trailer's
    // from -1. Both belong to one body, yet each must be listed.
    EXPECT_EQ(Names(physics().OverlapSphere({0, 10, -0.75f}, 0.5f)),
              (std::vector<std::string>{"Truck", "Trailer"}));
    EXPECT_EQ(Names(physics().OverlapSphere({0, 10, -1.8f}, 0.2f)),
              std::vector<std::string>{"Trailer"});
}

TEST_F(QueryTest, QueriesSeeStaticsMovedThisFrameOnlyAfterSyncing) {
    far_->transform().SetPosition({20, 0, 0});
    // Takes the place of a frame: the moved transform reaches the physics world now, so the ray
    // finds the box at its new position.
    physics().SyncTransforms();
    const auto hit = physics().Raycast({0, 0, 0}, {1, 0, 0}, 100, 1u << kRoad);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->distance, 19.5f, 1e-3f);
}

}  // namespace
}  // namespace lh::test
