/*
 * Drives a truck into a solid wall and through a trigger zone, and compares the contact events
 * heard with the motion that caused them. The wall test reads structured collisions from a
 * ContactLog. The zone tests read text lines of the form "Zone hook part", gathered in a list that
 * the listener fills as frames run. Objects and listeners are set up before the truck is launched.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "VehicleFixture.h"

namespace lh::test {
namespace {

using ::testing::ElementsAre;

// The parameter is the launch speed in km/h.
class PhysicsEventsTest : public VehicleTest, public ::testing::WithParamInterface<float> {};

// The truck rolls into a wall at a speed; the collision it hears tells that speed back.
TEST_P(PhysicsEventsTest, WallImpactReportsTheImpactSpeed) {
    Ground();
    CarController& truck = Tractor();
    truck.KillOrStartEngine(false);
    Wall({0, 2, 15}, {10, 4, 1});
    ContactLog& heard = Listen(truck.gameObject());
    Simulate(1);
    Rigidbody& body = *truck.GetComponent<Rigidbody>();
    const float kmh = GetParam();
    Launch({&body}, kmh / 3.6f);
    Frames(1);
    float impact = 0;
    // The frame limit ends the loop if the wall is never reached, and the assertion after it then
    // fails.
    for (int frame = 0; frame < 1000 && heard.collisions.empty(); ++frame) {
        // The speed is read before the frame runs, because the frame that brings the collision
        // also changes the velocity. When the loop ends, this holds the last speed before contact.
        impact = glm::length(body.velocity());
        Frames(1);
    }
    // The frame and the cab reach the wall together; each is its own collision.
    ASSERT_FALSE(heard.collisions.empty());
    // A launch at 40 km/h is 11.1 m/s, so the truck must still be doing more than 8.9 m/s at the
    // wall.
    EXPECT_GT(impact, kmh / 3.6f * 0.8f) << "coasted into the wall";
    for (const Collision& hit : heard.collisions) {
        EXPECT_EQ(hit.gameObject->name(), "Wall");
        EXPECT_NEAR(hit.relativeSpeed, impact, impact * 0.1f)
            << hit.thisCollider->gameObject().name();
    }
}

INSTANTIATE_TEST_SUITE_P(Speeds, PhysicsEventsTest, ::testing::Values(15.0f, 40.0f, 70.0f));

class TriggerZoneTest : public VehicleTest {
  protected:
    TriggerZoneTest() {
        Ground();
        truck_ = &Tractor();
        truck_->SetSemiAutomaticGear(true);
        GameObject& zone = world().CreateObject("Zone");
        // With its size of 8 x 4 x 4 the zone spans z from 38 to 42, straight ahead of the truck.
        zone.transform().SetPosition({0, 2, 40});
        BoxCollider& box = zone.AddComponent<BoxCollider>();
        box.SetSize({8, 4, 4});
        box.SetTrigger(true);
        Listen(zone);
    }

    std::vector<std::string> Heard(const std::string& truckPart, const std::string& hook) const {
        std::vector<std::string> found;
        for (const std::string& line : lines_) {
            // The whole line is compared, so a part whose name merely contains the wanted one is
            // not counted.
            if (line == "Zone " + hook + " " + truckPart) found.push_back(line);
        }
        return found;
    }
    // The hooks the zone heard about one of the truck's colliders, with the stays run together.
    std::vector<std::string> Story(const std::string& truckPart) const {
        std::vector<std::string> story;
        for (const std::string& line : lines_) {
            const std::string prefix = "Zone ";
            if (line.rfind(prefix, 0) != 0 || !line.ends_with(" " + truckPart)) continue;
            // The hook is the word between the prefix and the next space: in "Zone stay Cab" it
            // starts at 5, the space is at 9, and the 4 characters between are "stay".
            const std::string hook =
                line.substr(prefix.size(), line.find(' ', prefix.size()) - prefix.size());
            // Just neighbouring repeats are merged. A part that left and came back would give
            // enter, stay, exit, enter, which the tests would reject.
            if (story.empty() || story.back() != hook) story.push_back(hook);
        }
        return story;
    }

    CarController* truck_ = nullptr;
};

TEST_F(TriggerZoneTest, DrivingThroughTellsEnterStayAndExitOnceEachPerCollider) {
    Simulate(1);
    // 30 km/h is 8.3 m/s, enough to cover about 80 m in the ten seconds that follow if little
    // speed is lost.
    Launch({truck_->GetComponent<Rigidbody>()}, 30 / 3.6f);
    Simulate(10);
    ASSERT_GT(truck_->transform().position().z, 60.0f) << "drove past the zone";
    for (const std::string part : {"Frame", "Cab"}) {
        EXPECT_THAT(Story(part), ElementsAre("enter", "stay", "exit")) << part;
        EXPECT_EQ(Heard(part, "enter").size(), 1u);
        EXPECT_EQ(Heard(part, "exit").size(), 1u);
        EXPECT_GT(Heard(part, "stay").size(), 10u);
    }
}

TEST_F(TriggerZoneTest, ATruckDestroyedInsideLeavesOnceAndIsHeardNoMore) {
    Simulate(1);
    Launch({truck_->GetComponent<Rigidbody>()}, 30 / 3.6f);
    for (int frame = 0; frame < 1000 && Heard("Cab", "stay").size() < 3; ++frame)
        Frames(1);
    // Exactly three also shows that a frame brings no more than one stay per collider; a loop that
    // ran out of frames fails here too.
    ASSERT_EQ(Heard("Cab", "stay").size(), 3u);
    world().Destroy(truck_->gameObject());
    Frames(1);
    // The count is taken after the frame that follows Destroy, so that the exits are already in
    // the list and any later line is an error.
    const std::size_t heard = lines_.size();
    Simulate(2);
    EXPECT_EQ(lines_.size(), heard) << "nothing after the truck went";
    for (const std::string part : {"Frame", "Cab"}) {
        EXPECT_THAT(Story(part), ElementsAre("enter", "stay", "exit")) << part;
        EXPECT_EQ(Heard(part, "exit").size(), 1u);
    }
}

}  // namespace
}  // namespace lh::test
