/*
 * Drives a truck through overlapping trigger zones and checks what is switched on along the way.
 * The fixture builds the map, zones and vehicles; after that the tests only run frames, so the
 * zones must notice the truck through the simulation. The job id has to be set before the truck
 * reaches the city, since its zone decides from it whether the job zone shows.
 */
#include <string>
#include <vector>

#include "profile/Prefs.h"
#include "world/LoadMap.h"
#include "world/TunnelEnterExit.h"
#include "world/zones/ZonesFixture.h"

namespace lh::test {
namespace {

// An empty component: the tests read only whether it is enabled.
class Rain : public Component {};

// A truck body tagged "Player" coasts at 20 m/s along x, moved by the simulation alone,
// through the streaming zone of a motorway piece (x 0..200) with a tunnel in it (x 50..100)
// and on through the zone of Munich (x 150..400), while a traffic car follows it.
class DriveThroughTest : public ZonesTest {
  protected:
    DriveThroughTest() {
        Make("Map/A9").SetActive(false);
        Make("Map/Cities/Munich/MunichRepair/Jobs");
        // Switches off the city alone; the Jobs object below it keeps its own switch on.
        Make("Map/Cities/Munich").SetActive(false);
        rain_ = &Make("Assets/Rain").AddComponent<Rain>();
        MakeZone<LoadMap>("A9Load", 100, 200);
        MakeZone<TunnelEnterExit>("Tunnel", 75, 50);
        MakeZone<LoadMap>("MunichLoad", 275, 250);
        truck_ = &Coasting("Truck", "Player", -60);
        Coasting("Car", "PlayerTraffic", -80);
    }

    GameObject& Coasting(const std::string& name, const std::string& tag, float x) {
        GameObject& vehicle = MakeVehicle(name, tag);
        vehicle.transform().SetPosition({x, 0, 0});
        auto* body = vehicle.GetComponent<Rigidbody>();
        body->SetKinematic(false);
        // Without gravity the vehicle keeps its height, as there is no road under it.
        body->SetUseGravity(false);
        body->SetVelocity({20, 0, 0});
        return vehicle;
    }

    // Reads the object's own switch, not whether its parents are on too.
    bool Shown(const std::string& path) { return world().Find("Map")->Find(path)->activeSelf(); }

    GameObject* truck_ = nullptr;
    Rain* rain_ = nullptr;
};

struct Checkpoint {
    float x;
    bool motorway;
    bool munich;
    bool rain;
};

TEST_F(DriveThroughTest, PiecesAndRainFollowTheTruckAlongTheRoad) {
    Prefs::Job::SetJobID(0);
    // The truck only moves forward, so the positions must ascend. They keep at least 20 m from the
    // zones' ends, a second of driving, so the small overshoot of the last frame can't change the
    // result. At 175 both pieces show, because the zones overlap from 150 to 200.
    const std::vector<Checkpoint> checkpoints = {
        {-40, false, false, true}, {20, true, false, true}, {75, true, false, false},
        {120, true, false, true},  {175, true, true, true}, {300, false, true, true},
        {420, false, false, true},
    };
    for (const Checkpoint& at : checkpoints) {
        while (truck_->transform().position().x < at.x)
            Frames(1);
        EXPECT_EQ(Shown("A9"), at.motorway) << "at x = " << at.x;
        EXPECT_EQ(Shown("Cities/Munich"), at.munich) << "at x = " << at.x;
        EXPECT_EQ(rain_->enabled(), at.rain) << "at x = " << at.x;
        if (at.munich) {
            EXPECT_TRUE(Shown("Cities/Munich/MunichRepair/Jobs"));
        }
    }
}

TEST_F(DriveThroughTest, CurrentJobKeepsTheJobZoneHiddenWhenTheCityComesIn) {
    Prefs::Job::SetJobID(7);
    while (truck_->transform().position().x < 200)
        Frames(1);
    EXPECT_TRUE(Shown("Cities/Munich"));
    // Jobs was on from the start, so finding it off shows that the entry into the city's zone
    // switched it.
    EXPECT_FALSE(Shown("Cities/Munich/MunichRepair/Jobs"));
}

}  // namespace
}  // namespace lh::test
