/*
 * Runs rigid bodies through whole frames and compares where they end up with values worked out by
 * hand. Most tests put a box in the world, often over a floor, change one property of its body,
 * advance by frames or by seconds, and read back the transform and the velocities. Parameterised
 * suites repeat one scene for several force modes, step lengths or collider shapes. The expected
 * heights are those of an object's centre above a floor whose top is at y = 0.
 */
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsFixture.h"

namespace lh::test {
namespace {

using RigidbodyTest = PhysicsTest;

// The crate starts tilted about all three axes, so it has to tumble onto a face before it can
// settle. Its centre then lies half of its 1 m side above the floor.
TEST_F(RigidbodyTest, DroppedBoxComesToRestOnTheFloorAndFallsAsleep) {
    Floor();
    GameObject& box = Box("Crate", {0, 3, 0});
    box.transform().SetEulerAngles({10, 30, 5});
    Simulate(6);

    const Rigidbody& body = *box.GetComponent<Rigidbody>();
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.01f);
    EXPECT_LT(glm::length(body.velocity()), 1e-3f);
    EXPECT_TRUE(body.IsSleeping());
    // Resting flat: its up axis is one of the box's axes pointing straight up or down.
    const glm::mat3 axes = glm::mat3_cast(box.transform().rotation());
    // The columns of the matrix are the box's own axes in world space. The largest vertical part
    // is taken, without its sign, because the crate may come to rest on any of its six faces.
    const float upright = std::max({std::abs(axes[0].y), std::abs(axes[1].y), std::abs(axes[2].y)});
    EXPECT_NEAR(upright, 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, SetVelocityCarriesTheBodyAlong) {
    GameObject& box = Box("Puck", {0, 0, 0});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetAngularDrag(0);
    body.SetVelocity({3, 0, -1});
    Simulate(2);
    // With gravity off and nothing in the way, 2 s at 3 and -1 m/s gives 6 and -2 m.
    EXPECT_NEAR(box.transform().position().x, 6.0f, 1e-3f);
    EXPECT_NEAR(box.transform().position().z, -2.0f, 1e-3f);
    EXPECT_NEAR(body.velocity().x, 3.0f, 1e-4f);
}

// The speed expected from one push in a given mode. No test code sets the mass, so the numbers
// depend on the fixture's Box giving this body 2 kg.
struct ForceCase {
    const char* name;
    ForceMode mode;
    float expectedSpeed;  // after one 0.02 s step of 10 units along x on a 2 kg body
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceModeTest, ChangesVelocityAsTheModeSays) {
    GameObject& box = Box("Sled", {0, 0, 0}, {1, 1, 2});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    Frames(1);
    body.AddForce({10, 0, 0}, GetParam().mode);
    Frames(1);
    EXPECT_NEAR(body.velocity().x, GetParam().expectedSpeed, 1e-4f);
    // The push goes through the centre of mass, so it must not turn the box, although its sides
    // are unequal.
    EXPECT_NEAR(glm::length(body.angularVelocity()), 0.0f, 1e-6f);
    // Forces last one step only; velocity changes stay.
    Frames(1);
    // A force that was applied again would make the Force case read 0.2 here.
    EXPECT_NEAR(body.velocity().x, GetParam().expectedSpeed, 1e-4f);
}

// Force gives 10 / 2 * 0.02 = 0.1 and Acceleration leaves out the mass, 10 * 0.02 = 0.2. Impulse
// leaves out the time, 10 / 2 = 5, and VelocityChange leaves out both.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, 0.1f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, 0.2f},
                                           ForceCase{"Impulse", ForceMode::Impulse, 5.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange,
                                                     10.0f}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(RigidbodyTest, ForceOffTheCentreAlsoSpinsTheBody) {
    GameObject& box = Box("Plank", {0, 0, 0}, {4, 0.2f, 1});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    Frames(1);
    // Pushing the right end forward turns the plank about -y (x cross z).
    body.AddForceAtPosition({0, 0, 10}, {2, 0, 0}, ForceMode::Impulse);
    // No frame runs between the push and these checks, so an impulse has to change both velocities
    // within the call. The torque is (2, 0, 0) x (0, 0, 10) = (0, -20, 0), which is why only y may
    // turn.
    EXPECT_NEAR(body.velocity().z, 10.0f / body.mass(), 1e-4f);
    EXPECT_LT(body.angularVelocity().y, -0.1f);
    EXPECT_NEAR(body.angularVelocity().x, 0.0f, 1e-5f);
}

// A long rod resists turning about y far more than about its length, so the result only fits if
// the inertia is left out of the sum. Ten steps of 0.02 s at 2 rad/s² give 0.4 rad/s.
TEST_F(RigidbodyTest, TorqueAccelerationIgnoresTheShape) {
    GameObject& box = Box("Rod", {0, 0, 0}, {6, 0.3f, 0.3f});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetAngularDrag(0);
    Frames(1);
    for (int i = 0; i < 10; ++i) {
        // The torque is added again before each frame because it lasts for one step only.
        body.AddTorque({0, 2, 0}, ForceMode::Acceleration);
        Frames(1);
    }
    EXPECT_NEAR(body.angularVelocity().y, 2.0f * 10 * static_cast<float>(step()), 1e-3f);
}

TEST_F(RigidbodyTest, FrozenRotationKeepsTheBodyFromSpinning) {
    GameObject& box = Box("Pallet", {0, 0, 0}, {4, 0.2f, 1});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    Frames(1);
    body.AddForceAtPosition({0, 0, 10}, {2, 0, 0}, ForceMode::Impulse);
    Frames(10);
    // This is the same off-centre push that spins the plank above. Frozen rotation must leave
    // exactly zero spin, while the push still moves the body along z.
    EXPECT_EQ(glm::length(body.angularVelocity()), 0.0f);
    EXPECT_GT(box.transform().position().z, 0.1f);
}

// One step length, in seconds, at which the same slowing down is measured.
struct DragCase {
    const char* name;
    double step;
};

class DragTest : public PhysicsTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(DragTest, SlowsBodiesAlikeWhateverTheStep) {
    SetStep(GetParam().step);
    GameObject& box = Box("Drifter", {0, 0, 0});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetDrag(0.5f);
    body.SetVelocity({10, 0, 0});
    Simulate(2);
    // Drag has to act as exponential decay: 0.5 per second over 2 s leaves 10 * e^-1, about 3.679.
    // Taking off a plain 1% in each 0.02 s step would leave about 3.660, outside the tolerance,
    // and the result would change with the step.
    EXPECT_NEAR(body.velocity().x, 10.0f * std::exp(-1.0f), 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Steps, DragTest,
                         ::testing::Values(DragCase{"Coarse", 0.02}, DragCase{"Fine", 0.0004}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(RigidbodyTest, SleepingBodyWakesWhenPushed) {
    Floor();
    GameObject& box = Box("Crate", {0, 0.5f, 0});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    Frames(1);
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
    // Gravity and the contact with the floor must not wake the body by themselves.
    Frames(30);
    EXPECT_TRUE(body.IsSleeping());
    body.AddForce({0, 50, 0}, ForceMode::Impulse);
    // The push wakes the body within the call, before another frame runs.
    EXPECT_FALSE(body.IsSleeping());
    Frames(5);
    EXPECT_GT(box.transform().position().y, 1.0f);
    // Waking a body that is already awake leaves it awake.
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesOthers) {
    Floor();
    GameObject& plough = Box("Plough", {-3, 1, 0}, {1, 2, 4});
    Rigidbody& ploughBody = *plough.GetComponent<Rigidbody>();
    ploughBody.SetKinematic(true);
    GameObject& crate = Box("Crate", {0, 0.5f, 0});
    for (int i = 0; i < 150; ++i) {
        // The kinematic body is moved only through its transform, 4 cm before each frame. The last
        // position is -3 + 0.04 * 149 = 2.96.
        plough.transform().SetPosition({-3 + 0.04f * static_cast<float>(i), 1, 0});
        Frames(1);
    }
    EXPECT_NEAR(plough.transform().position().x, 2.96f, 1e-4f);
    EXPECT_NEAR(plough.transform().position().y, 1.0f, 1e-6f);
    // The body's velocity comes from how far its transform moved in a step: 0.04 m in 0.02 s is 2
    // m/s. The height check above also shows that gravity does not pull it down.
    EXPECT_NEAR(ploughBody.velocity().x, 0.04f / static_cast<float>(step()), 1e-2f);
    // The crate was shoved ahead of the plough's front face.
    EXPECT_GT(crate.transform().position().x, 3.4f);
}

TEST_F(RigidbodyTest, MovingTheTransformByHandTeleportsADynamicBody) {
    Floor();
    GameObject& box = Box("Crate", {0, 0.5f, 0});
    Simulate(1);
    box.transform().SetPosition({5, 3, 0});
    Frames(1);
    EXPECT_NEAR(box.transform().position().x, 5.0f, 1e-4f);
    // The crate had been resting on the floor. Already being below 3 m after one frame shows that
    // it falls from its new place instead of hanging there.
    EXPECT_LT(box.transform().position().y, 3.0f);
    Simulate(3);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.01f);
}

TEST_F(RigidbodyTest, CollidersOfChildrenMakeOneBody) {
    Floor();
    // A dumbbell: two balls on a massless bar, far from the object's origin.
    GameObject& dumbbell = world().CreateObject("Dumbbell");
    // The balls sit at x = 1 and x = 3 from the object, so the centre of mass must come out at 2.
    // Left at the object's origin, it would lie outside the balls' support and the bar would tip.
    // The body is added first, so colliders created later on children have to join it.
    dumbbell.transform().SetPosition({0, 2, 0});
    Rigidbody& body = dumbbell.AddComponent<Rigidbody>();
    body.SetMass(10);
    for (const float x : {-1.0f, 1.0f}) {
        GameObject& ball = world().CreateObject("Ball", &dumbbell);
        ball.transform().SetLocalPosition({x + 2.0f, 0, 0});
        ball.AddComponent<SphereCollider>().SetRadius(0.25f);
    }
    Simulate(4);
    EXPECT_NEAR(body.centerOfMass().x, 2.0f, 1e-4f);
    EXPECT_NEAR(dumbbell.transform().position().y, 0.25f, 0.01f);
    // Both balls rest on the floor: the bar stays level.
    EXPECT_NEAR(dumbbell.transform().up().y, 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, CollidersJoiningAndLeavingReshapeTheBody) {
    GameObject& floor = Floor();
    GameObject& crate = Box("Crate", {0, 0.5f, 0});
    Simulate(1);
    // A wide skid bolted on underneath, reaching 0.2 m below the box, lifts the crate.
    GameObject& skid = world().CreateObject("Skid", &crate);
    skid.transform().SetLocalPosition({0, -0.6f, 0});
    BoxCollider& skidBox = skid.AddComponent<BoxCollider>();
    skidBox.SetSize({2, 0.2f, 2});
    // The crate is lifted first, because at its old height the skid would start inside the floor,
    // from y = -0.2 to 0. The skid's underside lies 0.6 + 0.1 m below the crate's centre, so it
    // comes to rest at 0.7.
    crate.transform().SetPosition({0, 1.2f, 0});
    Simulate(2);
    EXPECT_NEAR(crate.transform().position().y, 0.7f, 0.01f);
    // Without it the crate drops back onto its own box.
    skidBox.SetEnabled(false);
    Simulate(2);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.01f);
    // Without the floor it falls away.
    floor.GetComponent<BoxCollider>()->SetEnabled(false);
    // One second of free fall is nearly 5 m, well past the limit below.
    Simulate(1);
    EXPECT_LT(crate.transform().position().y, -1.0f);
}

// Adds one kind of collider, 1 m high before scaling, to the object it is given.
struct ScaleCase {
    const char* name;
    void (*shape)(GameObject& object);
};

class ScaledColliderTest : public PhysicsTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaledColliderTest, RestsAtItsScaledSize) {
    Floor();
    GameObject& parent = world().CreateObject("Stand");
    parent.transform().SetLocalScale(glm::vec3(2));
    GameObject& object = world().CreateObject("Scaled", &parent);
    object.transform().SetLocalScale({1, 1.5f, 1});
    // This is a world position, so the parent's scale does not multiply the 4 m.
    object.transform().SetPosition({0, 4, 0});
    GetParam().shape(object);
    // Keeping the shape upright makes the resting height equal to half its scaled height.
    object.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
    Simulate(3);
    // Half of a 1 m shape, times 2 from the parent and 1.5 from itself: 1.5 m.
    EXPECT_NEAR(object.transform().position().y, 1.5f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ScaledColliderTest,
    ::testing::Values(ScaleCase{"Box", [](GameObject& o) { o.AddComponent<BoxCollider>(); }},
                      ScaleCase{"Capsule",
                                [](GameObject& o) {
                                    CapsuleCollider& capsule = o.AddComponent<CapsuleCollider>();
                                    capsule.SetHeight(1);
                                    capsule.SetRadius(0.25f);
                                }}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(RigidbodyTest, GivenCentreOfMassMakesATopHeavyBodyTip) {
    Floor();
    GameObject& post = Box("Post", {0, 1, 0}, {0.4f, 2, 0.4f});
    Rigidbody& body = *post.GetComponent<Rigidbody>();
    // The post reaches only 0.2 m from its axis, so a centre of mass at x = 0.3 lies 0.1 m beyond
    // its edge. Setting one also turns the automatic centre off, which is checked below.
    body.SetCenterOfMass({0.3f, 0.9f, 0});
    Simulate(4);
    EXPECT_FALSE(body.automaticCenterOfMass());
    EXPECT_NEAR(body.centerOfMass().x, 0.3f, 1e-6f);
    // Its weight acts outside its footprint: it has fallen over towards +x.
    EXPECT_LT(post.transform().up().y, 0.5f);
    EXPECT_GT(post.transform().position().x, 0.2f);
}

TEST_F(RigidbodyTest, CapsuleStandsOnItsEnd) {
    Floor();
    GameObject& pillar = world().CreateObject("Pillar");
    pillar.transform().SetPosition({0, 1.5f, 0});
    CapsuleCollider& capsule = pillar.AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.5f);
    capsule.SetHeight(3);
    pillar.AddComponent<Rigidbody>().SetConstraints(RigidbodyConstraints::FreezeRotation);
    Simulate(3);
    // The height counts the round ends, so the centre rests at 3 / 2. If the two 0.5 m caps came
    // on top of it, the pillar would stand at 2.0.
    EXPECT_NEAR(pillar.transform().position().y, 1.5f, 0.01f);
}

TEST_F(RigidbodyTest, ZeroStepFreezesEverything) {
    Floor();
    GameObject& box = Box("Crate", {0, 3, 0});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    Listen(box);
    // Half a second into the fall the crate is still well above the floor, so it is moving and has
    // touched nothing yet.
    Simulate(0.5);
    const glm::vec3 position = box.transform().position();
    const glm::vec3 velocity = body.velocity();
    SetStep(0);
    // These frames add up to 2 s, more than enough for the crate to land if any time passed in the
    // simulation. The position and velocity must therefore match exactly.
    for (int i = 0; i < 120; ++i)
        engine().RunFrame(1.0 / 60.0);
    EXPECT_EQ(box.transform().position(), position);
    EXPECT_EQ(body.velocity(), velocity);
    EXPECT_TRUE(lines_.empty());
    SetStep(0.02);
    Simulate(3);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.01f);
    // The landing is heard now, which shows that the listener worked and that the silence before
    // came from the zero step.
    EXPECT_FALSE(lines_.empty());
}

TEST_F(RigidbodyTest, DeactivatedBodyLeavesAndComesBackAtRest) {
    Floor();
    GameObject& box = Box("Crate", {0, 5, 0});
    Simulate(0.5);
    box.SetActive(false);
    const float frozenAt = box.transform().position().y;
    Simulate(1);
    EXPECT_EQ(box.transform().position().y, frozenAt);
    // Leaving the world drops the speed gained in the fall, so the crate starts from rest when it
    // comes back.
    EXPECT_EQ(box.GetComponent<Rigidbody>()->velocity(), glm::vec3(0.0f));
    box.SetActive(true);
    Simulate(4);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.01f);
}

}  // namespace
}  // namespace lh::test
