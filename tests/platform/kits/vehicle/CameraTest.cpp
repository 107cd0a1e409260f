/*
 * Runs the vehicle camera in a small world and checks where it ends up and what it tells the
 * truck. The fixture lays ground, a truck tagged as the player's and a bare camera object. A test
 * first adds what the camera should discover, such as a seat or an orbit component, and only then
 * calls Camera(), which attaches the component and runs a frame. Positions are mostly compared in
 * the truck's own space, where negative z is behind it.
 */
#include <gmock/gmock.h>

#include <glm/gtc/quaternion.hpp>

#include "VehicleFixture.h"
#include "platform/kits/vehicle/VehicleCamera.h"

namespace lh::test {
namespace {

using ::testing::ElementsAre;

// An orbit mode standing in for the game's: it says what it was asked and parks the camera
// above the truck.
class FakeOrbit : public Component, public VehicleCameraMode {
  public:
    std::vector<std::string> calls;
    float lastTilt = 0;

    void Initialize(Transform&) override { calls.push_back("Initialize"); }
    void Activate(Transform&, Transform&, glm::vec3) override { calls.push_back("Activate"); }
    void Reset(Transform&, Transform&, glm::vec3) override { calls.push_back("Reset"); }
    void Deactivate(Transform&, Transform&, glm::vec3) override { calls.push_back("Deactivate"); }
    void Step(Transform& self, Transform& target, glm::vec3, float tilt, float) override {
        // Repeated steps are logged once, so the expected list does not depend on how many frames
        // a test runs.
        if (calls.empty() || calls.back() != "Step") calls.push_back("Step");
        lastTilt = tilt;
        self.SetPosition(target.position() + glm::vec3(0, 30, 0));
    }
};

class CameraTest : public VehicleTest {
  protected:
    CameraTest() {
        Ground();
        truck_ = &Tractor();
        // The tag has to be set before the camera is attached, because no test hands the truck
        // over before Camera() runs.
        truck_->gameObject().SetTag("Player");
        camera_ = &world().CreateObject("Main Camera");
    }
    VehicleCamera& Camera() {
        VehicleCamera& camera = camera_->AddComponent<VehicleCamera>();
        Frames(1);
        return camera;
    }
    Transform& view() { return camera_->transform(); }

