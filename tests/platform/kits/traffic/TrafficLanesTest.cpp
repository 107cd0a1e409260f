// How the network lays lanes on its segments: one-way carriageways with their lanes side by
// side, two-way streets with lanes each way, and how lanes lead into each other where
// segments meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "TrafficFixture.h"
#include "platform/kits/traffic/TrafficBrain.h"
#include "platform/kits/traffic/TrafficNavigation.h"

namespace lh::test {
namespace {

using Layout = TrafficNetwork::Layout;

Layout Lay(std::string under, std::string named, int lanes, float laneWidth = 3.5f,
           bool twoWay = false, bool reversed = false) {
    Layout layout;
    layout.under = std::move(under);
    layout.named = std::move(named);
    layout.lanes = lanes;
    layout.laneWidth = laneWidth;
    layout.twoWay = twoWay;
    layout.reversed = reversed;
    return layout;
}

// A lane of a straight segment along +z from z = 0 to z = 200 at x = 0 (right of +z is +x):
// where it lies across the road, and whether it is driven along +z.
struct LaneShape {
    float x;
    bool alongZ;
};

struct LayoutCase {
    const char* name;
    std::vector<Layout> layouts;
    std::vector<LaneShape> lanes;  // in any order
};

class TrafficLayoutTest : public TrafficTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(TrafficLayoutTest, LanesLieAndRunAsTheLayoutSays) {
    GameObject& roads = world().CreateObject("Roads");
    Segment(world(), roads, "A1 North", {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}});
    GameObject& object = world().CreateObject(TrafficNetwork::kObjectName);
    TrafficNetwork& network = object.AddComponent<TrafficNetwork>();
    network.layouts = GetParam().layouts;
    network.AddRoads(roads);

