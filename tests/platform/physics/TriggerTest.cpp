/*
 * Checks which objects hear that a collider enters, stays in or leaves a trigger, in what order
 * and how often. The fixture sets up a listening zone and a truck, and each test moves, removes or
 * switches something and then runs frames. What the listeners hear gathers in the shared lines_,
 * one line per event, with the hearer first and the other object last. Tests compare the whole
 * list, or count exact lines in it.
 */
#include <algorithm>

#include "platform/physics/PhysicsFixture.h"

namespace lh::test {
namespace {

// A kinematic truck (a body with its box on a child object) driven along x through a static
// trigger zone between x = -2 and x = 2.
class TriggerTest : public PhysicsTest {
  protected:
    // The cab carries the box but has no body of its own; it belongs to the truck's. The truck
    // starts at x = -10, clear of the zone, so that no event comes before a test moves it.
    TriggerTest() {
        zone_ = &world().CreateObject("Zone");
        zone_->AddComponent<BoxCollider>().SetTrigger(true);
        zone_->GetComponent<BoxCollider>()->SetSize({4, 4, 4});
        Listen(*zone_);

        truck_ = &world().CreateObject("Truck");
        truck_->AddComponent<Rigidbody>().SetKinematic(true);
        cab_ = &world().CreateObject("Cab", truck_);
        cab_->AddComponent<BoxCollider>();
        Listen(*truck_);
        Listen(*cab_);
        Place(-10);
    }

    void Place(float x) { truck_->transform().SetPosition({x, 0, 0}); }
    // Drives a metre per step from where the truck is to x, counting the steps.
    void DriveTo(float x) {
        // This only drives towards +x; a target at or behind the truck runs no frame at all.
        while (truck_->transform().position().x < x) {
            Place(truck_->transform().position().x + 1);
            Frames(1);
        }
    }
    // Matches whole lines, so the hearer, the event and the other object must all agree.
    long Count(const std::string& line) const {
        return std::count(lines_.begin(), lines_.end(), line);
    }

