/*
 * Checks what collision reports say and when they are sent. Each test sets up objects, attaches
 * contact logs before time runs, simulates, and then reads the recorded collisions from one or
 * both sides. The two sides of a hit must agree, with velocity and normal turned round, and
 * lasting contact must not be reported again until the objects have parted.
 */
#include <glm/geometric.hpp>

#include "platform/physics/PhysicsFixture.h"

namespace lh::test {
namespace {

using CollisionTest = PhysicsTest;

TEST_F(CollisionTest, LandingIsReportedOnceToBothSidesWithTheImpactSpeed) {
    GameObject& floor = Floor();
    GameObject& crate = Box("Crate", {0, 5.5f, 0});
    ContactLog& floorLog = Listen(floor);
    ContactLog& crateLog = Listen(crate);
    // The fall takes about sqrt(2 * 5 / 9.81) = 1 s, so the crate then lies on the floor for some
    // 3 s without a second report.
    Simulate(4);

    ASSERT_EQ(crateLog.collisions.size(), 1u);
    ASSERT_EQ(floorLog.collisions.size(), 1u);
    const Collision& hit = crateLog.collisions[0];
    EXPECT_EQ(hit.gameObject, &floor);
    EXPECT_EQ(hit.collider, floor.GetComponent<BoxCollider>());
    // The floor has a collider but no Rigidbody, so this is null for static objects.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.thisCollider, crate.GetComponent<BoxCollider>());
    // A 5 m fall lands at sqrt(2 g h); the floor, seen from the crate, comes up at it.
    const float impact = std::sqrt(2.0f * 9.81f * 5.0f);
    // About 9.9 m/s. The margin allows for speed growing in whole physics steps rather than
    // smoothly.
    EXPECT_NEAR(hit.relativeSpeed, impact, 0.3f);
    EXPECT_GT(hit.relativeVelocity.y, 0.9f * impact);
    ASSERT_FALSE(hit.contacts.empty());
    for (const ContactPoint& contact : hit.contacts) {
        EXPECT_NEAR(contact.normal.y, 1.0f, 1e-3f);
        EXPECT_NEAR(contact.point.y, 0.0f, 0.05f);
    }

    // The floor's view of the same hit: equal speed, but velocity and normal point the other way.
    const Collision& felt = floorLog.collisions[0];
    EXPECT_EQ(felt.gameObject, &crate);
    EXPECT_EQ(felt.rigidbody, crate.GetComponent<Rigidbody>());
    EXPECT_EQ(felt.relativeSpeed, hit.relativeSpeed);
    EXPECT_LT(felt.relativeVelocity.y, -0.9f * impact);
    EXPECT_NEAR(felt.contacts[0].normal.y, -1.0f, 1e-3f);
}

TEST_F(CollisionTest, TouchingAgainAfterABounceIsANewCollision) {
    Floor();
    GameObject& ball = world().CreateObject("Ball");
    ball.transform().SetPosition({0, 2, 0});
    ball.AddComponent<SphereCollider>();
    Rigidbody& body = ball.AddComponent<Rigidbody>();
    ContactLog& log = Listen(ball);
    Simulate(2);
    ASSERT_EQ(log.collisions.size(), 1u);
    // VelocityChange ignores mass, so the ball leaves at 8 m/s and comes back at about the same
    // speed. The flight lasts 2 * 8 / 9.81 = 1.6 s and fits into the 3 s that follow.
    body.AddForce({0, 8, 0}, ForceMode::VelocityChange);
    Simulate(3);
    ASSERT_EQ(log.collisions.size(), 2u);
    EXPECT_NEAR(log.collisions[1].relativeSpeed, 8.0f, 0.4f);
}

TEST_F(CollisionTest, BodyMadeOfChildrenHearsWhichChildWasHit) {
    GameObject& floor = Floor();
    GameObject& cart = world().CreateObject("Cart");
    cart.transform().SetPosition({0, 3, 0});
    // The body sits on the cart, which has no collider of its own; its shape comes from the two
    // children. The wheel hangs lowest and lands first.
    cart.AddComponent<Rigidbody>();
    GameObject& wheel = world().CreateObject("Wheel", &cart);
    wheel.transform().SetLocalPosition({0, -1, 0});
    SphereCollider& tyre = wheel.AddComponent<SphereCollider>();
    GameObject& roof = world().CreateObject("Roof", &cart);
    roof.transform().SetLocalPosition({0, 1, 0});
    roof.AddComponent<BoxCollider>();
    ContactLog& cartLog = Listen(cart);
    ContactLog& wheelLog = Listen(wheel);
    ContactLog& floorLog = Listen(floor);
    // Kept short, since a cart balanced on one sphere could tip over later and add hits.
    Simulate(1.5);

    // Both the object with the body and the child that was hit are told. The floor sees the
    // child's collider together with the cart's Rigidbody.
    ASSERT_EQ(cartLog.collisions.size(), 1u);
    EXPECT_EQ(cartLog.collisions[0].thisCollider, &tyre);
    ASSERT_EQ(wheelLog.collisions.size(), 1u);
    ASSERT_EQ(floorLog.collisions.size(), 1u);
    EXPECT_EQ(floorLog.collisions[0].collider, &tyre);
    EXPECT_EQ(floorLog.collisions[0].rigidbody, cart.GetComponent<Rigidbody>());
}

TEST_F(CollisionTest, KinematicBodyRammingAResterReportsItsSpeed) {
    Floor();
    GameObject& crate = Box("Crate", {0, 0.5f, 0});
    ContactLog& crateLog = Listen(crate);
    GameObject& ram = Box("Ram", {-5, 0.6f, 0});
    ram.GetComponent<Rigidbody>()->SetKinematic(true);
    ContactLog& ramLog = Listen(ram);
    for (int i = 0; i < 60; ++i) {
        // No velocity is set anywhere: the ram's speed follows from its movement. 0.1 m a frame at
        // 5 m/s means a step of 0.02 s. At y = 0.6 the unit box stays 0.1 above the floor, so its
        // first hit is the crate.
        ram.transform().SetPosition({-5 + 0.1f * static_cast<float>(i), 0.6f, 0});
        Frames(1);
    }
    // The ram hit the crate at 5 m/s (and may catch up with it again as it slides to a halt);
    // the crate stood on the floor already (and may land again after the shove).
    ASSERT_GE(ramLog.collisions.size(), 1u);
    EXPECT_EQ(ramLog.collisions[0].gameObject, &crate);
    // Seen from the ram, the crate comes towards it along -x; the crate's own report below has the
    // opposite sign.
    EXPECT_NEAR(ramLog.collisions[0].relativeVelocity.x, -5.0f, 0.05f);
    ASSERT_GE(crateLog.collisions.size(), 2u);
    EXPECT_EQ(crateLog.collisions[0].gameObject->name(), "Floor");
    EXPECT_EQ(crateLog.collisions[1].gameObject, &ram);
    EXPECT_NEAR(crateLog.collisions[1].relativeVelocity.x, 5.0f, 0.05f);
}

TEST_F(CollisionTest, StaticAndKinematicGeometryNeverCollide) {
    GameObject& floor = Floor();
    ContactLog& floorLog = Listen(floor);
    // At 0.4 the unit box reaches 0.1 into the floor, so the shapes overlap and still nothing is
    // reported. The exact comparison at the end shows that the ram was not pushed out either.
    GameObject& ram = Box("Ram", {0, 0.4f, 0});
    ram.GetComponent<Rigidbody>()->SetKinematic(true);
    Frames(10);
    EXPECT_TRUE(floorLog.collisions.empty());
    EXPECT_EQ(ram.transform().position().y, 0.4f);
}

}  // namespace
}  // namespace lh::test
