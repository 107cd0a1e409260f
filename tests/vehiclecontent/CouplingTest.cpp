#include <algorithm>
#include <cmath>

#include "ContentFixture.h"
#include "platform/kits/vehicle/Autopilot.h"
#include "platform/physics/ConfigurableJoint.h"
#include "support/ContactLog.h"

namespace lh::test {
namespace {

struct RigCase {
    const char* truck;
    const char* trailer;
};

class CouplingTest : public ContentTest {
  protected:
    // The truck standing where it would stand after backing under the trailer, or ahead of it
    // by gap metres.
    void Stage(const std::string& truckName, const std::string& trailerName, float gap = 0) {
        Ground();
        trailer_ = &Place("Trailer/" + trailerName);
        const glm::vec3 kingpin = trailer_->Find("Static/ConnectPoint")->transform().position();
        truck_ = &Place("Truck/" + truckName);
        const glm::vec3 fifthWheel =
            truck_->Find("Static/ConnectPoint")->transform().localPosition();
        truck_->transform().SetPosition(kingpin - fifthWheel + glm::vec3(0, 0, gap));
        car_ = truck_->GetComponent<CarController>();
        Simulate(1.5);
        car_->KillOrStartEngine(true);
    }

    // Couples as the cab's coupling button does: joint onto the truck's body at the truck's
    // coupling point, the trailer put behind it and made dynamic.
    void Couple() {
        ConfigurableJoint& joint = *trailer_->GetComponent<ConfigurableJoint>();
        const glm::vec3 point = truck_->Find("Static/ConnectPoint")->transform().localPosition();
        joint.connectedBody = truck_->GetComponent<Rigidbody>();
        joint.autoConfigureConnectedAnchor = false;
        const glm::vec3 own = trailer_->Find("Static/ConnectPoint")->transform().localPosition();
        joint.connectedAnchor = HitchOnTruck(point, own, joint.anchor);
        const float heading = trailer_->transform().eulerAngles().y;
        const glm::quat turn = glm::angleAxis(glm::radians(heading - 180.0f), glm::vec3(0, 1, 0));
        trailer_->transform().SetPosition(
            truck_->Find("Static/ConnectPoint")->transform().position() +
            turn * glm::vec3(0, std::abs(own.y), own.z));
        trailer_->GetComponent<Rigidbody>()->SetKinematic(false);
        trailer_->Find("Static")->SetActive(false);
        truck_->Find("Static")->SetActive(false);
        Trailer& kit = *trailer_->GetComponent<Trailer>();
        kit.SetCarController(car_);
        kit.SetConnected(true);
    }

    // How far apart the truck's fifth wheel and the trailer's kingpin are, metres.
    float Gap() const {
        const glm::vec3 fifth = truck_->transform().TransformPoint(
            glm::vec3(0, 1.3f, 0) +
            truck_->Find("Static/ConnectPoint")->transform().localPosition());
        const glm::vec3 pin = trailer_->transform().TransformPoint(
            trailer_->GetComponent<ConfigurableJoint>()->anchor);
        return glm::distance(fifth, pin);
    }

    GameObject* truck_ = nullptr;
    GameObject* trailer_ = nullptr;
    CarController* car_ = nullptr;
};

class RigTest : public CouplingTest, public ::testing::WithParamInterface<RigCase> {};

// Every trailer behind one truck and every truck with one trailer: coupled, the rig pulls
// away and takes a right-angle curve of 50 m radius at 45 km/h with the hitch holding.
TEST_P(RigTest, StaysCoupledThroughACurve) {
    Stage(GetParam().truck, GetParam().trailer);
    Couple();
    Simulate(0.5);
    ASSERT_TRUE(trailer_->GetComponent<ConfigurableJoint>()->formed());
    std::vector<glm::vec3> path = Autopilot::QuarterTurn(120, 50, 80);
    const glm::vec3 start = truck_->transform().position();
    for (glm::vec3& point : path)
        point += glm::vec3(start.x, 0, start.z);
    Autopilot driver(path, 45);
    float widest = 0;
    float lowestUp = 1;
    for (int frame = 0; frame < 6000 && !driver.finished(); ++frame) {
        driver.Drive(*car_);
        Frames(1);
        ASSERT_TRUE(trailer_->GetComponent<ConfigurableJoint>()->formed()) << "frame " << frame;
        widest = std::max(widest, Gap());
        lowestUp = std::min({lowestUp, truck_->transform().up().y, trailer_->transform().up().y});
    }
    EXPECT_TRUE(driver.finished());
    EXPECT_LT(widest, 0.1f);
    EXPECT_GT(lowestUp, 0.97f);
    EXPECT_GT(trailer_->transform().forward().x, 0.9f) << "the trailer followed round the curve";
}

INSTANTIATE_TEST_SUITE_P(
    Rigs, RigTest,
    ::testing::Values(RigCase{"Renault", "CurtainSide"}, RigCase{"Daf", "Container"},
                      RigCase{"Iveco", "FoodTank"}, RigCase{"Volvo", "CementTank"},
                      RigCase{"Ford", "Refrigerated "}, RigCase{"Mercedes", "Woods"},
                      RigCase{"Scania", "FlatBed"}, RigCase{"Renault", "CarTransporter"},
                      RigCase{"Daf", "OpenTop"}, RigCase{"Volvo", "Gooseneck"},
                      RigCase{"Mercedes", "Tipper"}, RigCase{"Scania", "Overweight"}),
    [](const auto& instance) {
        std::string name = std::string(instance.param.truck) + instance.param.trailer;
        std::erase(name, ' ');
        return name;
    });

// Backing up to a standing trailer brings the truck's coupling collider into the trailer's
// coupling zone, which is what shows the coupling button.
TEST_F(CouplingTest, BackingUpToATrailerEntersItsCouplingZone) {
    Stage("Renault", "CurtainSide", 8.0f);
    trailer_->Find("Static/ConnectZone")->AddComponent<ContactLog>().lines = &contacts_;
    const glm::vec3 parked = trailer_->transform().position();
    VehicleInputs inputs;
    inputs.brake = 1;  // at a standstill the brake pedal selects reverse and backs up
    car_->SetInputs(inputs);
    const auto entered = [&] {
        return std::find(contacts_.begin(), contacts_.end(), "ConnectZone enter ConnectCollider") !=
               contacts_.end();
    };
    for (int frame = 0; frame < 1500 && !entered(); ++frame)
        Frames(1);
    ASSERT_TRUE(entered()) << "never reached the zone";
    EXPECT_LT(glm::distance(parked, trailer_->transform().position()), 0.05f)
        << "reached the zone before touching the trailer";
}

}  // namespace
}  // namespace lh::test
