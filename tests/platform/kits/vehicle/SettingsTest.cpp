/*
 * Checks how vehicle configuration is read, validated and applied. Project-wide settings are
 * parsed from JSON and their layer names turned into a mask, while truck settings are validated
 * after one field at a time has been spoiled. The last tests go through the engine: they write a
 * template or provide settings, create the vehicle, and look at its components and the messages
 * logged. Failures are matched by a fragment of their text, so rewording a message can break a
 * test.
 */
#include <gmock/gmock.h>

#include "VehicleFixture.h"
#include "platform/core/ProjectSettings.h"
#include "platform/kits/vehicle/VehicleSettings.h"

namespace lh::test {
namespace {

using ::testing::HasSubstr;

TEST(VehicleSettingsTest, ReadsEveryKeyAndKeepsDefaultsForTheRest) {
    const auto read = VehicleSettings::FromJson(nlohmann::json::parse(
        R"({"controllerType": "Mobile", "speedUnit": "Mph", "uiType": "None",
            "fixedTimeStep": 0.01, "groundLayers": ["Road", "Water"]})"));
    ASSERT_TRUE(read.ok()) << read.error().message;
    EXPECT_EQ(read.value().controllerType, ControllerType::Mobile);
    EXPECT_EQ(read.value().speedUnit, SpeedUnit::Mph);
    EXPECT_EQ(read.value().uiType, UiType::None);
    EXPECT_EQ(read.value().fixedTimeStep, 0.01);
    EXPECT_EQ(read.value().groundLayers, (std::vector<std::string>{"Road", "Water"}));

    // An empty object is valid input: a missing key is no error and falls back to its default.
    const auto defaults = VehicleSettings::FromJson(nlohmann::json::object());
    ASSERT_TRUE(defaults.ok());
    EXPECT_EQ(defaults.value().controllerType, ControllerType::Keyboard);
    EXPECT_EQ(defaults.value().speedUnit, SpeedUnit::Kmh);
    EXPECT_EQ(defaults.value().fixedTimeStep, 0.02);
    EXPECT_EQ(defaults.value().groundLayers, std::vector<std::string>{"Road"});
}

// A piece of JSON and a fragment that the resulting error message must contain.
struct BadSettings {
    const char* json;
    const char* complaint;
};

class VehicleSettingsErrorTest : public ::testing::TestWithParam<BadSettings> {};

TEST_P(VehicleSettingsErrorTest, NamesWhatIsWrong) {
    // The text must be well-formed JSON, since parse throws on a syntax error before FromJson is
    // reached. The cases are therefore wrong in shape or value, not in syntax.
    const auto read = VehicleSettings::FromJson(nlohmann::json::parse(GetParam().json));
    ASSERT_FALSE(read.ok());
    EXPECT_THAT(read.error().message, HasSubstr(GetParam().complaint));
}

// The cases go from a wrong outermost type, through unknown names, a wrong value type and a zero
// time step, to a list with one bad element. That last message has to quote the offending element,
// 3.
INSTANTIATE_TEST_SUITE_P(
    Shapes, VehicleSettingsErrorTest,
    ::testing::Values(BadSettings{R"([])", "expected an object"},
                      BadSettings{R"({"controllerType": "Joystick"})",
                                  R"("controllerType" must be one of "Keyboard", "Mobile")"},
                      BadSettings{R"({"speedUnit": 1})", R"("speedUnit" must be one of)"},
                      BadSettings{R"({"uiType": "Minimal"})", R"("uiType" must be one of)"},
                      BadSettings{R"({"fixedTimeStep": 0})", R"("fixedTimeStep" must be)"},
                      BadSettings{R"({"groundLayers": "Road"})", "an array of layer names"},
                      BadSettings{R"({"groundLayers": ["Road", 3]})", "holds 3"}));

TEST(VehicleSettingsTest, GroundMaskNamesALayerTheProjectLacks) {
    const auto project = ProjectSettings();
    VehicleSettings settings;
    settings.groundLayers = {"Default"};
    const auto mask = settings.GroundMask(project);
    ASSERT_TRUE(mask.ok());
    // "Default" is layer 0 in a default project, so its mask is 1 << 0 = 1.
    EXPECT_EQ(mask.value(), 1u);
    // One unknown name fails the whole mask, even though "Default" is still found; no partial mask
    // is returned.
    settings.groundLayers = {"Default", "Gravel"};
    const auto missing = settings.GroundMask(project);
    ASSERT_FALSE(missing.ok());
    EXPECT_THAT(missing.error().message, HasSubstr("\"Gravel\""));
}

// A way to spoil valid settings. The function pointer accepts lambdas as long as they capture
// nothing, and the name becomes the test's suffix, so it must be unique and use only letters,
// digits or underscores.
struct BrokenCar {
    const char* name;
    void (*spoil)(CarSettings&);
    const char* complaint;
};

class CarSettingsTest : public ::testing::TestWithParam<BrokenCar> {};

TEST_P(CarSettingsTest, RefusesWhatCannotDriveATruck) {
    CarSettings settings;
    // The defaults have to pass first; otherwise the refusal below could not be put down to the
    // one spoiled field.
    ASSERT_TRUE(settings.Validate().ok());
    GetParam().spoil(settings);
    const Status status = settings.Validate();
    ASSERT_FALSE(status.ok());
    EXPECT_THAT(status.message(), HasSubstr(GetParam().complaint));
}

// Each case changes one field and leaves the rest at their defaults, so several are wrong only in
// relation to a default: an idle of 2500 fails because it is above the default maxRpm. Changing
// the defaults can turn such a case into a valid one.
INSTANTIATE_TEST_SUITE_P(
    Settings, CarSettingsTest,
    ::testing::Values(
        BrokenCar{"IdleAboveMaximum", [](CarSettings& s) { s.idleRpm = 2500; }, "maxRpm"},
        BrokenCar{"ClutchBelowIdle", [](CarSettings& s) { s.clutchRpm = 500; }, "clutchRpm"},
        BrokenCar{"OnePointCurve",
                  [](CarSettings& s) {
                      s.torqueCurve = {{1000, 2000}};
                  },
                  "at least two"},
        BrokenCar{"FallingCurve",
                  [](CarSettings& s) {
                      // The engine speeds fall from 1000 to 900. Points are counted from zero, so
                      // the one blamed is point 1.
                      s.torqueCurve = {{1000, 2000}, {900, 1000}};
                  },
                  "torqueCurve point 1 does not rise"},
        BrokenCar{"NoGears", [](CarSettings& s) { s.gearRatios.clear(); }, "one forward gear"},
        BrokenCar{"ZeroGear", [](CarSettings& s) { s.gearRatios[3] = 0; }, "gear ratio 3"},
        BrokenCar{"NoFinalDrive", [](CarSettings& s) { s.finalDrive = 0; }, "finalDrive"},
        BrokenCar{"NegativeShiftTime", [](CarSettings& s) { s.gearShiftingTime = -1; },
                  "gearShiftingTime"},
        BrokenCar{"CrossedShiftSpeeds", [](CarSettings& s) { s.downshiftRpm = 1500; },
                  "shift speeds"},
        BrokenCar{"RealisticRollTooFar", [](CarSettings& s) { s.rollInfluence = 1.5f; },
                  "rollInfluence"},
        BrokenCar{"NoReferenceSpeed", [](CarSettings& s) { s.fuel.referenceSpeed = 0; },
                  "referenceSpeed"}),
    [](const auto& instance) { return std::string(instance.param.name); });

using AuthoredVehicleTest = VehicleTest;

TEST_F(AuthoredVehicleTest, TemplateTunesTheTruckItsWheelsAndItsTrailer) {
    // The wheel sits two levels below the truck, and the trailer refers to its truck by object
    // name, so this also covers the search for wheels and the lookup between siblings.
    Write("templates/Rig.json", R"({"name": "Rig", "children": [
        {"name": "Truck", "components": [
          {"type": "Rigidbody", "mass": 7500},
          {"type": "CarController", "maxSpeed": 110, "gearRatios": [8, 5, 3, 2, 1.4, 1.1, 0.9],
           "torqueCurve": [[700, 1800], [1200, 2300], [2000, 1600]], "referenceSpeed": 120,
           "constantSpeedConsumption": 4.0, "secondsPer100Km": 3000, "automaticGear": false,
           "engineRunningAtStart": true, "rollInfluence": 0.3}],
         "children": [{"name": "Wheel Colliders", "children": [
           {"name": "FL", "components": [{"type": "VehicleWheel", "radius": 0.5, "spring": 300000,
              "damper": 25000, "steer": true, "brakeForce": 18000, "suspensionDistance": 0.25}]}]}]},
        {"name": "Trailer", "components": [
          {"type": "Rigidbody", "mass": 22000},
          {"type": "ConfigurableJoint"},
          {"type": "Trailer", "minCameraDistance": 18, "connected": true, "carController": "Truck"}]}]})");
    GameObject* rig = engine().Instantiate("Rig");
    ASSERT_NE(rig, nullptr) << (messages_.empty() ? "" : messages_.back());
    Frames(1);