    GameObject* zone_ = nullptr;
    GameObject* truck_ = nullptr;
    GameObject* cab_ = nullptr;
};

TEST_F(TriggerTest, KinematicBodyThroughAStaticZoneIsReportedToBothSidesInOrder) {
    DriveTo(10);
    // The 1 m cab overlaps the 4 m zone while its centre is within 2.5 m of the zone's: at
    // x = -2, -1, 0, 1 and 2. Each side hears it, the cab's object before its body's.
    std::vector<std::string> expected = {"Zone enter Cab", "Cab enter Zone", "Truck enter Zone"};
    // The step that reports the enter reports a stay as well, so five overlapping steps give five
    // stays. The exit follows at x = 3.
    for (int i = 0; i < 5; ++i)
        expected.insert(expected.end(), {"Zone stay Cab", "Cab stay Zone", "Truck stay Zone"});
    expected.insert(expected.end(), {"Zone exit Cab", "Cab exit Zone", "Truck exit Zone"});
    EXPECT_EQ(lines_, expected);
}

TEST_F(TriggerTest, StaysAreReportedEveryStepWhateverTheStepLength) {
    // Fifty of these steps make up only 0.02 s, yet each one must report its own stay.
    SetStep(0.0004);
    Place(0);
    Frames(50);
    EXPECT_EQ(Count("Zone enter Cab"), 1);
    EXPECT_EQ(Count("Zone stay Cab"), 50);
    EXPECT_EQ(Count("Zone exit Cab"), 0);
}

TEST_F(TriggerTest, TheOtherColliderTellsWhoItBelongsTo) {
    struct Inspector : Component {
        std::string seen;
        void OnTriggerEnter(Collider& other) override {
            // The cab has no body of its own, so the body found through its collider has to be the
            // truck's.
            seen = other.gameObject().name() + "/" + other.attachedRigidbody()->gameObject().name();
        }
    };
    Inspector& inspector = zone_->AddComponent<Inspector>();
    Place(0);
    Frames(1);
    EXPECT_EQ(inspector.seen, "Cab/Truck");
}

// One way for the cab to stop overlapping without driving out of the zone.
struct LeavingCase {
    const char* name;
    void (*leave)(World& world, GameObject& truck, GameObject& cab);
    bool atOnce;  // or at the end of the frame, when destroyed objects go
};

class TriggerLeavingTest : public TriggerTest, public ::testing::WithParamInterface<LeavingCase> {
  protected:
    // The truck and the cab write to the same list, so the zone's own lines are picked out, in
    // their order.
    std::vector<std::string> ZoneHeard() const {
        std::vector<std::string> heard;
        std::copy_if(lines_.begin(), lines_.end(), std::back_inserter(heard),
                     [](const std::string& line) { return line.starts_with("Zone "); });
        return heard;
    }
};

TEST_P(TriggerLeavingTest, ReportsTheExitToTheZoneBeforeTheColliderGoes) {
    Place(0);
    Frames(2);
    GetParam().leave(world(), *truck_, *cab_);
    // No frame has run since the leave, so this tells an exit reported within the call from one
    // that comes later.
    EXPECT_EQ(Count("Zone exit Cab"), GetParam().atOnce ? 1 : 0);
    Frames(3);
    EXPECT_EQ(Count("Zone exit Cab"), 1);
    // The exit must come exactly once, with no stay for the zone after it.
    EXPECT_EQ(ZoneHeard().back(), "Zone exit Cab");
}

// Deactivating the truck or disabling the collider reports at once. The three ways that destroy
// something wait, and so does disabling the body, although it destroys nothing.
INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerLeavingTest,
    ::testing::Values(
        LeavingCase{"DestroyTruck",
                    [](World& w, GameObject& truck, GameObject&) { w.Destroy(truck); }, false},
        LeavingCase{"DestroyCab", [](World& w, GameObject&, GameObject& cab) { w.Destroy(cab); },
                    false},
        LeavingCase{"DestroyCollider",
                    [](World& w, GameObject&, GameObject& cab) {
                        w.Destroy(*cab.GetComponent<BoxCollider>());
                    },
                    false},
        LeavingCase{"DeactivateTruck",
                    [](World&, GameObject& truck, GameObject&) { truck.SetActive(false); }, true},
        LeavingCase{"DisableCollider",
                    [](World&, GameObject&, GameObject& cab) {
                        cab.GetComponent<BoxCollider>()->SetEnabled(false);
                    },
                    true},
        LeavingCase{"DisableBody",
                    [](World&, GameObject& truck, GameObject&) {
                        truck.GetComponent<Rigidbody>()->SetEnabled(false);
                    },
                    false}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST_F(TriggerTest, BodyThatLosesItsRigidbodyBecomesStaticAndLeavesTheStaticZone) {
    Place(0);
    Frames(1);
    // Without a body the cab's box counts as static, and two static colliders are not reported as
    // overlapping, so the zone must hear an exit although nothing moved.
    world().Destroy(*truck_->GetComponent<Rigidbody>());
    Frames(2);
    EXPECT_EQ(Count("Zone exit Cab"), 1);
    EXPECT_EQ(cab_->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr);
}

TEST_F(TriggerTest, DeactivatedZoneTellsTheTruckAndReactivationBringsItBack) {
    Place(0);
    Frames(1);
    // Forgets the first enter, so the counts after reactivation show only the new one.
    lines_.clear();
    zone_->SetActive(false);
    EXPECT_EQ(Count("Truck exit Zone"), 1);
    EXPECT_EQ(Count("Zone exit Cab"), 0);  // the zone is inactive and hears nothing
    Frames(2);
    zone_->SetActive(true);
    Frames(1);
    EXPECT_EQ(Count("Truck enter Zone"), 1);
    EXPECT_EQ(Count("Zone enter Cab"), 1);
}

TEST_F(TriggerTest, SwitchingTheTriggerOffEndsTheOverlap) {
    Place(0);
    Frames(1);
    zone_->GetComponent<BoxCollider>()->SetTrigger(false);
    // Unlike disabling a collider, this change is given a frame before the exit is expected.
    Frames(1);
    EXPECT_EQ(Count("Zone exit Cab"), 1);
}

TEST_F(TriggerTest, DynamicBodyFallingIntoAZoneIsReported) {
    GameObject& crate = Box("Crate", {0, 6, 0});
    Listen(crate);
    // The crate overlaps the zone while its centre is between y = 2.5 and -2.5. Falling from 6 m
    // for 1.5 s covers about 11 m, so it passes right through.
    Simulate(1.5);
    EXPECT_EQ(Count("Zone enter Crate"), 1);
    EXPECT_EQ(Count("Crate enter Zone"), 1);
    // It fell through and out of the bottom: there is no floor.
    EXPECT_LT(crate.transform().position().y, -2.5f);
    EXPECT_EQ(Count("Zone exit Crate"), 1);
}

TEST_F(TriggerTest, TriggerOnAKinematicBodySensesStaticGeometry) {
    GameObject& wall = world().CreateObject("Wall");
    wall.transform().SetPosition({30, 0, 0});
    wall.AddComponent<BoxCollider>();
    Listen(wall);
    GameObject& sensor = world().CreateObject("Sensor", truck_);
    sensor.AddComponent<SphereCollider>().SetTrigger(true);
    Listen(sensor);
    // The wall's face is at x = 29.5, so the sensor's centre is 0.3 m away from it and its sphere
    // reaches in. The truck hears the event too, because the trigger on its child belongs to its
    // body.
    Place(29.2f);
    Frames(1);
    EXPECT_EQ(Count("Wall enter Sensor"), 1);
    EXPECT_EQ(Count("Sensor enter Wall"), 1);
    EXPECT_EQ(Count("Truck enter Wall"), 1);
}

TEST_F(TriggerTest, StaticGeometryInAStaticZoneIsNotReported) {
    GameObject& kerb = world().CreateObject("Kerb");
    // The kerb lies wholly within the zone, from 1 to 2 in x and -2 to -1 in y. The truck stays
    // far away, so any line would come from this static pair.
    kerb.transform().SetPosition({1.5f, -1.5f, 0});
    kerb.AddComponent<BoxCollider>();
    Listen(kerb);
    Frames(10);
    EXPECT_TRUE(lines_.empty());
}

}  // namespace
}  // namespace lh::test
