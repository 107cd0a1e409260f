/*
 * Drives the scrolling backdrop component by hand and checks where its pieces and traffic cars end
 * up. The fixture writes the car templates, builds the backdrop with its traffic parent, and lists
 * the templates before any frame has run. Tests that need spawned cars run frames first; those
 * that only scroll pieces fill the component's lists and call Step directly, so the elapsed time
 * is exact. The expected numbers follow from checking a piece's position before moving it within a
 * step.
 */
#include <string>
#include <vector>

#include "platform/core/Transform.h"
#include "world/MoveRoad.h"
#include "world/zones/ZonesFixture.h"

namespace lh::test {
namespace {

// The menu backdrop with two car templates that carry a body and a wheel set.
class MoveRoadTest : public ZonesTest {
  protected:
    MoveRoadTest() {
        for (const char* car : {"Hatch", "Van"}) {
            Write(std::string("templates/Backdrop/") + car + ".json",
                  std::string(R"({"name": ")") + car + R"(", "components": [
                      {"type": "Rigidbody", "mass": 1200}, {"type": "BoxCollider"}],
                    "children": [{"name": "Wheels", "children": [{"name": "FL"}, {"name": "RL"}]}]})");
        }
        backdrop_ = &Make("Road");
        // Make finds the root made on the line above and adds only the child. The parking test
        // expects the spawned cars under this object.
        Make("Road/Traffic");
        road_ = &backdrop_->AddComponent<MoveRoad>();
        road_->traffic = {"Backdrop/Hatch", "Backdrop/Van"};
    }

    // Each call creates a new child of the backdrop, so the z given here is local to it, as are
    // the positions the tests read back.
    GameObject& Piece(const std::string& name, float z) {
        GameObject& piece = world().CreateObject(name, backdrop_);
        piece.transform().SetLocalPosition({0, 0, z});
        return piece;
    }