    CarController* truck_ = nullptr;
    GameObject* camera_ = nullptr;
};

TEST_F(CameraTest, FindsThePlayersTruckAndChasesItFromBehind) {
    VehicleCamera& camera = Camera();
    EXPECT_EQ(camera.target(), truck_);
    EXPECT_EQ(camera.mode(), VehicleCamera::kChaseMode);
    EXPECT_EQ(camera.modeCount(), 2);
    const glm::vec3 offset = truck_->transform().InverseTransformPoint(view().position());
    EXPECT_NEAR(offset.z, -camera.chase.distance, 0.5f);
    EXPECT_NEAR(offset.y, camera.chase.height + camera.targetOffset.y, 0.5f);
    // A dot product of 0.999 allows the view to be about 2.6 degrees off the aimed point.
    const glm::vec3 look =
        glm::normalize(truck_->transform().TransformPoint(camera.targetOffset) - view().position());
    EXPECT_GT(glm::dot(view().forward(), look), 0.999f);
    EXPECT_FALSE(truck_->interiorView());
}

TEST_F(CameraTest, CabModeRidesAtTheSeatAndSetsTheInteriorFlag) {
    GameObject& seat = world().CreateObject("CameraPos", &truck_->gameObject());
    seat.transform().SetLocalPosition({-0.6f, 2.7f, 2.2f});
    VehicleCamera& camera = Camera();
    camera.SetMode(VehicleCamera::kCabMode);
    // Checked before another frame runs: switching mode must set the flag at once.
    EXPECT_TRUE(truck_->interiorView());
    Frames(1);
    EXPECT_LT(glm::distance(view().position(), seat.transform().position()), 1e-4f);
    EXPECT_GT(glm::dot(view().forward(), truck_->transform().forward()), 0.9999f);
    camera.NextMode();
    EXPECT_EQ(camera.mode(), VehicleCamera::kChaseMode);
    EXPECT_FALSE(truck_->interiorView());
}

TEST_F(CameraTest, ChaseFollowsSmoothly) {
    VehicleCamera& camera = Camera();
    Frames(10);
    const glm::vec3 before = view().position();
    Rigidbody& body = *truck_->GetComponent<Rigidbody>();
    // The truck jumps 10 m and its velocity is cleared, so the next frame shows the camera's
    // easing alone: more than 0.1 m, less than 2 m.
    truck_->transform().SetPosition(truck_->transform().position() + glm::vec3(0, 0, 10));
    body.SetVelocity(glm::vec3(0));
    Frames(1);
    const float moved = view().position().z - before.z;
    EXPECT_GT(moved, 0.1f);
    EXPECT_LT(moved, 2.0f) << "eases after the truck instead of jumping";
    Simulate(3);
    const glm::vec3 offset = truck_->transform().InverseTransformPoint(view().position());
    EXPECT_NEAR(offset.z, -camera.chase.distance, 0.3f);
}

TEST_F(CameraTest, ACoupledTrailerPushesTheChaseCameraBack) {
    Trailer& trailer = HitchedTrailer(*truck_);
    trailer.minCameraDistance = 16;
    VehicleCamera& camera = Camera();
    camera.SetTrailer(&trailer);
    Simulate(4);
    const glm::vec3 offset = truck_->transform().InverseTransformPoint(view().position());
    EXPECT_NEAR(offset.z, -(camera.chase.distance + 16), 0.5f);
}

TEST_F(CameraTest, OrbitComponentFillsTheThirdSlot) {
    // Must be attached before Camera(), as the mode count is read right after it.
    FakeOrbit& orbit = camera_->AddComponent<FakeOrbit>();
    VehicleCamera& camera = Camera();
    ASSERT_EQ(camera.modeCount(), 3);
    camera.tiltOffset = 7;
    camera.NextMode();
    EXPECT_EQ(camera.mode(), VehicleCamera::kOrbitMode);
    Frames(2);
    EXPECT_NEAR(view().position().y, truck_->transform().position().y + 30, 1e-3f);
    EXPECT_EQ(orbit.lastTilt, 7);
    // No frame runs between this reset and the next mode change, so the log goes from Reset to
    // Deactivate with no Step between them. Changing target inside the mode gives a Reset, not a
    // second Activate.
    camera.ResetTarget(truck_);
    camera.NextMode();
    EXPECT_EQ(camera.mode(), VehicleCamera::kCabMode);
    EXPECT_THAT(orbit.calls, ElementsAre("Initialize", "Activate", "Step", "Reset", "Deactivate"));
}

TEST_F(CameraTest, ResetTargetMovesToTheNewTruckAndLeavesTheOldCab) {
    VehicleCamera& camera = Camera();
    camera.SetMode(VehicleCamera::kCabMode);
    CarController& replacement = Tractor({40, 0, 0});
    camera.ResetTarget(&replacement);
    EXPECT_FALSE(truck_->interiorView());
    EXPECT_TRUE(replacement.interiorView());
    // The trucks stand 40 m apart and no frame has run, so being within 4 m means the view jumped
    // straight over.
    EXPECT_LT(glm::distance(view().position(), replacement.transform().position()), 4.0f);
}

TEST_F(CameraTest, TiltOffsetRollsTheView) {
    VehicleCamera& camera = Camera();
    Frames(1);
    const glm::vec3 level = view().right();
    camera.tiltOffset = 10;
    Frames(1);
    // The angle from acos has no sign, so the next check tells which way the view leans.
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(level, view().right()))), 10, 0.1f);
    EXPECT_GT(view().right().y, 0.0f) << "leans with a positive tilt";
}

TEST_F(CameraTest, DisabledItLeavesTheCameraWhereItIs) {
    VehicleCamera& camera = Camera();
    camera.SetEnabled(false);
    const glm::vec3 parked = view().position();
    truck_->transform().SetPosition({20, 0, 20});
    Frames(5);
    EXPECT_EQ(view().position(), parked);
}

}  // namespace
}  // namespace lh::test