    std::vector<LaneShape> expected = GetParam().lanes;
    ASSERT_EQ(network.lanes().size(), expected.size());
    for (const TrafficLane& lane : network.lanes()) {
        const bool alongZ = lane.start().tangent.z > 0.9f;
        const float x = lane.At(lane.length() * 0.5f).position.x;
        EXPECT_NEAR(std::abs(lane.start().tangent.z), 1.0f, 1e-3f);
        EXPECT_NEAR(lane.length(), 200.0f, 1.0f);
        const auto match = std::find_if(expected.begin(), expected.end(), [&](const LaneShape& e) {
            return e.alongZ == alongZ && std::abs(e.x - x) < 0.05f;
        });
        ASSERT_NE(match, expected.end())
            << "unexpected lane at x = " << x << (alongZ ? " along" : " against") << " the spline";
        expected.erase(match);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, TrafficLayoutTest,
    ::testing::Values(
        // Driving along +z, right is +x.
        LayoutCase{"UnlaidIsTwoWay", {}, {{1.9f, true}, {-1.9f, false}}},
        LayoutCase{"Carriageway", {Lay("Roads", "", 2, 3.75f)}, {{1.875f, true}, {-1.875f, true}}},
        LayoutCase{"ThreeLaneCarriageway",
                   {Lay("Roads", "", 3)},
                   {{3.5f, true}, {0.0f, true}, {-3.5f, true}}},
        LayoutCase{"ReversedRamp", {Lay("", "North", 1, 3.5f, false, true)}, {{0.0f, false}}},
        LayoutCase{"TwoWayStreet",
                   {Lay("Roads", "", 2, 3.0f, true)},
                   {{1.5f, true}, {4.5f, true}, {-1.5f, false}, {-4.5f, false}}},
        // The first layout naming the segment wins; one that names another does not apply.
        LayoutCase{"FirstMatchWins",
                   {Lay("City", "", 3), Lay("", "A1", 1), Lay("Roads", "", 2)},
                   {{0.0f, true}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return param.param.name; });

// Two carriageways meeting end to start, each with its lane count; how lanes lead on.
struct JoinCase {
    const char* name;
    int lanesIn;
    int lanesOut;
    // For each lane in (ordered by x), the x of the lanes it leads into.
    std::vector<std::vector<float>> leadsTo;
};

class TrafficJoinTest : public TrafficTest, public ::testing::WithParamInterface<JoinCase> {};

TEST_P(TrafficJoinTest, EachLaneLeadsIntoTheNearestLanesAhead) {
    GameObject& roads = world().CreateObject("Roads");
    GameObject& in = world().CreateObject("In", &roads);
    GameObject& out = world().CreateObject("Out", &roads);
    Segment(world(), in, "First", {{0, 0, 0}, {0, 0, 100}});
    Segment(world(), out, "Second", {{0, 0, 100}, {0, 0, 150}, {10, 0, 250}});
    GameObject& object = world().CreateObject(TrafficNetwork::kObjectName);
    TrafficNetwork& network = object.AddComponent<TrafficNetwork>();
    network.layouts = {Lay("In", "", GetParam().lanesIn, 3.75f),
                       Lay("Out", "", GetParam().lanesOut, 3.75f)};
    network.AddRoads(roads);

    std::vector<int> first;
    for (std::size_t i = 0; i < network.lanes().size(); ++i)
        if (network.lanes()[i].name() == "First") first.push_back(static_cast<int>(i));
    std::sort(first.begin(), first.end(), [&](int a, int b) {
        return network.lane(a).end().position.x < network.lane(b).end().position.x;
    });
    ASSERT_EQ(first.size(), GetParam().leadsTo.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        SCOPED_TRACE("lane " + std::to_string(i));
        std::vector<float> xs;
        for (const int next : network.lane(first[i]).next) {
            EXPECT_EQ(network.lane(next).name(), "Second");
            xs.push_back(network.lane(next).start().position.x);
        }
        std::sort(xs.begin(), xs.end());
        ASSERT_EQ(xs.size(), GetParam().leadsTo[i].size());
        for (std::size_t k = 0; k < xs.size(); ++k)
            EXPECT_NEAR(xs[k], GetParam().leadsTo[i][k], 0.05f);
    }
    // The second segment ends nowhere, and nothing starts back beside it.
    for (const TrafficLane& lane : network.lanes()) {
        if (lane.name() != "Second") continue;
        EXPECT_TRUE(lane.next.empty());
        EXPECT_EQ(lane.reverse, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(Joins, TrafficJoinTest,
                         ::testing::Values(JoinCase{"LaneByLane", 2, 2, {{-1.875f}, {1.875f}}},
                                           JoinCase{"Widening", 1, 2, {{-1.875f, 1.875f}}},
                                           JoinCase{"Narrowing", 2, 1, {{0.0f}, {0.0f}}},
                                           JoinCase{"SingleLanes", 1, 1, {{0.0f}}}),
                         [](const ::testing::TestParamInfo<JoinCase>& param) {
                             return param.param.name;
                         });

// A city's road in ends beside its road out, which starts back the other way: the cars that
// came in turn round there, slowly, and drive out; a one-way road that ends nowhere holds its
// car at the end.
TEST_F(TrafficTest, OneWayDeadEndsTurnRoundBesideARoadBackOrStop) {
    Ground();
    GameObject& roads = world().CreateObject("City");
    // Both run from the district (z = 0) out; the road in is driven against its points.
    Segment(world(), roads, "TownEnter", {{-2, 0, 0}, {-2, 0, 100}, {-2, 0, 200}});
    Segment(world(), roads, "TownExit", {{2, 0, 0}, {2, 0, 100}, {2, 0, 200}});
    Segment(world(), roads, "Spur", {{100, 0, 0}, {100, 0, 100}});
    GameObject& object = world().CreateObject(TrafficNetwork::kObjectName);
    TrafficNetwork& network = object.AddComponent<TrafficNetwork>();
    network.layouts = {Lay("", "Enter", 1, 3.5f, false, true), Lay("City", "", 1)};
    network.AddRoads(roads);
    ASSERT_EQ(network.lanes().size(), 3u);
    int enter = -1, exit = -1, spur = -1;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string& name = network.lanes()[i].name();
        (name == "TownEnter" ? enter : name == "TownExit" ? exit : spur) = static_cast<int>(i);
    }
    EXPECT_GT(network.lane(enter).start().position.z, 150.0f);
    EXPECT_EQ(network.lane(enter).reverse, exit);

    TrafficCar& in = Car(enter, 150.0f, 10.0f);
    TrafficCar& stuck = Car(spur, 60.0f, 10.0f);
    EXPECT_EQ(in.navigation().nextLane(), exit);
    EXPECT_EQ(stuck.navigation().nextLane(), -1);
    float slowest = 1e9f;
    while (in.navigation().lane() == enter) {
        Frames(1);
        slowest = std::min(slowest, in.speed());
        ASSERT_LT(engine().clock().Time(), 60.0);
    }
    EXPECT_LT(slowest, 5.0f);
    Simulate(15.0);
    EXPECT_EQ(in.navigation().lane(), exit);
    EXPECT_GT(in.transform().forward().z, 0.9f);
    EXPECT_EQ(stuck.navigation().lane(), spur);
    EXPECT_LT(std::abs(stuck.speed()), 0.3f);
    EXPECT_GT(stuck.navigation().Remaining(network), 0.0f);
    EXPECT_LT(stuck.navigation().Remaining(network), 10.0f);
}

// The map's case: a motorway as two one-way carriageways, each with two lanes, round a loop
// (one carriageway each way, 12.5 m apart). Every car keeps its carriageway's direction for
// a game minute, and no two touch.
TEST_F(TrafficTest, CarriagewaysCarryTrafficTheirOwnWayOnly) {
    Ground();
    GameObject& roads = world().CreateObject("Roads");
    constexpr float kPi = 3.14159265f;
    for (const float radius : {150.0f, 162.5f}) {
        const bool clockwise = radius > 155.0f;
        GameObject& way = world().CreateObject(clockwise ? "Clockwise" : "Anticlockwise", &roads);
        for (int quarter = 0; quarter < 4; ++quarter) {
            std::vector<glm::vec3> points;
            for (int i = 0; i <= 9; ++i) {
                float angle =
                    (static_cast<float>(quarter) + static_cast<float>(i) / 9.0f) * kPi / 2;
                if (clockwise) angle = -angle;
                points.emplace_back(radius * std::cos(angle), 0.0f, radius * std::sin(angle));
            }
            Segment(world(), way, "Q" + std::to_string(quarter), points);
        }
    }
    GameObject& object = world().CreateObject(TrafficNetwork::kObjectName);
    TrafficNetwork& network = object.AddComponent<TrafficNetwork>();
    network.layouts = {Lay("Roads", "", 2, 3.75f)};
    network.AddRoads(roads);
    ASSERT_EQ(network.lanes().size(), 16u);
    for (const TrafficLane& lane : network.lanes())
        EXPECT_EQ(lane.next.size(), 1u) << lane.name();

    // A car on every lane; the player far off, so they ride their lanes.
    GameObject& player = world().CreateObject("Truck");
    player.transform().SetPosition({0, 0, 5000});
    std::vector<TrafficCar*> cars;
    for (std::size_t lane = 0; lane < network.lanes().size(); ++lane) {
        TrafficCar& car = Car(static_cast<int>(lane), 40.0f, 15.0f);
        car.player = &player;
        cars.push_back(&car);
    }
    for (int step = 0; step < 60 * 60; ++step) {
        Frames(1);
        for (const TrafficCar* car : cars) {
            const glm::vec3 at = car->transform().position();
            const float radius = std::hypot(at.x, at.z);
            // Anticlockwise seen from above (+x to +z) on the inner carriageway.
            const glm::vec3 anticlockwise = glm::normalize(glm::vec3(-at.z, 0, at.x));
            const float along = glm::dot(car->transform().forward(), anticlockwise);
            if (radius < 156.25f) {
                ASSERT_GT(along, 0.9f)
                    << "a car drives the wrong way at " << engine().clock().Time();
            } else {
                ASSERT_LT(along, -0.9f)
                    << "a car drives the wrong way at " << engine().clock().Time();
            }
        }
    }
    for (const TrafficCar* car : cars)
        EXPECT_GT(car->speed(), 5.0f);
    EXPECT_TRUE(messages_.empty()) << messages_.front();
}

// A fast car behind a slow one on a two-lane carriageway: it pulls out to the left, passes
// and moves back to the right once clear; with the left lane taken alongside it waits behind.
struct OvertakeCase {
    const char* name;
    bool leftLaneTaken;
    bool passes;
};

class TrafficOvertakeTest : public TrafficTest,
                            public ::testing::WithParamInterface<OvertakeCase> {};

TEST_P(TrafficOvertakeTest, FasterCarsPassOnTheLeftWhenThereIsRoom) {
    Ground({0, 0, 1500}, {100, 1, 3200});
    GameObject& roads = world().CreateObject("Roads");
    Segment(world(), roads, "Carriageway", {{0, 0, 0}, {0, 0, 1500}, {0, 0, 3000}});
    GameObject& object = world().CreateObject(TrafficNetwork::kObjectName);
    TrafficNetwork& network = object.AddComponent<TrafficNetwork>();
    network.layouts = {Lay("Roads", "", 2, 3.75f)};
    network.AddRoads(roads);
    ASSERT_EQ(network.lanes().size(), 2u);
    const int left = network.lane(0).right >= 0 ? 0 : 1;
    const int right = network.lane(left).right;
    ASSERT_EQ(network.lane(right).left, left);

    GameObject& player = world().CreateObject("Truck");
    player.transform().SetPosition({500, 0, 0});
    const auto place = [&](int lane, float s, float factor) -> TrafficCar& {
        TrafficCar& car = Car(lane, s, 20.0f * factor);
        car.brain().SetSpeedFactor(factor);
        car.player = &player;
        return car;
    };
    TrafficCar& slow = place(right, 200.0f, 0.5f);
    TrafficCar& fast = place(right, 120.0f, 1.0f);
    TrafficCar* beside = GetParam().leftLaneTaken ? &place(left, 200.0f, 0.5f) : nullptr;

    bool wentLeft = false;
    for (int step = 0; step < 60 * 60; ++step) {
        Frames(1);
        wentLeft = wentLeft || fast.navigation().lane() == left;
        for (const TrafficCar* other : {&slow, beside}) {
            if (!other) continue;
            const glm::vec3 d = fast.transform().position() - other->transform().position();
            ASSERT_FALSE(std::abs(d.x) < 1.9f && std::abs(d.z) < 4.3f)
                << "the cars touch at " << engine().clock().Time() << " s";
        }
    }
    EXPECT_EQ(wentLeft, GetParam().passes);
    EXPECT_EQ(fast.navigation().s() > slow.navigation().s(), GetParam().passes);
    // Back on the right, clear of the slow car.
    EXPECT_EQ(fast.navigation().lane(), right);
    EXPECT_NEAR(fast.transform().position().x, slow.transform().position().x, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrafficOvertakeTest,
                         ::testing::Values(OvertakeCase{"Passes", false, true},
                                           OvertakeCase{"WaitsBehind", true, false}),
                         [](const ::testing::TestParamInfo<OvertakeCase>& param) {
                             return param.param.name;
                         });

}  // namespace
}  // namespace lh::test
