/*
 * Drives each truck alone on a flat road through one sequence: settle, start the engine,
 * accelerate, brake. The phases share one car and build on each other, so the speed reached under
 * throttle is what the brakes then have to take away.
 */
#include <cmath>

#include "ContentFixture.h"

namespace lh::test {
namespace {

class TruckDrivingTest : public ContentTest, public ::testing::WithParamInterface<const char*> {};

// Each truck as the game builds it: from a standstill with the engine started, full throttle
// for 20 s along the road, then full brakes.
TEST_P(TruckDrivingTest, PullsAwayStraightAndStopsAgain) {
    Ground();
    GameObject& truck = Place(std::string("Truck/") + GetParam());
    CarController& car = *truck.GetComponent<CarController>();
    Simulate(1);
    EXPECT_FALSE(car.engineRunning()) << "the game starts the engine itself";
    EXPECT_NEAR(truck.transform().position().y, 0.0f, 0.25f) << "stands on its wheels";
    car.KillOrStartEngine(true);
    VehicleInputs inputs;
    inputs.throttle = 1;
    car.SetInputs(inputs);
    Simulate(20);
    // The truck was placed at the origin, so its position is also the distance covered.
    const glm::vec3 moved = truck.transform().position();
    EXPECT_GT(car.speed(), 45.0f);
    EXPECT_GT(car.currentGear(), 2) << "went up through the gears";
    EXPECT_GT(moved.z, 120.0f);
    EXPECT_LT(std::abs(moved.x), 2.0f) << "ran straight";
    EXPECT_GT(truck.transform().up().y, 0.99f);
    inputs.throttle = 0;
    inputs.brake = 1;
    // In automatic mode, holding the brake at a standstill selects reverse and backs the truck up.
    // Without this switch it could be rolling backwards when the 12 s end.
    car.SetSemiAutomaticGear(true);
    car.SetInputs(inputs);
    Simulate(12);
    EXPECT_LT(car.speed(), 1.0f);
    EXPECT_GT(truck.transform().up().y, 0.99f);
}

INSTANTIATE_TEST_SUITE_P(Trucks, TruckDrivingTest,
                         ::testing::Values("Renault", "Daf", "Iveco", "Volvo", "Ford", "Mercedes",
                                           "Scania"),
                         [](const auto& instance) { return std::string(instance.param); });

}  // namespace
}  // namespace lh::test