    const CarController& truck = *rig->Find("Truck")->GetComponent<CarController>();
    EXPECT_EQ(truck.maxSpeed(), 110);
    EXPECT_EQ(truck.gearCount(), 7);
    // Index 6 is the last of the seven ratios. The comparison uses 0.9f because the double 0.9 is
    // not equal to the stored float.
    EXPECT_EQ(truck.settings().gearRatios[6], 0.9f);
    EXPECT_EQ(truck.settings().torqueCurve[1], glm::vec2(1200, 2300));
    // The template writes the fuel values directly on the component, while the settings keep them
    // in a nested group.
    EXPECT_EQ(truck.settings().fuel.referenceSpeed, 120);
    EXPECT_EQ(truck.settings().fuel.constantSpeedConsumption, 4.0f);
    EXPECT_EQ(truck.settings().fuel.secondsPer100Km, 3000);
    EXPECT_FALSE(truck.automaticGear());
    EXPECT_TRUE(truck.engineRunning());
    ASSERT_EQ(truck.wheels().size(), 1u);
    const VehicleWheel& wheel = *truck.wheels()[0];
    EXPECT_EQ(wheel.radius, 0.5f);
    EXPECT_EQ(wheel.spring, 300000);
    EXPECT_EQ(wheel.brakeForce, 18000);
    EXPECT_TRUE(wheel.steer);
    // The wheel's link to its controller is not written in the template; it is made when the truck
    // collects its wheels.
    EXPECT_EQ(wheel.carController(), &truck);

