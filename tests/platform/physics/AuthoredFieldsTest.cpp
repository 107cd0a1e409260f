/*
 * Checks that physics components take their fields from template JSON. One large template sets up
 * a rig with bodies, colliders and a joint, and each part is compared with what was written; a
 * single frame then shows that the joint forms and that a child collider finds its body. The
 * second half feeds in templates with one bad field each and expects the logged message to say
 * what is wrong with it.
 */
#include <gmock/gmock.h>

#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsFixture.h"

namespace lh::test {
namespace {

using ::testing::HasSubstr;

using AuthoredFieldsTest = PhysicsTest;

TEST_F(AuthoredFieldsTest, TemplateSetsUpBodiesCollidersAndJoints) {
    // The trailer hangs 8 behind the tractor, so its joint anchor at z = 5.5 lies at -8 + 5.5 =
    // -2.5 in the tractor's space. That is the connectedAnchor given, so the joint starts without
    // a gap.
    Write("templates/Rig.json", R"({"name": "Tractor", "components": [
        {"type": "Rigidbody", "mass": 8000, "drag": 0.1, "angularDrag": 0.5, "useGravity": false,
         "isKinematic": true, "centerOfMass": [0, 0.5, 1], "freezeRotationX": true,
         "freezeRotationZ": true},
        {"type": "BoxCollider", "center": [0, 1, 0], "size": [2.5, 2, 6]}],
      "children": [
        {"name": "Trailer", "position": [0, 0, -8], "components": [
          {"type": "Rigidbody", "mass": 30000},
          {"type": "CapsuleCollider", "radius": 1.2, "height": 12, "direction": "Z"},
          {"type": "ConfigurableJoint", "connectedBody": ".", "anchor": [0, 0, 5.5],
           "autoConfigureConnectedAnchor": false, "connectedAnchor": [0, 0, -2.5],
           "xMotion": "Locked", "zMotion": "Limited", "linearLimit": 0.1,
           "angularXMotion": "Limited", "lowAngularXLimit": -8, "highAngularXLimit": 12,
           "angularYMotion": "Free", "angularZMotion": "Locked", "angularYLimit": 30,
           "angularZLimit": 4, "enableCollision": true}]},
        {"name": "Zone", "components": [
          {"type": "SphereCollider", "isTrigger": true, "center": [0, 1, 0], "radius": 3}]},
        {"name": "Ramp", "components": [
          {"type": "MeshCollider", "convex": true,
           "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]],
           "triangles": [0, 1, 2, 0, 2, 3]}]}]})");
    GameObject* rig = engine().Instantiate("Rig");
    // Prints the last logged message on failure, which is where a rejected field would show up.
    ASSERT_NE(rig, nullptr) << (messages_.empty() ? "" : messages_.back());