    GameObject* backdrop_ = nullptr;
    MoveRoad* road_ = nullptr;
};

TEST_F(MoveRoadTest, CarsAreParkedInactiveWithoutTheirBodies) {
    Frames(2);
    ASSERT_EQ(road_->trafficSpawned.size(), 2u);
    for (const Ref<GameObject>& car : road_->trafficSpawned) {
        ASSERT_TRUE(car);
        EXPECT_EQ(car->transform().parent(), &backdrop_->Find("Traffic")->transform());
        EXPECT_FALSE(car->activeSelf());
        EXPECT_EQ(car->GetComponent<Rigidbody>(), nullptr);
        EXPECT_NE(car->GetComponent<BoxCollider>(), nullptr);
        // The parking spot. The departure test below relies on the same z of -60 when a car has
        // finished its pass.
        EXPECT_EQ(car->transform().localPosition(), glm::vec3(-4, -1.94f, -60));
    }
}

struct ScrollCase {
    const char* name;
    float z;
    float expected;  // after one step of 0.5 s at speed 2
};

class MoveRoadScrollTest : public MoveRoadTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(MoveRoadScrollTest, PiecesMoveBackAndWrapToTheFarEnd) {
    // A step covers 2 * 0.5 = 1, so 10 becomes 9. At -165.5 the end at -166 is not yet reached, so
    // the piece goes on to -166.5 and would wrap a step later. Both -166 and -170 give 82, which
    // is 83 less the step: the overshoot is dropped, not carried over.
    const ScrollCase& c = GetParam();
    GameObject& road = Piece("Road", c.z);
    // Mountains and trees are filled so that one step handles all three lists; only the road's
    // position is checked here.
    GameObject& mountain = Piece("Mountain", c.z * 10);
    GameObject& tree = Piece("Tree", c.z * 2);
    road_->roads = {&road};
    road_->mountains = {&mountain};
    road_->trees = {&tree};
    road_->roadSpeed = 2;
    road_->mountainSpeed = 2;
    road_->treeSpeed = 2;
    road_->Step(0.5f);
    EXPECT_FLOAT_EQ(road.transform().localPosition().z, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Pieces, MoveRoadScrollTest,
                         ::testing::Values(ScrollCase{"Ahead", 10, 9},
                                           ScrollCase{"JustBeforeTheEnd", -165.5f, -166.5f},
                                           ScrollCase{"AtTheEnd", -166, 82},
                                           ScrollCase{"PastTheEnd", -170, 82}),
                         [](const auto& instance) { return std::string(instance.param.name); });

// Speeds keep their defaults, which move a piece by 1 in this step. The mountain lands on 600 - 1
// and the tree on 380 - 1, while the near tree, one short of its end, just moves on to -380.
TEST_F(MoveRoadTest, MountainsAndTreesWrapAtTheirOwnDistances) {
    GameObject& mountain = Piece("Mountain", -1800);
    GameObject& tree = Piece("Tree", -380);
    GameObject& nearTree = Piece("NearTree", -379);
    road_->mountains = {&mountain};
    road_->trees = {&tree, &nearTree};
    road_->Step(1);
    EXPECT_FLOAT_EQ(mountain.transform().localPosition().z, 599);
    EXPECT_FLOAT_EQ(tree.transform().localPosition().z, 379);
    EXPECT_FLOAT_EQ(nearTree.transform().localPosition().z, -380);
}

TEST_F(MoveRoadTest, PiecesMoveAlongTheirOwnAxis) {
    GameObject& road = Piece("Road", 0);
    // A yaw of 90 degrees turns the piece's forward axis to +x, so moving back by 1 ends at x =
    // -1. The rotation is inexact in floats, hence the tolerance.
    road.transform().SetLocalEulerAngles({0, 90, 0});
    road_->roads = {&road};
    road_->Step(1);
    EXPECT_NEAR(road.transform().localPosition().x, -1, 1e-5);
    EXPECT_NEAR(road.transform().localPosition().z, 0, 1e-5);
}

TEST_F(MoveRoadTest, ACarSetsOffAboutOnceInAThousandStepsAndIsParkedAfterPassing) {
    Frames(1);
    int departures = 0;
    int idleSteps = 0;
    for (int i = 0; i < 200000; ++i) {
        // Read before the step, so that comparing it with the flag afterwards shows a departure or
        // a parking. Only steps begun idle count towards the rate, as no car can set off during a
        // pass.
        const bool wasRunning = road_->isTrafficRunning;
        if (!wasRunning) ++idleSteps;
        road_->Step(0.1f);
        if (!wasRunning && road_->isTrafficRunning) {
            ++departures;
            ASSERT_TRUE(road_->selectedTraffic->activeSelf());
        }
        if (wasRunning && !road_->isTrafficRunning) {
            GameObject& car = *road_->selectedTraffic;
            EXPECT_FALSE(car.activeSelf());
            // Parked, then moved on by the step it was parked in.
            EXPECT_NEAR(car.transform().localPosition().z, -60 + 1.5f, 1e-4);
        }
        // A step moves the car 15 * 0.1 = 1.5, and a car beyond 20 is parked only in the following
        // step, so it may be seen up to 1.5 past that point.
        if (road_->isTrafficRunning) {
            ASSERT_LE(road_->selectedTraffic->transform().localPosition().z, 20 + 1.5f);
        }
    }
    // 1 in 1000 over the idle steps: about 190 departures, well within these bounds.
    const double perThousand = 1000.0 * departures / idleSteps;
    EXPECT_GT(perThousand, 0.8);
    EXPECT_LT(perThousand, 1.2);
}

TEST_F(MoveRoadTest, ARunningCarDrivesForwardsAtFifteenMetresASecond) {
    Frames(1);
    // With a chance of about 1 in 1000 a step, 100000 steps without a departure is practically
    // impossible. The loop stops as soon as a car sets off, so the car is still near -60 and the 3
    // m step below cannot reach the end of the pass.
    for (int i = 0; i < 100000 && !road_->isTrafficRunning; ++i)
        road_->Step(0.01f);
    ASSERT_TRUE(road_->isTrafficRunning);
    GameObject& car = *road_->selectedTraffic;
    const float z = car.transform().localPosition().z;
    road_->Step(0.2f);
    EXPECT_NEAR(car.transform().localPosition().z, z + 3, 1e-4);
}

TEST_F(MoveRoadTest, WithoutCarsTheRoadStillRuns) {
    // The list has to be emptied before the first frame, while no car has been spawned from it.
    road_->traffic.clear();
    GameObject& road = Piece("Road", 0);
    road_->roads = {&road};
    Frames(3);
    EXPECT_FALSE(road_->isTrafficRunning);
    EXPECT_LT(road.transform().localPosition().z, 0);
}

}  // namespace
}  // namespace lh::test