    const Trailer& trailer = *rig->Find("Trailer")->GetComponent<Trailer>();
    EXPECT_EQ(trailer.minCameraDistance, 18);
    EXPECT_TRUE(trailer.connected());
    EXPECT_EQ(trailer.carController(), &truck);
    const ConfigurableJoint& hitch = *rig->Find("Trailer")->GetComponent<ConfigurableJoint>();
    // The template gives the joint no fields, so these values come from the kit. Turning about Y
    // is free so that the rig can corner, while the X and Z limits keep the trailer from pitching
    // or rolling far from the truck.
    EXPECT_EQ(hitch.angularYMotion, JointMotion::Free);
    EXPECT_EQ(hitch.angularXMotion, JointMotion::Limited);
    EXPECT_EQ(hitch.highAngularXLimit, 10);
    EXPECT_EQ(hitch.angularZLimit, 5);
    EXPECT_EQ(hitch.xMotion, JointMotion::Locked);
    EXPECT_FALSE(hitch.enableCollision);
}

TEST_F(AuthoredVehicleTest, UnusableSettingsAreReportedAndReplacedByTheDefaults) {
    Write("templates/Broken.json", R"({"name": "Broken", "components": [
        {"type": "Rigidbody", "mass": 8000},
        {"type": "CarController", "gearRatios": [], "maxSpeed": 90}]})");
    GameObject* truck = engine().Instantiate("Broken");
    // Bad settings do not stop the truck from being created; the problem is reported in the
    // messages instead.
    ASSERT_NE(truck, nullptr);
    // The message names the object made from the template, whose name carries the "(Clone)"
    // suffix.
    EXPECT_THAT(messages_, ::testing::Contains(HasSubstr("CarController on 'Broken(Clone)'")));
    EXPECT_THAT(messages_, ::testing::Contains(HasSubstr("one forward gear")));
    EXPECT_EQ(truck->GetComponent<CarController>()->gearCount(), 7);
    // The authored 90 was valid by itself, yet it is dropped too: one bad field replaces the whole
    // set of settings, not just that field.
    EXPECT_EQ(truck->GetComponent<CarController>()->maxSpeed(), CarSettings().maxSpeed);
}

TEST_F(AuthoredVehicleTest, ATruckWithoutItsGroundLayerSaysSo) {
    VehicleSettings settings;
    settings.groundLayers = {"Tarmac"};
    // The settings must be provided before the truck is created, because the complaint is expected
    // as soon as Tractor returns, before a frame has run.
    engine().Provide<VehicleSettings>(settings);
    Ground();
    CarController& truck = Tractor();
    EXPECT_THAT(messages_, ::testing::Contains(HasSubstr("\"Tarmac\"")));
    Simulate(0.5);
    // Half a second of free fall covers about 1.2 m, well beyond this threshold.
    EXPECT_LT(truck.transform().position().y, -0.5f) << "no ground to stand on";
}

}  // namespace
}  // namespace lh::test