    const Rigidbody& tractor = *rig->GetComponent<Rigidbody>();
    EXPECT_EQ(tractor.mass(), 8000);
    // Exact comparison works because the authored decimal ends up as the same float as the
    // literal.
    EXPECT_EQ(tractor.drag(), 0.1f);
    EXPECT_EQ(tractor.angularDrag(), 0.5f);
    EXPECT_FALSE(tractor.useGravity());
    EXPECT_TRUE(tractor.isKinematic());
    // Giving centerOfMass switches the automatic one off. The trailer leaves the field out and
    // stays automatic, as checked further down.
    EXPECT_FALSE(tractor.automaticCenterOfMass());
    EXPECT_EQ(tractor.centerOfMass(), glm::vec3(0, 0.5f, 1));
    // The two separate JSON flags are combined into one set, and Y must not slip in.
    EXPECT_EQ(tractor.constraints(),
              RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    const BoxCollider& cab = *rig->GetComponent<BoxCollider>();
    EXPECT_EQ(cab.center(), glm::vec3(0, 1, 0));
    EXPECT_EQ(cab.size(), glm::vec3(2.5f, 2, 6));

    GameObject& trailer = *rig->Find("Trailer");
    EXPECT_TRUE(trailer.GetComponent<Rigidbody>()->automaticCenterOfMass());
    const CapsuleCollider& tank = *trailer.GetComponent<CapsuleCollider>();
    EXPECT_EQ(tank.radius(), 1.2f);
    EXPECT_EQ(tank.height(), 12);
    EXPECT_EQ(tank.direction(), CapsuleCollider::Direction::Z);
    const ConfigurableJoint& hitch = *trailer.GetComponent<ConfigurableJoint>();
    // The path "." in the trailer's joint leads to the Rigidbody on the rig's root, not to the
    // trailer's own. Comparing addresses proves it is that very component.
    EXPECT_EQ(hitch.connectedBody.get(), &tractor);
    EXPECT_EQ(hitch.anchor, glm::vec3(0, 0, 5.5f));
    // Stays as authored because autoConfigureConnectedAnchor is false.
    EXPECT_EQ(hitch.connectedAnchor, glm::vec3(0, 0, -2.5f));
    EXPECT_FALSE(hitch.autoConfigureConnectedAnchor);
    EXPECT_EQ(hitch.xMotion, JointMotion::Locked);
    EXPECT_EQ(hitch.zMotion, JointMotion::Limited);
    EXPECT_EQ(hitch.linearLimit, 0.1f);
    EXPECT_EQ(hitch.angularXMotion, JointMotion::Limited);
    EXPECT_EQ(hitch.lowAngularXLimit, -8);
    EXPECT_EQ(hitch.highAngularXLimit, 12);
    EXPECT_EQ(hitch.angularZMotion, JointMotion::Locked);
    EXPECT_EQ(hitch.angularYLimit, 30);
    EXPECT_EQ(hitch.angularZLimit, 4);
    EXPECT_TRUE(hitch.enableCollision);

    const SphereCollider& zone = *rig->Find("Zone")->GetComponent<SphereCollider>();
    EXPECT_TRUE(zone.isTrigger());
    EXPECT_EQ(zone.radius(), 3);
    const MeshCollider& ramp = *rig->Find("Ramp")->GetComponent<MeshCollider>();
    EXPECT_TRUE(ramp.convex());
    EXPECT_EQ(ramp.vertices().size(), 4u);
    // The order of the indices counts as well as their values, since it sets which way each
    // triangle faces.
    EXPECT_EQ(ramp.indices(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));

    // The joint and the attached body are checked only after a physics step has run. Zone has no
    // Rigidbody of its own, so its collider belongs to the one on its parent, the tractor.
    Frames(1);
    EXPECT_TRUE(hitch.formed());
    EXPECT_EQ(zone.attachedRigidbody(), &tractor);
}

// One faulty component and the complaint it must cause. The name becomes part of the test's name,
// so it must be unique and hold only letters and digits.
struct BadField {
    const char* name;
    const char* component;
    const char* complaint;
};

class AuthoredFieldErrorTest : public PhysicsTest,
                               public ::testing::WithParamInterface<BadField> {};

TEST_P(AuthoredFieldErrorTest, IsReportedByName) {
    // The template around the component is valid, so the complaint can only come from the
    // component itself.
    Write("templates/Bad.json",
          std::string(R"({"name": "Bad", "components": [)") + GetParam().component + "]}");
    engine().Instantiate("Bad");
    // Stops here if nothing was logged, because back() on an empty vector is undefined.
    ASSERT_FALSE(messages_.empty());
    EXPECT_THAT(messages_.back(), HasSubstr(GetParam().complaint));
}

// With one vertex the only valid index is 0, so the 1 at position 2 is out of range. A negative
// index has its own message: stored in the unsigned 32-bit list, -1 would turn into 4294967295.
INSTANTIATE_TEST_SUITE_P(
    Fields, AuthoredFieldErrorTest,
    ::testing::Values(
        BadField{"Direction", R"({"type": "CapsuleCollider", "direction": "W"})",
                 R"(one of "X", "Y", "Z")"},
        BadField{"Motion", R"({"type": "ConfigurableJoint", "yMotion": "Loose"})",
                 R"(one of "Locked", "Limited", "Free")"},
        BadField{"Size", R"({"type": "BoxCollider", "size": 2})", "an array of 3 numbers"},
        BadField{"MeshIndex",
                 R"({"type": "MeshCollider", "vertices": [[0, 0, 0]], "triangles": [0, 0, 1]})",
                 "mesh index 1 (at 2) is past the 1 vertices"},
        BadField{"NegativeIndex",
                 R"({"type": "MeshCollider", "vertices": [[0, 0, 0]], "triangles": [0, 0, -1]})",
                 "triangle index -1 is negative"}),
    [](const auto& instance) { return std::string(instance.param.name); });

}  // namespace
}  // namespace lh::test
